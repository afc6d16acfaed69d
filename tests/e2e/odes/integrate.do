"INTEGRATE: the result's columns, ODESTR, and a second-order equation"
INITIAL Y(0) = 1
FUNCTION Y'T(T) = -Y
R = INTEGRATE(Y'T, 0:1:!11)
TYPE R
ODESTR
FUNCTION G(T) = 2*Y
TYPE INTEGRATE(Y'T, G, 2)
ODESTR
INITIAL X(0) = 1
INITIAL X'T(0) = 0
FUNCTION X''T(T) = -X
TYPE INTEGRATE(X, LIST(0, 1, 2))
ODESTR
"coupled: listed by the second equation, the first follows"
INITIAL U(0) = 2
INITIAL V(0) = 0
FUNCTION U'T(T) = -U + V
FUNCTION V'T(T) = U - V
TYPE INTEGRATE(V'T, LIST(0, 1))
ODESTR
"reports: a line per step, and the summary"
ERRFAC = 1e-3
ODERPT = 1
R = INTEGRATE(Y'T, 0.05)
ODERPT = 3
R = INTEGRATE(Y'T, 1)
ODERPT = 0
ERRFAC = 1e-6
"ITERATE"
INITIAL N(1) = 1
FUNCTION N'K(K) = 2*N
ITERATE(N'K, 4)
"the solution at a point"
TYPE Y(1), Y'T(1), X(2)
