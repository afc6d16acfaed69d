"A function's name given as an argument inside a function body reaches QROMB as the function"
FUNCTION F(X) = X^3
FUNCTION NEST(X) = QROMB(F, 0, X)
NEST(1)
"QROMB of a QROMB: the integral of x^4/4 from 0 to 1"
QROMB(NEST, 0, 1)
"a built-in's name"
FUNCTION NC(X) = QROMB(COS, 0, X)
NC(1)
"a formal argument standing for the function, given by a body"
FUNCTION G(H, X) = QROMB(H, 0, X)
G(F, 2)
FUNCTION G2(X) = G(F, X)
G2(2)
"a name passed on to a user function that calls it"
FUNCTION AP(H, X) = H(X)
FUNCTION ONE(X) = AP(SIN, X)^2 + AP(COS, X)^2
ONE(0.3)
"a scalar where QROMB takes a function is refused"
A = 2
FUNCTION BAD(X) = QROMB(A, 0, X)
BAD(1)
