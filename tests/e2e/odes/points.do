"ON and POINTS integrate the system of an INITIAL"
INITIAL X(0) = 1
INITIAL X'T(0) = 0
FUNCTION X''T(T) = -X
P = LIST(0, 0.5, 1, 1.5)
POINTS(X, X'T, P)
X ON P
FUNCTION E(T) = X*X + X'T*X'T
POINTS(E, P)
"a function of the states inside another function"
FUNCTION H(S) = X(S) + 1
H(1)
"one column of times only"
POINTS(X, LIST(0, 1)' & LIST(2, 3)')
