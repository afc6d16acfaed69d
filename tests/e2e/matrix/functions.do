"built-ins that evaluate a function at points"
FUNCTION SQ(X) = X*X
FUNCTION IJ(I, J) = I + J
FUNCTION T3(I, J, X) = 100*I + 10*J + X
FUNCTION ONE(T) = 1
FUNCTION TWO(A, B) = A
M = (1:3)' & (4:6)'
MAPPLY(SQ, M)
MAPPLY(IJ, M)
MAPPLY(T3, M)
MAPPLY(SQRT, LIST(4, 9))
P2 = 2*ATAN(1)
CUTOFF = 1E-12
POLARR(ONE, LIST(0, P2))
POLART(SQ, LIST(0, 1))
POLARP(ONE, ONE, LIST(5))
LOGLOG((LIST(10, 100))' & (LIST(100, 1000))')
LINLOG(SQ, LIST(1, 10))
LOGLIN((LIST(10, 100))' & (LIST(100, 1000))')
"built-ins of two and three arguments take (i, j) and (i, j, x), as user functions do"
N = LIST(1, 2) &' LIST(3, 4)
MAPPLY(ATAN2, N)
MAPPLY(MOD, N)
FUNCTION R3(I, J, X) = RF(I, J, X)
MAPPLY(RF, N)
MAPPLY(RF, N) - MAPPLY(R3, N)
TYPE LINLOG(TWO, LIST(1, 10))
