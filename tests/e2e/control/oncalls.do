"ON with a user function that is one call of a built-in on its arguments and numbers: the built-in's values at the points, as the function's body gives them (+ 0 keeps the body's evaluation)"
NFORMAT = "-1 12 0 0 2 0"
M = (1:2000)/2001
FUNCTION Q(P) = CHISQI(P, 5)
FUNCTION Q0(P) = CHISQI(P, 5) + 0
A = Q ON M
B = Q0 ON M
(A - B)' * (A - B)
A(1)
A(2000)
"a defined name as an argument, the arguments in another order, a built-in without a block of its own"
N = 3.5
FUNCTION QN(P) = CHISQI(P, N)
FUNCTION QN0(P) = CHISQI(P, N) + 0
A = QN ON M
B = QN0 ON M
(A - B)' * (A - B)
FUNCTION G(A, P) = GAMMAI(P, A)
G ON (((1:3)/2) &' ((1:3)/4))
FUNCTION T(N, P) = STUTI1(P, N)
T ON ((1:3) &' ((1:3)/4))
"a refused point: its warning in its turn"
FUNCTION R(N) = CHISQI(0.5, N)
R ON (1 & 0 & 2)
"random draws: the same as drawn one by one"
FUNCTION D(S) = GAMRAN(S, 2.5)
FUNCTION D0(S) = GAMRAN(S, 2.5) + 0
Z = 0 * (1:3000)
A = NORMRAN(-1)
X = D ON Z
A = NORMRAN(-1)
Y = D0 ON Z
(X - Y)' * (X - Y)
"a name without a value: the body's error"
FUNCTION U(P) = CHISQI(P, NOVALUE)
U ON M
