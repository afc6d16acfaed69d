"Data shifted by 1E8 beside the same data near 0 (dyadic, so that the shifted data are the same numbers moved): each check prints 1 when the built-in's result is the same, or moves by the shift, to the rounding of the shifted values"
X = LIST(1, 2.5, 4, 7.25, 11, 3.5, 6, 9.75)
Y = LIST(2, 1, 5.5, 6, 13, 4.25, 8, 7)
XS = LIST(1, 2.5, 3.5, 4, 6, 7.25, 9.75, 11)
C = LIST(1, 1, 2, 1, 3, 2, 2, 3)
D = XS &' Y
DS = (XS + 1E8) &' Y
M0 = LIST(1E8, 1E8) &' LIST(0, 0)
"moving means, standardised columns, clusters"
Z = MMEAN(X + 1E8, 3) - 1E8 - MMEAN(X, 3); (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = ASCALE((X &' Y) + 1E8) - ASCALE(X &' Y); (MAXELEM(Z) < 1E-8 AND MINELEM(Z) > -1E-8)
K1 = KMEANS(X &' Y, 2); K2 = KMEANS((X &' Y) + 1E8, 2); (MAXELEM(K1 - K2) = 0 AND MINELEM(K1 - K2) = 0)
Z = CLUSTERR((X &' Y) + 1E8, C) - CLUSTERR(X &' Y, C); (MAXELEM(Z) < 1E-8 AND MINELEM(Z) > -1E-8)
Z = CLUSTERINFO((X &' Y) + 1E8, C) - CLUSTERINFO(X &' Y, C); Z = Z - 1E8*(Z > 1); (MAXELEM(Z) < 1E-8 AND MINELEM(Z) > -1E-8)
"curves through data whose abscissae lie near 1E8"
Z = SMOOTH(D + 1E8) - SMOOTH(D) - 1E8; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = SPLINE(DS, LIST(0.25, 0.5)) - SPLINE(D, LIST(0.25, 0.5)) - M0; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = SPLINE4(DS, LIST(0.25, 0.5)) - SPLINE4(D, LIST(0.25, 0.5)) - M0; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = SPLINEP((D &' XS) + 1E8, LIST(2.5, 3) + 1E8) - SPLINEP(D &' XS, LIST(2.5, 3)) - 1E8; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = INTERPOLATE(DS, LIST(3, 5) + 1E8) - INTERPOLATE(D, LIST(3, 5)) - M0; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = DINTERPOLATE(DS, LIST(3, 5) + 1E8) - DINTERPOLATE(D, LIST(3, 5)) - M0; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = IINTERPOLATE(DS, LIST(3, 5) + 1E8) - IINTERPOLATE(D, LIST(3, 5)) - M0; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
Z = SMOOTHSPLINE(DS, LIST(3, 5) + 1E8, 1) - SMOOTHSPLINE(D, LIST(3, 5), 1) - M0; (MAXELEM(Z) < 1E-7 AND MINELEM(Z) > -1E-7)
W1 = EWT(D); Z = EWT(XS &' (Y + 1E8)) - W1; (MAXELEM(Z) < 1E-6*MAXELEM(W1) AND MINELEM(Z) > -1E-6*MAXELEM(W1))
"triangles, hulls and cells of points near (1E8, 1E8)"
T1 = DELAUN(D); Z = DELAUN(D + 1E8) - T1; (MAXELEM(Z) = 0 AND MINELEM(Z) = 0)
Z = CHULL(D + 1E8) - CHULL(D) - 1E8; (MAXELEM(Z) = 0 AND MINELEM(Z) = 0)
Z = DCIRCLES(D + 1E8) - DCIRCLES(D); Z = Z - 1E8*(Z > 1); (MAXELEM(Z) < 1E-6 AND MINELEM(Z) > -1E-6)
Z = DELCURVE(D + 1E8) - DELCURVE(D); Z = Z - 1E8*(Z > 1); (MAXELEM(Z) = 0 AND MINELEM(Z) = 0)
Z = VORTABLE(D + 1E8, 20, 20) - VORTABLE(D, 20, 20); (MAXELEM(Z) < 1E-6 AND MINELEM(Z) > -1E-6)
Z = VORCURVE(D + 1E8, 20, 20) - VORCURVE(D, 20, 20); Z = Z - 1E8*(Z > 1); (MAXELEM(Z) < 1E-6 AND MINELEM(Z) > -1E-6)
Z = VORCELLS(D + 1E8, 20, 20) - VORCELLS(D, 20, 20); Z = Z - 1E8*(Z > 1); (MAXELEM(Z) < 1E-6 AND MINELEM(Z) > -1E-6)
