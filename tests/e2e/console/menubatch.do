"In a run from a file, a line that is no choice ends MENUCHOICE with the default and runs as a statement."
C(1,1) = "linear"
C(2,1) = "quadratic"
K = MENUCHOICE("Which fit?", C, 2)
TYPE K
