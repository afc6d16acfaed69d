"a DW.SAV left in the working folder holds KEEP, DATA, F, a window W with a curve C0, and ZZ"
KEEP = 7
DATA = 1:3
FUNCTION F(X) = X^2
C0 = 5
"the first graph statement reads W from it, and nothing else"
IMAGE .2 TO .9, .2 TO .9
TYPE KEEP, DATA, F(3), C0, ZZ
"the curve of the file's W whose name the user holds is renamed"
TYPE W
"the objects of the file are read by a USE the user types"
USE DW
TYPE KEEP, ZZ
