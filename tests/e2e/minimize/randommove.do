"A start where the gradient vanishes to rounding (a maximum of COS) is moved"
"at random once; the same statement run again moves the same way and gives"
"the same point, value and counts"
FUNCTION F(X) = COS(X)
FUNCTION F'X(X) = -SIN(X)
SYMDSW = 1
REPTSW = 512
X = 1E-20
TYPE MINIMIZE(F, X), X
X = 1E-20
TYPE MINIMIZE(F, X), X
FUNCTION G(X, Y) = COS(X) + COS(Y)
X = 1E-20
Y = 1E-20
TYPE MINIMIZE(G, X, Y), X, Y
X = 1E-20
Y = 1E-20
TYPE MINIMIZE(G, X, Y), X, Y
