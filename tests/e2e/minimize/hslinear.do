"MINIMIZE under linear constraints on the Hock-Schittkowski problems with linear"
"constraints (W. Hock and K. Schittkowski, Test Examples for Nonlinear Programming"
"Codes, 1981) from their published starts, beside their published minima, each"
"with the constraints as a matrix argument and as a CONSTRAINTS set. A"
"constraint is listed active only where the point reaches it."
REPTSW = 512
SYMDSW = 1
"-X1 X2^3 under X1 - X2 >= 0, X1 + X2 <= 6 from (1, 0.5): -81 at (3, 3)"
"(was -56.2188 at (3.4695, 2.5305) with X1 - X2 >= 0 listed active at slack 0.939)"
FUNCTION F(X1, X2) = -X1*X2^3
CM = SHAPE(2, 4, LIST(1, -1, 1, 0, 1, 1, -1, 6))
X1 = 1
X2 = 0.5
V = MINIMIZE(F, X1, X2, CM)
TYPE V + 81, X1 - X2, X1 + X2 - 6
CONSTRAINTS CS = { X1 - X2 >= 0, X1 + X2 <= 6 }
X1 = 1
X2 = 0.5
V = MINIMIZE(F, X1, X2, CS)
TYPE V + 81, X1 - X2, X1 + X2 - 6
"HS24: ((X1 - 3)^2 - 9) X2^3/(27 SQRT(3)) on a triangle from (1, 0.5): -1 at (3, SQRT(3))"
"(was -0.430, a row listed active at slack 1.39; 0.694 with the CONSTRAINTS set)"
FUNCTION F(X1, X2) = ((X1 - 3)^2 - 9)*X2^3/(27*SQRT(3))
CM = SHAPE(5, 4, LIST(0.57735026918962576, -1, 1, 0, 1, 1.7320508075688772, 1, 0, \
  1, 1.7320508075688772, -1, 6, 1, 0, 1, 0, 0, 1, 1, 0))
X1 = 1
X2 = 0.5
V = MINIMIZE(F, X1, X2, CM)
TYPE V + 1, X1 - 3, X2 - SQRT(3)
CONSTRAINTS CS = { 0.57735026918962576*X1 - X2 >= 0, X1 + 1.7320508075688772*X2 >= 0, \
  X1 + 1.7320508075688772*X2 <= 6, X1 >= 0, X2 >= 0 }
X1 = 1
X2 = 0.5
V = MINIMIZE(F, X1, X2, CS)
TYPE V + 1, X1 - 3, X2 - SQRT(3)
"HS21: 0.01 X1^2 + X2^2 - 100 under 10 X1 - X2 >= 10, 2 <= X1 <= 50, -50 <= X2 <= 50"
"from (-1, -1), outside: -99.96 at (2, 0)"
FUNCTION F(X1, X2) = 0.01*X1^2 + X2^2 - 100
CM = SHAPE(5, 4, LIST(10, -1, 1, 10, 1, 0, 1, 2, 1, 0, -1, 50, 0, 1, 1, -50, 0, 1, -1, 50))
X1 = -1
X2 = -1
V = MINIMIZE(F, X1, X2, CM)
TYPE V + 99.96, X1 - 2, X2
CONSTRAINTS CS = { 10*X1 - X2 >= 10, X1 >= 2, X1 <= 50, X2 >= -50, X2 <= 50 }
X1 = -1
X2 = -1
V = MINIMIZE(F, X1, X2, CS)
TYPE V + 99.96, X1 - 2, X2
"HS28: (X1 + X2)^2 + (X2 + X3)^2 under X1 + 2 X2 + 3 X3 = 1 from (-4, 1, 1): 0 at (0.5, -0.5, 0.5)"
FUNCTION F(X1, X2, X3) = (X1 + X2)^2 + (X2 + X3)^2
CM = SHAPE(1, 5, LIST(1, 2, 3, 0, 1))
X1 = -4
X2 = 1
X3 = 1
V = MINIMIZE(F, X1, X2, X3, CM)
TYPE V, X1 - 0.5, X2 + 0.5, X3 - 0.5
CONSTRAINTS CS = { X1 + 2*X2 + 3*X3 = 1 }
X1 = -4
X2 = 1
X3 = 1
V = MINIMIZE(F, X1, X2, X3, CS)
TYPE V, X1 - 0.5, X2 + 0.5, X3 - 0.5
"HS35: 9 - 8 X1 - 6 X2 - 4 X3 + 2 X1^2 + 2 X2^2 + X3^2 + 2 X1 X2 + 2 X1 X3 under X >= 0,"
"X1 + X2 + 2 X3 <= 3 from (0.5, 0.5, 0.5): 1/9 at (4/3, 7/9, 4/9)"
FUNCTION F(X1, X2, X3) = 9 - 8*X1 - 6*X2 - 4*X3 + 2*X1^2 + 2*X2^2 + X3^2 + 2*X1*X2 + 2*X1*X3
CM = SHAPE(4, 5, LIST(1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 2, -1, 3))
X1 = 0.5
X2 = 0.5
X3 = 0.5
V = MINIMIZE(F, X1, X2, X3, CM)
TYPE V - 1/9, X1 - 4/3, X2 - 7/9, X3 - 4/9
CONSTRAINTS CS = { X1 >= 0, X2 >= 0, X3 >= 0, X1 + X2 + 2*X3 <= 3 }
X1 = 0.5
X2 = 0.5
X3 = 0.5
V = MINIMIZE(F, X1, X2, X3, CS)
TYPE V - 1/9, X1 - 4/3, X2 - 7/9, X3 - 4/9
"HS36: -X1 X2 X3 under 0 <= X1 <= 20, 0 <= X2 <= 11, 0 <= X3 <= 42, X1 + 2 X2 + 2 X3 <= 72"
"from (10, 10, 10): -3300 at the vertex (20, 11, 15)"
FUNCTION F(X1, X2, X3) = -X1*X2*X3
CM = SHAPE(7, 5, LIST(1, 0, 0, 1, 0, 1, 0, 0, -1, 20, 0, 1, 0, 1, 0, 0, 1, 0, -1, 11, \
  0, 0, 1, 1, 0, 0, 0, 1, -1, 42, 1, 2, 2, -1, 72))
