"ON and POINTS of one complex built-in over a 2-column point matrix"
MFORMAT = "10 1 3 0 6 1 1 1"
P = 3.141592653589793
M = LIST(0, 0)' & LIST(0, P)'
EXP ON M
POINTS(EXP, M)
POINTS(SQRT, LIST(-4, 0)')
CFRESNEL ON LIST(0, P/2)'
GAMMA ON (LIST(1, 1)' & LIST(0.5, 0)')
"a user function, two functions, three columns: the real evaluation"
FUNCTION F(X, Y) = X + 10*Y
F ON M
N = LIST(1, 1)' & LIST(1, -1)'
POINTS(F, F, N)
M3 = M &' LIST(1, 1)
FUNCTION G(A, B, C) = A + B + C
G ON M3
