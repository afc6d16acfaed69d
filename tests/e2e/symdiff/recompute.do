"derivative functions are made again when what they were made from changes"
FUNCTION F(X) = X^2
TYPE F'X, F''X
"redefined: both derivatives follow"
FUNCTION F(X) = X^3
TYPE F'X, F''X, F'X(2), F''X(2)
"deleted and defined again"
DELETE F
FUNCTION F(X) = SIN(X)
TYPE F'X, F''X
"a caller refers to its callee's derivatives by name"
FUNCTION G(X) = F(2*X)
TYPE G'X, G'X(1)
FUNCTION F(X) = X^2
TYPE G'X(1)
"a callee that starts using a global: the caller's derivative by that global follows"
FUNCTION H(U) = U*A
FUNCTION K(X) = H(X)
A = 2
B = 3
TYPE K'B, K'B(5)
FUNCTION H(U) = U*B
TYPE K'B, K'B(5)
"a callee defined after its caller's derivative was made"
FUNCTION P(X) = Q(X)*2
TYPE P'X
FUNCTION Q(U) = U^2
TYPE P'X, P'X(3)
"a user's own derivative stays when the function is used elsewhere"
FUNCTION R(X) = X^2
FUNCTION R'X(X) = 100
FUNCTION S(X) = R(X)
TYPE S'X(1)
FUNCTION R(X) = X^4
TYPE R'X
"a function named as a derivative, redefined: its own derivatives follow (W'X'X stayed 2*X)"
FUNCTION W'X(X) = X^2
TYPE W'X'X
FUNCTION W'X(X) = X^3
TYPE W'X'X, W'X'X(2)
"a user's own derivative of FOO stays when F, a name FOO begins with, is redefined (FOO'X(1) became 2)"
FUNCTION FOO(X) = X^2
FUNCTION FOO'X(X) = 5
FUNCTION F(X) = 1
FUNCTION F(X) = 2
TYPE FOO'X(1)
"redefined as an INITIAL"
FUNCTION Y(T) = T^2
TYPE Y'T
INITIAL Y(0) = 1
TYPE Y'T