X1 = 10
X2 = 10
X3 = 10
V = MINIMIZE(F, X1, X2, X3, CM)
TYPE V + 3300, X1 - 20, X2 - 11, X3 - 15
CONSTRAINTS CS = { X1 >= 0, X1 <= 20, X2 >= 0, X2 <= 11, X3 >= 0, X3 <= 42, X1 + 2*X2 + 2*X3 <= 72 }
X1 = 10
X2 = 10
X3 = 10
V = MINIMIZE(F, X1, X2, X3, CS)
TYPE V + 3300, X1 - 20, X2 - 11, X3 - 15
"HS37: -X1 X2 X3 under 0 <= X1 + 2 X2 + 2 X3 <= 72, 0 <= X <= 42 from (10, 10, 10):"
"-3456 at (24, 12, 12)"
CM = SHAPE(8, 5, LIST(1, 2, 2, -1, 72, 1, 2, 2, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, -1, 42, \
  0, 1, 0, 1, 0, 0, 1, 0, -1, 42, 0, 0, 1, 1, 0, 0, 0, 1, -1, 42))
X1 = 10
X2 = 10
X3 = 10
V = MINIMIZE(F, X1, X2, X3, CM)
TYPE V + 3456, X1 - 24, X2 - 12, X3 - 12
CONSTRAINTS CS = { X1 + 2*X2 + 2*X3 <= 72, X1 + 2*X2 + 2*X3 >= 0, X1 >= 0, X1 <= 42, X2 >= 0, X2 <= 42, \
  X3 >= 0, X3 <= 42 }
X1 = 10
X2 = 10
X3 = 10
V = MINIMIZE(F, X1, X2, X3, CS)
TYPE V + 3456, X1 - 24, X2 - 12, X3 - 12
"HS44: X1 - X2 - X3 - X1 X3 + X1 X4 + X2 X3 - X2 X4 on a polytope from 0: the published"
"minimum -15 at the vertex (0, 3, 0, 4); from 0 the search ends at the vertex (3, 0, 4, 0),"
"a local minimum -13 (its multipliers 3/4, 15/4, 2 and 5 are positive)"
FUNCTION F(X1, X2, X3, X4) = X1 - X2 - X3 - X1*X3 + X1*X4 + X2*X3 - X2*X4
CM = SHAPE(10, 6, LIST(1, 2, 0, 0, -1, 8, 4, 1, 0, 0, -1, 12, 3, 4, 0, 0, -1, 12, \
  0, 0, 2, 1, -1, 8, 0, 0, 1, 2, -1, 8, 0, 0, 1, 1, -1, 5, \
  1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0))
X1 = 0
X2 = 0
X3 = 0
X4 = 0
V = MINIMIZE(F, X1, X2, X3, X4, CM)
TYPE V + 13, X1 - 3, X2, X3 - 4, X4
CONSTRAINTS CS = { X1 + 2*X2 <= 8, 4*X1 + X2 <= 12, 3*X1 + 4*X2 <= 12, 2*X3 + X4 <= 8, \
  X3 + 2*X4 <= 8, X3 + X4 <= 5, X1 >= 0, X2 >= 0, X3 >= 0, X4 >= 0 }
