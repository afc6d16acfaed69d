"Curves through data scaled by 1E-8 and 1E8 in x and y: the curve of the unscaled data times the scale; the true values of D = (1..6, (17, 15, 16, 12, 14, 11)) in the strings"
D = (1:6) &' LIST(17, 15, 16, 12, 14, 11)
P = LIST(0.1, 0.45, 0.8)
Q = LIST(1.5, 3.2, 5.5)
T = LIST(0, 0.2, 0.4, 0.6, 0.8, 1)
"SPLINE at the fractions .1, .45, .8 of the curve: (1.6222693, 15.69805), (3.5835577, 13.681913), (5.0982355, 13.803635), times 1E-8 and 1E8; SPLINE4 and SPLINEP (the parameter T in the last column) the same law"
SPLINE(D, P)'
SPLINE(D*1E-8, P)'
SPLINE(D*1E8, P)'
A = SPLINE4(D, P); Z = SPLINE4(D*1E-8, P)*1E8 - A; (MAXELEM(Z) <= 1E-13*16 AND MINELEM(Z) >= -1E-13*16)
Z = SPLINE4(D*1E8, P)*1E-8 - A; (MAXELEM(Z) <= 1E-13*16 AND MINELEM(Z) >= -1E-13*16)
A = SPLINEP(D &' T, P); Z = SPLINEP((D*1E-8) &' T, P)*1E8 - A; (MAXELEM(Z) <= 1E-13*16 AND MINELEM(Z) >= -1E-13*16)
Z = SPLINEP((D*1E8) &' T, P)*1E-8 - A; (MAXELEM(Z) <= 1E-13*16 AND MINELEM(Z) >= -1E-13*16)
"DINTERPOLATE's slopes at x = 1.5, 3.2, 5.5: -2.5357143, -3.8666029, -3.8333333 at every scale of x and y (true values from curvescaled.py)"
DINTERPOLATE(D, Q)'
DINTERPOLATE(D*1E-8, Q*1E-8)'
DINTERPOLATE(D*1E8, Q*1E8)'
"IINTERPOLATE's integrals from the first x: 8.1941964, 34.470754, 65.121528 times the square of the scale"
IINTERPOLATE(D, Q)'
IINTERPOLATE(D*1E-8, Q*1E-8)'
IINTERPOLATE(D*1E8, Q*1E8)'
"INTERPOLATE's modes 0, 2 and 5, whose knot slopes come from the chords in the plane of x and y, through X = (0, 1, 2.5, 3, 4.75, 6), Y = (1, 3, 2, -1, .5, 2.25) at x = .3, 2.7, 4 with x and y scaled together (true values from curvescaled.py): mode 0 1.7172093, .86099567, -.38031182; mode 2 1.726, .85574194, -.36020826; mode 5 1.6063453, .77982019, -1.5456115; times the scale"
X = LIST(0, 1, 2.5, 3, 4.75, 6)
Y = LIST(1, 3, 2, -1, 0.5, 2.25)
R = LIST(0.3, 2.7, 4)
INTERPOLATE(X &' Y, R)'
INTERPOLATE((X &' Y)*1E-8, R*1E-8)'
INTERPOLATE((X &' Y)*1E8, R*1E8)'
INTERPOLATE(X &' Y, R, 2)'
INTERPOLATE((X &' Y)*1E-8, R*1E-8, 2)'
INTERPOLATE((X &' Y)*1E8, R*1E8, 2)'
INTERPOLATE(X &' Y, R, 5)'
INTERPOLATE((X &' Y)*1E-8, R*1E-8, 5)'
INTERPOLATE((X &' Y)*1E8, R*1E8, 5)'
"DINTERPOLATE's slopes, unchanged by the scale: mode 0 2.6139535, -8.4578784, 1.113095; mode 2 2.66, -8.4929032, 1.0795891; mode 5 2.0332373, -6.4027561, 2.393189"
DINTERPOLATE(X &' Y, R)'
DINTERPOLATE((X &' Y)*1E-8, R*1E-8)'
DINTERPOLATE(X &' Y, R, 2)'
DINTERPOLATE((X &' Y)*1E8, R*1E8, 2)'
DINTERPOLATE(X &' Y, R, 5)'
DINTERPOLATE((X &' Y)*1E-8, R*1E-8, 5)'
"IINTERPOLATE's integrals from x = 0, times the square of the scale: mode 0 .40297674, 6.4712467, 5.595748; mode 2 .40395, 6.4563032, 5.6008979; mode 5 .39070252, 7.4365031, 5.5109494"
IINTERPOLATE(X &' Y, R)'
IINTERPOLATE((X &' Y)*1E8, R*1E8)'
IINTERPOLATE(X &' Y, R, 2)'
IINTERPOLATE((X &' Y)*1E-8, R*1E-8, 2)'
IINTERPOLATE(X &' Y, R, 5)'
IINTERPOLATE((X &' Y)*1E8, R*1E8, 5)'
"SMOOTH of D: its values times the scale"
A = SMOOTH(D); Z = SMOOTH(D*1E-8)*1E8 - A; (MAXELEM(Z) <= 1E-13*17 AND MINELEM(Z) >= -1E-13*17)
Z = SMOOTH(D*1E8)*1E-8 - A; (MAXELEM(Z) <= 1E-13*17 AND MINELEM(Z) >= -1E-13*17)
"EWT's weights of (1..5, (1, 2.001, 3, 4.001, 5)): 47.142423, 47.142423, 150.67053, 47.446041, 47.446041 over the square of the scale"
F = LIST(1, 2, 3, 4, 5) &' LIST(1, 2.001, 3, 4.001, 5)
EWT(F)'
EWT(F*1E-8)'
EWT(F*1E8)'
"BICUBIC of the corners (0, 0, -1.7), (0, 1, -1.7), (1, 0, 1.7), (1, 1, 1.2), tangents and twists 0, at (u, v) = (.5, .5) and (.25, .7): (.5, .5, -.125) and (.15625, .784, -1.23); FULLBICUBIC on the 2-by-2 grid of the same corners the same; the corners times 1E-8 and 1E8 give those times the scale"
C1 = LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(-1.7, -1.7, 1.7, 1.2)
Z = 0*C1
U = LIST(0.5, 0.25) &' LIST(0.5, 0.7)
BICUBIC(C1, Z, Z, Z, U)
BICUBIC(C1*1E-8, Z, Z, Z, U)
BICUBIC(C1*1E8, Z, Z, Z, U)
FULLBICUBIC(U, 2, 2, C1)
FULLBICUBIC(U, 2, 2, C1*1E-8)
FULLBICUBIC(U, 2, 2, C1*1E8)
