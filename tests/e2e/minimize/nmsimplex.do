"NMSIMPLEX from the unit simplex, from a start point and from a whole simplex"
FUNCTION R(X, Y) = 100*(Y-X^2)^2 + (1-X)^2
TOLSOS = 1E-14
MAXITER = 2000
V = NMSIMPLEX(R)
TYPE MINELEM(V) < 1E-10
V = NMSIMPLEX(R, LIST(-1.2, 1))
TYPE MINELEM(V) < 1E-10
FUNCTION B(X, Y) = (X-2)^2 + (Y+1)^2 + 3
S = LIST(0, 0)' & LIST(1, 0)' & LIST(0, 1)'
V = NMSIMPLEX(B, S)
TYPE ABS(MINELEM(V) - 3) < 1E-10
"the starting vertices and every move"
REPORTSW = 17
MAXITER = 4
V = NMSIMPLEX(B, LIST(5, 5))
V
"a value within TOLSOS of 0 at a vertex stops at once"
REPORTSW = 0
FUNCTION Z(X) = X*(X-1)
NMSIMPLEX(Z)
