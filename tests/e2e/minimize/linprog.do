"LINPROG: maximise x1 + x2 + 3 x3 - x4/2 under two at-most rows, an"
"at-least row and an equality; the optimum is (0, 3.325, 4.725, 0.95)"
"with the value 17.025"
C = LIST(1, 1, 3, -0.5)
A = LIST(1, 0, 2, 0, -1, 740)' & LIST(0, 2, 0, -7, -1, 0)' & LIST(0, 1, -1, 2, 1, 0.5)' & LIST(1, 1, 1, 1, 0, 9)'
LINPROG(C, A)
"the same with a cost function and a constraint set over its arguments"
FUNCTION F(X1, X2, X3, X4) = X1 + X2 + 3*X3 - 0.5*X4
CONSTRAINTS LP = { X1 + 2*X3 <= 740, 2*X2 - 7*X4 <= 0, X2 - X3 + 2*X4 >= 0.5, X1 + X2 + X3 + X4 = 9 }
LINPROG(F, LP)
"a negative right side turns the row: -x <= -2 is x >= 2"
LINPROG(LIST(-1), LIST(-1, -1, -2)')
"free variables: maximise -x - y with x + y >= -3 and x - y = 1"
LINPROG(LIST(-1, -1), LIST(1, 1, 1, -3)' & LIST(1, -1, 0, 1)', 1)
"coefficients far from 1: max x under 1E-8 x <= 1 is 1E8, max -x under"
"1E-8 x >= 1 is -1E8 at x = 1E8, max x1 + x2 under 1E-7 (x1 + x2) <= 1E-7"
"and x1 <= 0.5 is 1, max x1 under 1E-6 x1 + x2 <= 1 is 1E6 (and under"
"2E-6 x1 + x2 <= 1 it is 5E5)"
LINPROG(LIST(1), SHAPE(1, 3, LIST(1E-8, -1, 1)))
LINPROG(LIST(-1), SHAPE(1, 3, LIST(1E-8, 1, 1)))
LINPROG(LIST(1, 1), SHAPE(2, 4, LIST(1E-7, 1E-7, -1, 1E-7, 1, 0, -1, 0.5)))
LINPROG(LIST(1, 0), SHAPE(1, 4, LIST(1E-6, 1, -1, 1)))
LINPROG(LIST(1, 0), SHAPE(1, 4, LIST(2E-6, 1, -1, 1)))
"free variables where the tableau once said 'solution unbounded': the"
"optimum -1.46936923 at (1.00983827, 0.57133671), and the one point"
"(0.03344596, 1.23192291) of two equalities, value -2.42365508 (HiGHS)"
LINPROG(LIST(-1.889, 0.767), SHAPE(6, 4, LIST(-1.232, 1.212, -1, 0.203, -0.507, 1.845, -1, 0.915, -0.98, -2.318, -1, -2.314, 0.079, 1.196, -1, 1.587, 0.495, 0.133, -1, 1.41, -0.95, 0.895, -1, -0.448)), 1)
LINPROG(LIST(-0.64, -1.95), SHAPE(2, 4, LIST(0.958, 0.431, 0, 0.563, -1.098, 1.094, 0, 1.311)), 1)
"max 0.722 x1 + 1.637 x2 under 0.722 x1 + 1.637 x2 <= 1.173, both free:"
"the value 1.173 on a whole line (one of its points)"
X = LINPROG(LIST(0.722, 1.637), LIST(0.722, 1.637, -1, 1.173)', 1)
X(3)
(ABS(0.722*X(1) + 1.637*X(2) - 1.173) < 1E-15)
