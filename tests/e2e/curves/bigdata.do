"Curves through data near the ends of the doubles: a result that fits comes without a report, one beyond the doubles is MAXPOS with its sign after an overflow report; each row beside the same data near 1"
"SPLINE and SPLINE4 of D = (1:6, (17, 15, 16, 12, 14, 11)) times 1E307: 1E307 times the curve of D, (1.6222693, 15.69805), (3.5835577, 13.681913), (5.0982355, 13.803635), no report"
D = (1:6) &' LIST(17, 15, 16, 12, 14, 11)
P = LIST(0.1, 0.45, 0.8)
SPLINE(D, P)
SPLINE(D*1E307, P)
SPLINE4(D*1E307, P)
"SPLINE's integral from the first knot scales with the data, no report: 1E307 times (.12520639, 1.6469877), (1.0853644, 6.9902382), (2.5877317, 11.523505)"
SPLINE(D, P, 1, 0, 1)
SPLINE(D*1E307, P, 1, 0, 1)
"SPLINE's slopes along the natural spline, 1E307 times (5.9482536, -11.448348), (1.6460402, -20.385719), (5.0863182, -2.1768541): -2.04E308 leaves the doubles, -MAXPOS after the report, the others fit"
SPLINE(D, P, 1, 4, -1)
SPLINE(D*1E307, P, 1, 4, -1)
"SPLINEP with the parameter (0, 0.2, ..., 1) in the last column: 1E307 times (1.4973301, 15.946047), (3.1908868, 15.389587), (5, 14), no report"
SPLINEP(D &' LIST(0, 0.2, 0.4, 0.6, 0.8, 1), P)
SPLINEP((D*1E307) &' LIST(0, 0.2, 0.4, 0.6, 0.8, 1), P)
"INTERPOLATE between 1.7E308 and -1.7E308 at x = 0 and 1 along the chords (mode 1): 0 (to rounding: 1.7 and -1.7 give 2.2E-16) and 8.5E307, no report"
INTERPOLATE(LIST(0, 1) &' LIST(1.7, -1.7), LIST(0.5, 0.25), 1)
INTERPOLATE(LIST(0, 1) &' LIST(1.7E308, -1.7E308), LIST(0.5, 0.25), 1)
"INTERPOLATE and DINTERPOLATE with x and y times 1E306: y times 1E306 (.18045113, 2.1447253, .56559917), the slopes unchanged (-3.6390977, 3.7034252, .43440083); IINTERPOLATE's integrals, 1E612 times (.55842732, .51374389, 3.2182042), leave the doubles: +MAXPOS after the report (true values from curvescaled.py)"
X = LIST(1, 2, 3.5, 4, 6)
Y = LIST(2, -1, 3, 0.5, 1)
Q = LIST(1.5, 3, 5)
INTERPOLATE(X &' Y, Q)
INTERPOLATE((X &' Y)*1E306, Q*1E306)
DINTERPOLATE(X &' Y, Q)
DINTERPOLATE((X &' Y)*1E306, Q*1E306)
IINTERPOLATE(X &' Y, Q)
IINTERPOLATE((X &' Y)*1E306, Q*1E306)
"the natural spline of y times 1E306 beside x times 1E306 (both fitted apart from the other column's scale): 1E306 times (-.24294643, 2.7010317, -1.2489286), and the same values"
INTERPOLATE(X &' Y, Q, 4)
INTERPOLATE(X &' Y*1E306, Q, 4)
INTERPOLATE(X*1E306 &' Y, Q*1E306, 4)
"DINTERPOLATE of (0, 0), (1, 1.7E308), (2, 0): 1.7E308 times the slopes (1.25, -1.25) of (0, 1, 0), +MAXPOS and -MAXPOS after an overflow report"
DINTERPOLATE(LIST(0, 1, 2) &' LIST(0, 1, 0), LIST(0.5, 1.5))
DINTERPOLATE(LIST(0, 1, 2) &' LIST(0, 1.7E308, 0), LIST(0.5, 1.5))
"SMOOTH of y = (17, 15, 16, 12, 14, 11) times 1E307 at x = 1..6: 1E307 times the smoothed y of the data, (16.708926, 15.785582, 14.873391, 13.39485, 12.613678, 11.42044), no report; at the points 2.5, 0, 7 after 3 passes, 1E307 times (15.240222, 16.383602, 11.802276), also with x and the points times 1E307"
SMOOTH((1:6) &' LIST(17, 15, 16, 12, 14, 11))
SMOOTH((1:6) &' (LIST(17, 15, 16, 12, 14, 11)*1E307))
SMOOTH((1:6) &' LIST(17, 15, 16, 12, 14, 11), 5, 3, LIST(2.5, 0, 7))
SMOOTH(((1:6) &' LIST(17, 15, 16, 12, 14, 11))*1E307, 5, 3, LIST(2.5, 0, 7)*1E307)
"SMOOTHSPLINE with p = 2 of the same data: 15.232748 at 2.5, and 1E307 times it, no report"
SMOOTHSPLINE((1:6) &' LIST(17, 15, 16, 12, 14, 11), LIST(2.5), 2)
SMOOTHSPLINE((1:6) &' (LIST(17, 15, 16, 12, 14, 11)*1E307), LIST(2.5), 2)
"SMOOTHSPLINE with the parameter chosen by the program (moving mean, then moving median), y times 1E200 and 1E-170 beside y near 1: the same curve scaled, (3.0519567, 5.7691548) and (3.0474539, 5.6538992), y of every size fitted at one magnitude (y near 1 once found the median's zero to the single precision of the criterion's threshold only: 3.047454, 5.6538993)"
X1 = 1:12
Y1 = LIST(1, 3, 2, 5, 4, 6, 5, 8, 7, 9, 8, 10)
SMOOTHSPLINE(X1 &' Y1, LIST(3, 6.5)) &' SMOOTHSPLINE(X1 &' (Y1*1E200), LIST(3, 6.5))/1E200 &' SMOOTHSPLINE(X1 &' (Y1*1E-170), LIST(3, 6.5))/1E-170
SMOOTHSPLINE(X1 &' Y1, LIST(3, 6.5), -3) &' SMOOTHSPLINE(X1 &' (Y1*16), LIST(3, 6.5), -3)/16 &' SMOOTHSPLINE(X1 &' (Y1*1E200), LIST(3, 6.5), -3)/1E200 &' SMOOTHSPLINE(X1 &' (Y1*1E-170), LIST(3, 6.5), -3)/1E-170
SMOOTHSPLINE(X1 &' (Y1*1E307), LIST(3, 6.5))
"EWT of (1..5, (1, 2.001, 3, 4.001, 5)): 47.142423, 47.142423, 150.67053, 47.446041, 47.446041; with y times 1E-150 1E300 times those, no report; with y times 1E-300 1E600 times those, beyond the doubles: +MAXPOS after an overflow report, no division by zero"
EWT(LIST(1, 2, 3, 4, 5) &' LIST(1, 2.001, 3, 4.001, 5))
EWT(LIST(1, 2, 3, 4, 5) &' LIST(1, 2.001, 3, 4.001, 5)*1E-150)
EWT(LIST(1, 2, 3, 4, 5) &' LIST(1, 2.001, 3, 4.001, 5)*1E-300)
"a bicubic patch between the corners z = -1.7, -1.7, 1.7, 1.7 at (u, v) = (0.5, 0.5), (0.25, 0.5), tangents and twists 0: z = -1.7 + 3.4 (3 u^2 - 2 u^3) = 0 (to rounding: -2.2E-16) and -1.16875; corners times 1E308 give 1E308 times those, no report; FULLBICUBIC on the 2-by-2 grid of the same corners, with and without the derivatives, the same"
C1 = LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(-1.7, -1.7, 1.7, 1.7)
C8 = LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(-1.7E308, -1.7E308, 1.7E308, 1.7E308)
Z = 0*C8
U = LIST(0.5, 0.25) &' LIST(0.5, 0.5)
BICUBIC(C1, Z, Z, Z, U)
BICUBIC(C8, Z, Z, Z, U)
FULLBICUBIC(U, 2, 2, C8)
FULLBICUBIC(U, 2, 2, C8, Z, Z, Z)
