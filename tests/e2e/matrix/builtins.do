"matrix built-ins reached through the interpreter"
A = 1:3
B = 4:6
A # B
TYPE DOT(A, B), TRACE(DIAG(A)), ELEMENT(A, 2), ELEMENT(A, 7)
TYPE MAXROW(LIST(3, 9, 2)), MINCOL(A'), NPRIME(10)
M = A & B
S = SORT(M, 1, -1)
S'
MMEAN(LIST(1, 2, 3, 4, 5), 3)'
FACTOR(360)'
EGCD(240, 46)'
COV(A' & B')
ROWSUM(A' & B')
"errors abandon the statement"
TYPE COMPRESS(M, 3)