X1 = 0
X2 = 0
X3 = 0
X4 = 0
V = MINIMIZE(F, X1, X2, X3, X4, CS)
TYPE V + 13, X1 - 3, X2, X3 - 4, X4
"HS48: (X1 - 1)^2 + (X2 - X3)^2 + (X4 - X5)^2 under X1 + X2 + X3 + X4 + X5 = 5,"
"X3 - 2 (X4 + X5) = -3 from (3, 5, -3, 2, -2): 0 at (1, 1, 1, 1, 1)"
FUNCTION F(X1, X2, X3, X4, X5) = (X1 - 1)^2 + (X2 - X3)^2 + (X4 - X5)^2
CM = SHAPE(2, 7, LIST(1, 1, 1, 1, 1, 0, 5, 0, 0, 1, -2, -2, 0, -3))
X1 = 3
X2 = 5
X3 = -3
X4 = 2
X5 = -2
V = MINIMIZE(F, X1, X2, X3, X4, X5, CM)
TYPE V, X1 - 1, X2 - 1, X3 - 1, X4 - 1, X5 - 1
CONSTRAINTS CS = { X1 + X2 + X3 + X4 + X5 = 5, X3 - 2*X4 - 2*X5 = -3 }
X1 = 3
X2 = 5
X3 = -3
X4 = 2
X5 = -2
V = MINIMIZE(F, X1, X2, X3, X4, X5, CS)
TYPE V, X1 - 1, X2 - 1, X3 - 1, X4 - 1, X5 - 1
"HS51: (X1 - X2)^2 + (X2 + X3 - 2)^2 + (X4 - 1)^2 + (X5 - 1)^2 under X1 + 3 X2 = 4,"
"X3 + X4 - 2 X5 = 0, X2 - X5 = 0 from (2.5, 0.5, 2, -1, 0.5): 0 at (1, 1, 1, 1, 1)"
FUNCTION F(X1, X2, X3, X4, X5) = (X1 - X2)^2 + (X2 + X3 - 2)^2 + (X4 - 1)^2 + (X5 - 1)^2
CM = SHAPE(3, 7, LIST(1, 3, 0, 0, 0, 0, 4, 0, 0, 1, 1, -2, 0, 0, 0, 1, 0, 0, -1, 0, 0))
X1 = 2.5
X2 = 0.5
X3 = 2
X4 = -1
X5 = 0.5
V = MINIMIZE(F, X1, X2, X3, X4, X5, CM)
TYPE V, X1 - 1, X2 - 1, X3 - 1, X4 - 1, X5 - 1
CONSTRAINTS CS = { X1 + 3*X2 = 4, X3 + X4 - 2*X5 = 0, X2 - X5 = 0 }
X1 = 2.5
X2 = 0.5
X3 = 2
X4 = -1
X5 = 0.5
V = MINIMIZE(F, X1, X2, X3, X4, X5, CS)
TYPE V, X1 - 1, X2 - 1, X3 - 1, X4 - 1, X5 - 1
"HS76: X1^2 + X2^2/2 + X3^2 + X4^2/2 - X1 X3 + X3 X4 - X1 - 3 X2 + X3 - X4 under"
"X1 + 2 X2 + X3 + X4 <= 5, 3 X1 + X2 + 2 X3 - X4 <= 4, X2 + 4 X3 >= 1.5, X >= 0"
"from (0.5, 0.5, 0.5, 0.5): -103/22 at (3/11, 23/11, 0, 6/11)"
FUNCTION F(X1, X2, X3, X4) = X1^2 + X2^2/2 + X3^2 + X4^2/2 - X1*X3 + X3*X4 - X1 - 3*X2 + X3 - X4
CM = SHAPE(7, 6, LIST(1, 2, 1, 1, -1, 5, 3, 1, 2, -1, -1, 4, 0, 1, 4, 0, 1, 1.5, \
  1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0))
X1 = 0.5
X2 = 0.5
X3 = 0.5
X4 = 0.5
V = MINIMIZE(F, X1, X2, X3, X4, CM)
TYPE V + 103/22, X1 - 3/11, X2 - 23/11, X3, X4 - 6/11
CONSTRAINTS CS = { X1 + 2*X2 + X3 + X4 <= 5, 3*X1 + X2 + 2*X3 - X4 <= 4, X2 + 4*X3 >= 1.5, \
  X1 >= 0, X2 >= 0, X3 >= 0, X4 >= 0 }
X1 = 0.5
X2 = 0.5
X3 = 0.5
X4 = 0.5
V = MINIMIZE(F, X1, X2, X3, X4, CS)
TYPE V + 103/22, X1 - 3/11, X2 - 23/11, X3, X4 - 6/11
