"curves through data as a user sees them"
NFORMAT = "-1 12 0 0 2 0"
D = LIST(0, 1, 2, 3) &' LIST(0, 1, 8, 27)
INTERPOLATE(D, LIST(1.5), 4)
IINTERPOLATE(D, LIST(3), 4)
DINTERPOLATE(D, LIST(0, 1.5, 3), 4)
"the line y = x through central differences stays a line"
L = LIST(0, 1, 2, 3) &' LIST(0, 1, 2, 3)
INTERPOLATE(L, LIST(0.25, 1.5), 1)
INTERPOLATE(L, LIST(0.25, 1.5), 3)
"clamped ends reproduce the cubic x^3 - x"
C = LIST(-1, 0.5, 1, 2) &' LIST(0, -0.375, 0, 6)
E = LIST(1, 1) &' LIST(2, 11)
INTERPOLATE(C, LIST(0, 1.5), E)
E
"a parametric curve through (0,0), (3,4), (3,8)"
T = LIST(0, 3, 3) &' LIST(0, 4, 8)
SPLINE(T, LIST(0, 5/9, 1))
SPLINE4(T, LIST(0.25), 1, 4)
SPLINEP(LIST(0, 1, 2) &' LIST(0, 1, 0) &' LIST(0, 1, 2), LIST(0.5, 1.5), 1, 4)
SPLINE(T, LIST(0.5), 1, 4, -2)
"table lookup"
TB = LIST(1, 2, 4) &' LIST(10, 20, 40)
LOOKUP(TB, 3)
LOOKUP(TB, 0) + LOOKUP(TB, 9)
FUNCTION G(X) = 2*LOOKUP(TB, X)
G(1.5)
"what the curve built-ins refuse, typed at the terminal"
