"EIGEN of 2-by-2 blocks with an exactly repeated eigenvalue: the one eigenvector twice, up to sign"
"the companion matrix of (x - 1)^2: (1, 1)/SQRT(2)"
EIGEN(SHAPE(2, 2, LIST(2, -1, 1, 0)))
"value 2: (1, -1)/SQRT(2), (1, 1)/SQRT(2), (1, 1)/SQRT(2)"
EIGEN(SHAPE(2, 2, LIST(3, 1, -1, 1)))
EIGEN(SHAPE(2, 2, LIST(1, 1, -1, 3)))
EIGEN(SHAPE(2, 2, LIST(4, -2, 2, 0)))
"the nilpotent block: value 0, (1, -1)/SQRT(2)"
EIGEN(SHAPE(2, 2, LIST(1, 1, -1, -1)))
"inside a larger matrix: each pair's residual A V - L V within 1E-15"
A = SHAPE(3, 3, LIST(1.25, 0.5, -0.3, 0, 2, -1, 0, 1, 0))
E = EIGEN(A)
E
V = (E ROW 5)'
MNORM(A*V - E(1, 2)*V) < 1E-15
V = (E ROW 7)'
MNORM(A*V - E(1, 3)*V) < 1E-15
"zero matrices: the unit vectors, without a report"
EIGEN(SHAPE(1, 1, LIST(0)))
EIGEN(SHAPE(2, 2, LIST(0)))
EIGEN(SHAPE(5, 5, LIST(0)))
MRHO(SHAPE(3, 3, LIST(0)))
"a zero block beside the values -0.372 and 5.372"
EIGEN(SHAPE(4, 4, LIST(1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)))
