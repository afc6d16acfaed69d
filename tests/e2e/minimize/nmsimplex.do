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
"far starts: TOLSOS is taken in the objective's own units, the lowest value"
"within TOLSOS of 0 or the values within TOLSOS of each other. (U-1)^2 + (V-2)^2 + 1"
"from (1E5, 1E5) and (1E4, 1E4) reaches its minimum 1, which only (1, 2) gives"
"(were: 161 evaluations ending at 128.66, and 1.187, the search stopped once"
"the value had fallen by TOLSOS from the start)"
TOLSOS = 1E-8
MAXITER = 5000
FUNCTION F(U, V) = (U - 1)^2 + (V - 2)^2 + 1
V = NMSIMPLEX(F, LIST(1E5, 1E5))
TYPE ABS(MINELEM(V) - 1) < 1E-8
V = NMSIMPLEX(F, LIST(1E4, 1E4))
TYPE ABS(MINELEM(V) - 1) < 1E-8
"Beale's function from (10, 10): minimum 0 at (3, 0.5), reached within TOLSOS"
"(was: 29 evaluations ending at 0.4757)"
FUNCTION BEALE(X, Y) = (1.5 - X*(1 - Y))^2 + (2.25 - X*(1 - Y^2))^2 + (2.625 - X*(1 - Y^3))^2
V = NMSIMPLEX(BEALE, LIST(10, 10))
TYPE MINELEM(V) <= 1E-8
"Jennrich and Sampson's function from (3, 4): minimum 124.36218 (was: 4 evaluations"
"ending at 2.1E22, and with TOLSOS 1E-20, 7 ending at 5.6E8)"
FUNCTION JS(X1, X2) = SUM(I, 1, 10, (2 + 2*I - (EXP(I*X1) + EXP(I*X2)))^2)
V = NMSIMPLEX(JS, LIST(3, 4))
TYPE ABS(MINELEM(V)/124.36218235561 - 1) < 1E-8
TOLSOS = 1E-20
V = NMSIMPLEX(JS, LIST(3, 4))
TYPE ABS(MINELEM(V)/124.36218235561 - 1) < 1E-12
"the Gulf research and development function from 10 times its standard start,"
"(50, 25, 1.5), its minimiser: the value there, 8.4E-31, lies within TOLSOS of 0"
"and the search stops at once (was: MAXITER exceeded)"
TOLSOS = 1E-8
FUNCTION GULF(X1, X2, X3) = SUM(I, 1, 99, (EXP(-(ABS(25 + (-50*LOG(I/100))^(2/3) - X2)^X3)/X1) - I/100)^2)
V = NMSIMPLEX(GULF, LIST(50, 25, 1.5))
TYPE MINELEM(V) < 1E-30
