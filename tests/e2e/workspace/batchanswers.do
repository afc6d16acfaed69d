"Questions in a batch run take their answer from the next line of input."
X = 1
SAVE X
"R on a line of its own overwrites the file; PAUSE reads nothing"
PAUSE
SAVE X
"an object equal to the one read asks nothing"
USE X
"one that differs asks, naming it; a label with blanks around it answers too"
X = 2
USE X
TYPE X, XA
"a statement line answers nothing: it is refused and runs at the prompt"
"after the do-file; SAVE keeps its file, USE takes the default O"
SAVE X
X = 3
USE X
TYPE X
