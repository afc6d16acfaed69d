"Transforms, convolutions, curves and trees of data scaled by 1E200 and 1E-170 beside the unscaled result: each check prints 1 when they agree (to 1E-14 of the values)"
V = LIST(1, 4, 2, 8, 5, 7, 3, 6)
W = LIST(2, 1, 3, 1)
XS = LIST(1, 2.5, 3.5, 4, 6, 7.25, 9.75, 11)
Y = LIST(2, 1, 5.5, 6, 13, 4.25, 8, 7)
D = XS &' Y
"the complex transform (its frequencies in column 1 keep no scale) and its inverse"
F = CDFT(V) COL LIST(2, 3)
Z = (CDFT(V*1E200) COL LIST(2, 3))/1E200 - F; Z2 = (CDFT(V*1E-170) COL LIST(2, 3))/1E-170 - F; (MAXELEM(Z) < 1E-14 AND MINELEM(Z) > -1E-14 AND MAXELEM(Z2) < 1E-14 AND MINELEM(Z2) > -1E-14)
Z = (IDFT(CDFT(V*1E200)) COL LIST(2))/1E200 - V; Z2 = (IDFT(CDFT(V*1E-170)) COL LIST(2))/1E-170 - V; (MAXELEM(Z) < 1E-13 AND MINELEM(Z) > -1E-13 AND MAXELEM(Z2) < 1E-13 AND MINELEM(Z2) > -1E-13)
"the circular convolution of a large and a small series, and of two small ones (1E-150 each)"
C0 = CONVOLVE(V, W)
Z = CONVOLVE(V*1E200, W*1E-170)/1E30 - C0; Z2 = CONVOLVE(V*1E-150, W*1E-150)/1E-300 - C0; (MAXELEM(Z) < 1E-13 AND MINELEM(Z) > -1E-13 AND MAXELEM(Z2) < 1E-13 AND MINELEM(Z2) > -1E-13)
"a spline through scaled points"
S = SPLINE4(D, LIST(0.25, 0.5)); Z = SPLINE4(D*1E200, LIST(0.25, 0.5))/1E200 - S; Z2 = SPLINE4(D*1E-170, LIST(0.25, 0.5))/1E-170 - S; (MAXELEM(Z) < 1E-13 AND MINELEM(Z) > -1E-13 AND MAXELEM(Z2) < 1E-13 AND MINELEM(Z2) > -1E-13)
"trees of scaled distances: the same links at heights scaled with them"
DD = DISTS(D)
T1 = SINGLELINK(DD); Z = SINGLELINK(DD*1E200); (MAXELEM((Z - T1) COL LIST(1, 2)) = 0 AND MINELEM((Z - T1) COL LIST(1, 2)) = 0 AND MAXELEM((Z COL LIST(3))/1E200 - (T1 COL LIST(3))) < 1E-14 AND MINELEM((Z COL LIST(3))/1E200 - (T1 COL LIST(3))) > -1E-14)
T1 = COMPLETELINK(DD); Z = COMPLETELINK(DD*1E-170); (MAXELEM((Z - T1) COL LIST(1, 2)) = 0 AND MINELEM((Z - T1) COL LIST(1, 2)) = 0 AND MAXELEM((Z COL LIST(3))/1E-170 - (T1 COL LIST(3))) < 1E-14 AND MINELEM((Z COL LIST(3))/1E-170 - (T1 COL LIST(3))) > -1E-14)
T1 = AVERAGELINK(DD); Z = AVERAGELINK(DD*1E200); (MAXELEM((Z - T1) COL LIST(1, 2)) = 0 AND MINELEM((Z - T1) COL LIST(1, 2)) = 0 AND MAXELEM((Z COL LIST(3))/1E200 - (T1 COL LIST(3))) < 1E-14 AND MINELEM((Z COL LIST(3))/1E200 - (T1 COL LIST(3))) > -1E-14)
M1 = MST(DD); Z = MST(DD*1E200); (MAXELEM((Z - M1) COL LIST(1, 2)) = 0 AND MINELEM((Z - M1) COL LIST(1, 2)) = 0 AND MAXELEM((Z COL LIST(3))/1E200 - (M1 COL LIST(3))) < 1E-14 AND MINELEM((Z COL LIST(3))/1E200 - (M1 COL LIST(3))) > -1E-14)
I1 = INCON(AVERAGELINK(DD)); Z = INCON(AVERAGELINK(DD*1E200)); (MAXELEM((Z COL LIST(1))/1E200 - (I1 COL LIST(1))) < 1E-14 AND MINELEM((Z COL LIST(1))/1E200 - (I1 COL LIST(1))) > -1E-14 AND MAXELEM((Z - I1) COL LIST(3, 4)) = 0 AND MINELEM((Z - I1) COL LIST(3, 4)) = 0)
"the clusters cut from a tree of scaled distances, and its dendrogram in the unit square, are those of the unscaled tree"
L = AVERAGELINK(DD); L2 = AVERAGELINK(DD*1E200); L3 = AVERAGELINK(DD*1E-170)
K1 = TREECLUSTER(L, INCON(L), 0.5); K2 = TREECLUSTER(L2, INCON(L2), 0.5); K3 = TREECLUSTER(L3, INCON(L3), 0.5); (MAXELEM(K1 - K2) = 0 AND MINELEM(K1 - K2) = 0 AND MAXELEM(K1 - K3) = 0 AND MINELEM(K1 - K3) = 0)
E1 = DENCURVE(L); Z = DENCURVE(L2) - E1; Z2 = DENCURVE(L3) - E1; (MAXELEM(Z) < 1E-14 AND MINELEM(Z) > -1E-14 AND MAXELEM(Z2) < 1E-14 AND MINELEM(Z2) > -1E-14)
