"orthogonal polynomials: (x, order[, parameters]); orders are cut to integers"
TYPE LEGENDRE(0.3, 13), LEGENDRE(0.3, 2.9), LEGENDRE(1, 50)
TYPE CHEBYSHEV1(0.3, 5), CHEBYSHEV2(0.3, 5), CHEBYSHEV3(1, 4), CHEBYSHEV4(0.3, 0)
TYPE HERMITE1(0.3, 11), HERMITE2(0.3, 2), LAGUERRE(0.3, 5), GLAGUERRE(0.3, 5, 2)
"left-out parameters: JACOBI1 is P(1, 0), GEGENP is C(1) = U, GLAGUERRE is L(1)"
TYPE JACOBI1(0.5, 3), JACOBI1(0.5, 3, 1, 0), GEGENP(0.4, 7), CHEBYSHEV2(0.4, 7)
TYPE GLAGUERRE(0.3, 5), GLAGUERRE(0.3, 5, 1)
TYPE JACOBI1(0.5, 3, 1, 2), JACOBI2(0.3, 1, 2, 1), JACOBI2(0.3, 20, 2, 1.5), GEGENP(0.5, 4, 1.5)
"refusals"
LEGENDRE(0.3, -1)
JACOBI1(0.3, 2, -1, 0)
JACOBI2(0.3, 2)
JACOBI2(0.3, -1, 2, 1)
GEGENP(0.3, 2, -0.5)
RFACT(2, 2.5)
WARNSW = 0
HERMITE1(0.3, -1)
JACOBI2(0.3, 2)
WARNSW = 1
"rising factorial and Pochhammer symbol"
TYPE RFACT(2, 3), RFACT(2, 0), RFACT(-3, 2), RFACT(0.5, 20)
TYPE POCH(3, 4), POCH(-3, 2), POCH(2.5, 30.5), POCH(-2, 1.5), POCH(0.5, -0.25)
POCH(-2.5, -0.5)
"U(a, b, x)"
TYPE CHU(1, 1, 100), CHU(1, 1, 1), CHU(0.5, 0.3, 2), CHU(2, 3, 0.2), CHU(0, 0.5, 0)
TYPE CHU(1, 2, 0.3), CHU(2.5, 3.5, 1.7), CHU(0.6, -2, 12)
CHU(1, 2, -1)
CHU(1, 2.5, 0)
"a column of data"
FUNCTION P4(X) = LEGENDRE(X, 4)
P = P4 ON LIST(-1, -0.5, 0, 0.5, 1)
TYPE P
