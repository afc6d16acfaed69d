"Romberg integration of a function, MIN and MAX"
FUNCTION F(X) = X^3
QROMB(F, 0, 1)
FUNCTION G(X) = EXP(X)
QROMB(G, 0, 1) - (EXP(1) - 1)
QROMB(G, 1, 0) + QROMB(G, 0, 1)
QROMB(SIN, 0, 2)
"a first extrapolation that only looks converged: the next stage must agree"
FUNCTION R(X) = 1/(1+X*X)
QROMB(R, 0, 9.71995631186959) - ATAN(9.71995631186959)
QROMB(F, 2, 2)
FUNCTION H(X) = SQRT(X)
QROMB(H, 0, 1, 1E-15, 8)
TYPE MIN(3, -1, 2), MAX(3, -1, 2), MAX(7)
