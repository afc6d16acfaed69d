"Romberg integration of a function, MIN and MAX"
FUNCTION F(X) = X^3
QROMB(F, 0, 1)
FUNCTION G(X) = EXP(X)
QROMB(G, 0, 1) - (EXP(1) - 1)
QROMB(G, 1, 0) + QROMB(G, 0, 1)
QROMB(SIN, 0, 2)
QROMB(F, 2, 2)
FUNCTION H(X) = SQRT(X)
QROMB(H, 0, 1, 1E-15, 8)
TYPE MIN(3, -1, 2), MAX(3, -1, 2), MAX(7)
