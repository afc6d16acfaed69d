"SAVE asks before it overwrites a file; RESAVE does not."
X = 1
SAVE X
X = 2
SAVE X
TYPE "kept"
SAVE X
DELETE X
USE X
TYPE X
X = 3
RESAVE X
DELETE X
USE X
TYPE X
