"MINIMIZE and MAXIMIZE with derivative functions, numeric gradients,"
"matrix variables, constraint sets and matrices, HESSIAN"
FUNCTION F(A, B) = (A-1)^2 + (B-2)^2
FUNCTION F'A(A, B) = 2*(A-1)
FUNCTION F'B(A, B) = 2*(B-2)
A = 0
B = 0
V = MINIMIZE(F, A, B)
TYPE V, A, B
FUNCTION G(A, B) = 3 - F(A, B)
A = 5
B = 5
SYMDSW = 0
REPTSW = 0
TYPE MAXIMIZE(G, A, B), A, B
"Rosenbrock from (-1.2, 1) with its exact gradient"
FUNCTION R(X, Y) = 100*(Y-X^2)^2 + (1-X)^2
FUNCTION R'X(X, Y) = -400*X*(Y-X^2) - 2*(1-X)
FUNCTION R'Y(X, Y) = 200*(Y-X^2)
SYMDSW = 1
REPTSW = 512
X = -1.2
Y = 1
TYPE MINIMIZE(R, X, Y), X, Y
"a variable used by name, after the arguments"
FUNCTION Q(U) = (U-C)^2 + C^2
U = 3
C = 3
REPTSW = 0
SYMDSW = 0
TYPE MINIMIZE(Q, U, C), U, C
"a matrix variable used by name; KEEPHESS keeps the Hessian"
FUNCTION H(U) = (P[1]-1)^2 + 2*(P[2]+1)^2 + (U-4)^2
P = LIST(0, 0)
U = 0
KEEPHESS = 1
TYPE MINIMIZE(H, U, P), U, P, HESSIAN
KEEPHESS = 0
"HS28 under an equality from a constraint set; HS35 under a matrix"
FUNCTION HS28(X1, X2, X3) = (X1+X2)^2 + (X2+X3)^2
CONSTRAINTS EQ = { X1 + 2*X2 + 3*X3 = 1 }
X1 = -3
X2 = 1
X3 = 1
REPTSW = 512
TYPE MINIMIZE(HS28, X1, X2, X3, EQ), X1, X2, X3
FUNCTION HS35(X1, X2, X3) = 9 - 8*X1 - 6*X2 - 4*X3 + 2*X1^2 + 2*X2^2 + X3^2 + 2*X1*X2 + 2*X1*X3
M = LIST(1, 0, 0, 1, 0)' & LIST(0, 1, 0, 1, 0)' & LIST(0, 0, 1, 1, 0)' & LIST(1, 1, 2, -1, 3)'
X1 = 0.5
X2 = 0.5
X3 = 0.5
REPTSW = 0
TYPE MINIMIZE(HS35, X1, X2, X3, M), X1, X2, X3
"HS21 from an infeasible start, with gradients from the differentiator"
SYMDSW = 1
FUNCTION HS21(X1, X2) = 0.01*X1^2 + X2^2 - 100
CONSTRAINTS C21 = { 10*X1 - X2 >= 10, 2 <= X1 <= 50, -50 <= X2 <= 50 }
X1 = -1
X2 = -1
TYPE MINIMIZE(HS21, X1, X2, C21), X1, X2
TYPE HS21'X1(3, 4)
SYMDSW = 0
"contradictory constraints: exit code 4, the variables keep their values"
CONSTRAINTS BAD = { X1 + X2 >= 2, X1 + X2 <= 1 }
X1 = 5
X2 = 7
REPTSW = 512
TYPE MINIMIZE(F, X1, X2, BAD), X1, X2
