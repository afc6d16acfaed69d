"Values beyond the doubles give MAXPOS with their sign and a report; data near the largest double whose result fits give it without a report"
"the F density near 0 with N1 = 0.01, N2 = 1: about x^-0.995/200, 1E316 at 1E-320, and the t quantile below one degree of freedom, about -1.4E465: +MAXPOS and -MAXPOS, each after the report"
QFD(1E-320, 0.01, 1)
STUTI1(1E-140, 0.3)
"the tangent in degrees at its poles 90 and -90: +MAXPOS and -MAXPOS after the division by zero that the pole is"
TAND(90)
TAND(-90)
"roots of x^2 - 1.5E308 x: 0 and 1.5E308, by rows (power, coefficient) and by coefficients"
ZROOT(LIST(2, 1)' & LIST(1, -1.5E308)')
PROOT(LIST(1, -1.5E308, 0))
"the singular values of the rows (1, 1), (0, 0) times 1E308: 1.4142136E308 and 0, the vectors of the unscaled matrix"
A = SHAPE(2, 2, LIST(1, 1, 0, 0))
SVD(A) &' SVD(A*1E308)
"t tests of data near 1.7E308 (the data below times 1E307): the same t, degrees of freedom and probabilities, 4.4979528 (pooled and apart) and 4.4513406 (paired)"
D = LIST(17, 16, 15, 16.5, 14)
E = LIST(12, 11.5, 13, 14, 12.5)
TST(D, E) &' TST(D*1E307, E*1E307)
TDT(D, E) &' TDT(D*1E307, E*1E307)
TPT(D, E) &' TPT(D*1E307, E*1E307)
"trees of distances near the largest double (1E307 to 7E307): single linkage at 1E307, 2E307, 4E307; Ward's at 1E307, 2.8867513E307, 6.9402209E307, as the unscaled tree's heights; the clusters cut from the tree and its drawing with the lengths as labels"
DD = LIST(1, 3, 2, 7, 6, 4)*1E307
SINGLELINK(DD)
WARDLINK(DD) &' WARDLINK(DD/1E307)
L = SINGLELINK(DD)
L1 = SINGLELINK(DD/1E307)
TREECLUSTER(L, INCON(L), 0.5) &' TREECLUSTER(L1, INCON(L1), 0.5)
TREECURVE(MST(DD), 0, 0, 1)
"Voronoi diagram of the square's corners and centre times 1E307: its edges (scaled back: the window is the box widened by 5 %, -0.1 to 2.1), the centre's cell, and its table, whose area 2E614 (2E308 at 1E154) lies beyond: MAXPOS after the report, the perimeter 5.6568542E307 (E154) within"
P = LIST(0, 2, 2, 0, 1) &' LIST(0, 0, 2, 2, 1)
VORCURVE(P*1E307) ROW LIST(2, 3, 5, 6, 8, 9, 11, 12)
VORCELLS(P*1E307) ROW LIST(22, 23, 24, 25)
VORTABLE(P*1E154) &' VORTABLE(P*1E307)
