"LINPROG beside its problem scaled by 1E-8 and 1E8: maximise x1 + x2 + 3 x3 - x4/2 under x1 + 2 x3 <= 740, 2 x2 - 7 x4 <= 0, x2 - x3 + 2 x4 >= 0.5 and x1 + x2 + x3 + x4 = 9; the optimum (0, 3.325, 4.725, 0.95) with the value 17.025"
C = LIST(1, 1, 3, -0.5)
A = LIST(1, 0, 2, 0, -1, 740)' & LIST(0, 2, 0, -7, -1, 0)' & LIST(0, 1, -1, 2, 1, 0.5)' & LIST(1, 1, 1, 1, 0, 9)'
LINPROG(C, A)'
"the right sides times 1E-8 and 1E8: the optimum and its value scale with them, (0, 3.325E-8, 4.725E-8, 0.95E-8) and 17.025E-8, (0, 3.325E8, 4.725E8, 0.95E8) and 17.025E8"
A = LIST(1, 0, 2, 0, -1, 740E-8)' & LIST(0, 2, 0, -7, -1, 0)' & LIST(0, 1, -1, 2, 1, 0.5E-8)' & LIST(1, 1, 1, 1, 0, 9E-8)'
LINPROG(C, A)'
A = LIST(1, 0, 2, 0, -1, 740E8)' & LIST(0, 2, 0, -7, -1, 0)' & LIST(0, 1, -1, 2, 1, 0.5E8)' & LIST(1, 1, 1, 1, 0, 9E8)'
LINPROG(C, A)'
"the costs and the coefficients times 1E-8 and 1E8: the same optimum, its value 17.025E-8 and 17.025E8"
A = LIST(1E-8, 0, 2E-8, 0, -1, 740E-8)' & LIST(0, 2E-8, 0, -7E-8, -1, 0)' & LIST(0, 1E-8, -1E-8, 2E-8, 1, 0.5E-8)' & LIST(1E-8, 1E-8, 1E-8, 1E-8, 0, 9E-8)'
LINPROG(C*1E-8, A)'
A = LIST(1E8, 0, 2E8, 0, -1, 740E8)' & LIST(0, 2E8, 0, -7E8, -1, 0)' & LIST(0, 1E8, -1E8, 2E8, 1, 0.5E8)' & LIST(1E8, 1E8, 1E8, 1E8, 0, 9E8)'
LINPROG(C*1E8, A)'
"MINIMIZE of S ((X-1)^2 + (Y-2)^2) from (0, 0): minimum 0 at (1, 2) for S = 1,"
"1E-16, 1E-8 and 1E8, the value below 1E-12 S (was at S = 1E-16: converged at (.053, .33))"
FUNCTION F(X, Y) = S*((X-1)^2 + (Y-2)^2)
REPTSW = 0
S = 1
X = 0
Y = 0
TYPE MINIMIZE(F, X, Y)/S < 1E-12
TYPE X, Y
S = 1E-16
X = 0
Y = 0
TYPE MINIMIZE(F, X, Y)/S < 1E-12
TYPE X, Y
S = 1E-8
X = 0
Y = 0
TYPE MINIMIZE(F, X, Y)/S < 1E-12
TYPE X, Y
S = 1E8
X = 0
Y = 0
TYPE MINIMIZE(F, X, Y)/S < 1E-12
TYPE X, Y
"MINIMIZE of 1E-16 ((X-1E8)^2 + 2 (Y-2E8)^2) from (1E8, 1E8): minimum 0 at (1E8, 2E8)"
"as of (X-1)^2 + 2 (Y-2)^2 from (1, 1) at (1, 2); the Hessian kept, diag(2E-16, 4E-16)"
"(was: the gradient (0, -2E-8) within EPS, converged at once at (1E8, 1E8))"
FUNCTION U(X, Y) = (X-1)^2 + 2*(Y-2)^2
X = 1
Y = 1
TYPE MINIMIZE(U, X, Y) < 1E-12
TYPE X, Y
FUNCTION W(X, Y) = 1E-16*((X-1E8)^2 + 2*(Y-2E8)^2)
X = 1E8
Y = 1E8
KEEPHESS = 1
TYPE MINIMIZE(W, X, Y) < 1E-12
KEEPHESS = 0
TYPE X, Y
TYPE ABS(HESSIAN[1, 1] - 2E-16) + ABS(HESSIAN[1, 2]) + ABS(HESSIAN[2, 1]) + ABS(HESSIAN[2, 2] - 4E-16) < 1E-24
"From (0, 0) the same W ends Converged at once: its gradient there, (-2E-8, -8E-8),"
"lies within EPS in the objective's own units, the test the user sets; the value 9 and"
"the coordinates 0 give no other scale (only the curvature 2E-16 shows the minimum)"
X = 0
Y = 0
TYPE MINIMIZE(W, X, Y)
"MAXIMIZE of 3 - W from (3E8, 3E8): maximum 3 at (1E8, 2E8)"
FUNCTION V(X, Y) = 3 - W(X, Y)
X = 3E8
Y = 3E8
TYPE ABS(MAXIMIZE(V, X, Y) - 3) < 1E-12
TYPE X, Y
"NMSIMPLEX of 1 + 1E-16 ((X-1E8)^2 + 2 (Y-2E8)^2) from (1E8, 1E8): minimum 1 at"
"(1E8, 2E8), the lowest vertex value within 1E-7 of it under TOLSOS 1E-8 (was:"
"the unit simplex, values within TOLSOS of each other, ended after 0 evaluations at 3)"
TOLSOS = 1E-8
MAXITER = 1000
FUNCTION Q(X, Y) = 1 + 1E-16*((X-1E8)^2 + 2*(Y-2E8)^2)
VS = NMSIMPLEX(Q, LIST(1E8, 1E8))
TYPE ABS(MINELEM(VS) - 1) < 1E-7
"From the unit simplex at the origin the same Q ends after 0 evaluations: its values"
"lie within TOLSOS of each other there, as on a plateau, the stop test the user sets"
VS = NMSIMPLEX(Q)
TYPE ABS(MINELEM(VS) - 9.9999999) < 1E-6
"NMSIMPLEX of 1 + 1E16 ((X-1E-8)^2 + 2 (Y-2E-8)^2) from the unit simplex at the origin:"
"the simplex shrinks 2^27-fold, past the workspace's MAXITER of 50 (the warning says"
"so); under MAXITER 1000 the minimum 1 at (1E-8, 2E-8) within 1E-7"
FUNCTION G(X, Y) = 1 + 1E16*((X-1E-8)^2 + 2*(Y-2E-8)^2)
MAXITER = 50
VS = NMSIMPLEX(G)
MAXITER = 1000
VS = NMSIMPLEX(G)
TYPE ABS(MINELEM(VS) - 1) < 1E-7
