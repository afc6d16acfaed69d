"Roots, quantiles, densities and contour crossings of functions scaled by 1E-200"
"and 1E200 beside the unscaled ones: the sides of a root are told by signs,"
"never by a product, which leaves the doubles below 1E-162 and above 1E154"
"(the true values from signscaled.py, mpmath at 40 digits)"
NFORMAT = "%.12g"
"ROOT of C (T^2 - 1/2) on [0, 1]: 0.70710678118654752 at C = 1, 1E-200, 1E200 and 1E-300"
FUNCTION R1(C) = ROOT(T, 0, 1, C*(T*T - 0.5))
R1(1)
R1(1E-200)
R1(1E200)
R1(1E-300)
"ROOT of C (T - 1/3) on [0, 1] and on [1, 0]: 0.33333333333333333"
FUNCTION R2(C) = ROOT(T, 0, 1, C*(T - 1/3))
FUNCTION R3(C) = ROOT(T, 1, 0, C*(T - 1/3))
R2(1)
R2(1E-200)
R2(1E200)
R3(1E-200)
R3(1E200)
"a root inside the interval, not on its end: SQRT(X) for 1E-200 is 1E-100"
FUNCTION S(X) = ROOT(V, 0, 1, V*V - X)
S(1E-200)/1E-100
"the inverses at P = 1E-200, whose search meets residuals far below 1E-162"
"CHISQI(1E-200, 3): 1.1223305780454734E-133"
CHISQI(1E-200, 3)
"CHISQI(1E-200, 3, 2): 2.1860014721757403E-133"
CHISQI(1E-200, 3, 2)
"QFI1(1E-200, 3, 7): 3.5046465860430221E-134"
QFI1(1E-200, 3, 7)
"QFI1(1E-200, 3, 7, 2): 6.8261194575020492E-134"
QFI1(1E-200, 3, 7, 2)
"BETAI(1E-200, 2, 3): 4.0824829046386302E-101"
BETAI(1E-200, 2, 3)
"GAMMAI(1E-200, 3): 3.9148676411688636E-67"
GAMMAI(1E-200, 3)
"STUTI1(1E-200, 5): -1.5683925590993378E40"
STUTI1(1E-200, 5)
"GAUSSI(1E-200): -30.205594179579643"
GAUSSI(1E-200)
"ASTUT of X below 1E-162, whose square underflows: 2 X f(0), f(0) = STUTD(0, 5, D);"
"X = 1E-200: 7.5921337964498886E-201 (D = 0); X = 1E-100, D = 1: 4.6048619201873311E-101"
"(were 0 and -2.8E-17)"
ASTUT(1E-200, 5, 0)
ASTUT(1E-100, 5, 1)
"ASTUTI1(1E-200, 5, D): 1E-200/(2 f(0)), 1.3171527620701362E-200 (D = 0) and"
"2.1716177755864585E-200 (D = 1) (were 2.2E-162 and 1.8E-16)"
ASTUTI1(1E-200, 5, 0)
ASTUTI1(1E-200, 5, 1)
"ASTUT with D != 0 below X = 0.01: the integral of the density over [-X, X], where"
"F(X) - F(-X) kept its rounding alone: X = 1E-19, D = 1: 4.6048619201873311E-20 (was"
"-2.8E-17); X = 0.0099999999: 0.0046048618726652123 (D = 1; was 1.6E-10 off) and"
"0.00099492300896960861 (N = 3, D = -2); ASTUTI1(1E-17, 5, 1): 2.1716177755864585E-17"
"(was 1.8E-16)"
ASTUT(1E-19, 5, 1)
ASTUT(0.0099999999, 5, 1)
ASTUT(0.0099999999, 3, -2)
ASTUTI1(1E-17, 5, 1)
"the searches for a parameter at P = 1E-200 (and 1E-100 for QFI4), each with its"
"distribution function at the parameter found: P to 1E-6 (the searches end at"
"single precision); ASTUTI3's D = 15.156106508018971 solves 2E-150 f(0) E^(-D^2/2) = 1E-200"
N = CHISQI2(1E-200, 1E-100, 0)
(ABS(CHISQF(1E-100, N, 0)/1E-200 - 1) < 1E-6)
L = CHISQI3(1E-200, 1E-100, 3)
(ABS(CHISQF(1E-100, 3, L)/1E-200 - 1) < 1E-6)
N = STUTI2(1E-200, -1E40, 0)
(ABS(STUTF(-1E40, N, 0)/1E-200 - 1) < 1E-6)
D = STUTI3(1E-200, -30, 5)
(ABS(STUTF(-30, 5, D)/1E-200 - 1) < 1E-6)
N = QFI2(1E-200, 1E-60, 7, 0)
(ABS(QFF(1E-60, N, 7, 0)/1E-200 - 1) < 1E-6)
N = QFI3(1E-200, 1E-60, 7, 0)
(ABS(QFF(1E-60, 7, N, 0)/1E-200 - 1) < 1E-6)
L = QFI4(1E-100, 1E-60, 3, 7)
(ABS(QFF(1E-60, 3, 7, L)/1E-100 - 1) < 1E-6)
D = ASTUTI3(1E-200, 1E-150, 5)
(ABS(D - 15.156106508) < 1E-6)
"the noncentral t density where T D is below 1E-162, of either sign: the central"
"density at 0, 0.37960668982249443; at T = -1, D = 1E-200, the central density at 1"
"(STUTD(-1, 5, 0))"
STUTD(-1E-200, 5, 1E-200)
STUTD(1E-200, 5, 1E-200)
STUTD(0, 5, 0)
STUTD(-1, 5, 1E-200)
STUTD(-1, 5, 0)
"STUTF where T D is below 1E-162: 0.5"
STUTF(1E-200, 5, 1E-200)
STUTF(-1E-200, 5, 1E-200)
"CONTOUR of C (x^2 + 2 y^2 - 1/2) at the level C/4 on a 5 by 5 grid: the same"
"closed line at C = 1, 1E-200 and 1E200 (its points (+-0.5, +-0.5), (+-5/6, 0),"
"(0, +-7/12)), and CLABEL's points on it"
V = -1:1:!5
G = CROSS(V)
FUNCTION Z(X, Y) = X*X + 2*Y*Y - 0.5
C1 = CONTOUR(G &' (Z ON G), LIST(0.25))
C1
C2 = CONTOUR(G &' (1E-200*(Z ON G)), LIST(0.25E-200))
C3 = CONTOUR(G &' (1E200*(Z ON G)), LIST(0.25E200))
C2
C3
L1 = CLABEL(C1, 1, LIST(0.25))
L1
CLABEL(C2, 1, LIST(0.25E-200))
CLABEL(C3, 1, LIST(0.25E200))
"FILL of the triangle (0, 0), (1, 0), (0, 1) by 3 lines, scaled by 1, 1E-200 and"
"1E200: the crossings (1 - y, y) at y = 0, 1/4, 1/2, 3/4, scaled alike"
P = LIST(0, 1, 0) &' LIST(0, 0, 1)
FILL(P, 3)
FILL(P*1E-200, 3)
FILL(P*1E200, 3)
"PROOT and ZROOT of (x - 1)(x - 2)(x - 3) and (x - 1)(x - 2) scaled by 1E-200 and"
"1E200: the roots 3, 1, 2 and 1, 2"
PROOT(LIST(1, -6, 11, -6)) COL 1
PROOT(LIST(1, -6, 11, -6)*1E-200) COL 1
PROOT(LIST(1, -6, 11, -6)*1E200) COL 1
ZROOT(LIST(0, 2)' & LIST(1, -3)' & LIST(2, 1)')
ZROOT(LIST(0, 2E-200)' & LIST(1, -3E-200)' & LIST(2, 1E-200)')
ZROOT(LIST(0, 2E200)' & LIST(1, -3E200)' & LIST(2, 1E200)')
"CHULL and DELAUN of six points scaled by 1E-200 and 1E200: their orientations and"
"circle tests decide alike (the hull's corners (1, 1), (0, 1), (0, 0), (1, 0))"
P = LIST(0, 1, 1, 0, 0.5, 0.25) &' LIST(0, 0, 1, 1, 0.5, 0.75)
CHULL(P)
CHULL(P*1E-200)
CHULL(P*1E200)
T1 = DELAUN(P)
T1
"the differences from T1 at 1E-200 and 1E200, largest and least: 0 0 0 0"
MAXELEM(DELAUN(P*1E-200) - T1)
MINELEM(DELAUN(P*1E-200) - T1)
MAXELEM(DELAUN(P*1E200) - T1)
MINELEM(DELAUN(P*1E200) - T1)
"VORCURVE of the same points and of them scaled by 1E-200: the same edges, the rays"
"of the hull's edges outwards (to -0.05 and 1.05 of the box), scaled alike"
VORCURVE(P)
VORCURVE(P*1E-200)
"ASTUTI2(5E-151, 1E-150, 0): the degrees of freedom N of ASTUT(1E-150, N, 0) = 5E-151"
N = ASTUTI2(5E-151, 1E-150, 0)
(ABS(ASTUT(1E-150, N, 0)/5E-151 - 1) < 1E-6)
"LINPROG of 3x + 2y and of 2x + 3y where x + y <= 4 and x + 3y <= 6, the costs or"
"the constraints scaled by 1E-200 and 1E200: the same vertex, (4, 0) with 12 and"
"(3, 1) with 9 (the maxima scaled with the costs)"
C = LIST(3, 2)
A = SHAPE(2, 4, LIST(1, 1, -1, 4, 1, 3, -1, 6))
A2 = SHAPE(2, 4, LIST(1E-200, 1E-200, -1, 4E-200, 1E-200, 3E-200, -1, 6E-200))
A3 = SHAPE(2, 4, LIST(1E200, 1E200, -1, 4E200, 1E200, 3E200, -1, 6E200))
LINPROG(C, A)
LINPROG(C*1E-200, A)
LINPROG(C*1E200, A)
LINPROG(C, A2)
LINPROG(C, A3)
LINPROG(LIST(2, 3), A)
LINPROG(LIST(2, 3)*1E-200, A2)
LINPROG(LIST(2, 3)*1E200, A3)
