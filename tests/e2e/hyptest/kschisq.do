"Kolmogorov-Smirnov and chi-square tests, with explanations"
"two samples with values tied across them (R: mtcars mpg by am, ks.test D = 0.6356, p = 0.00391)"
A = LIST(21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2, 17.8, 16.4, 17.3, 15.2, 10.4, 10.4, 14.7, 21.5, 15.5, 15.2, 13.3, 19.2)
B = LIST(21, 21, 22.8, 32.4, 30.4, 33.9, 27.3, 26, 30.4, 15.8, 19.7, 15, 21.4)
KS2T(A, B)
"identical samples: D = 0 and P(K > 0) = 1"
STATPSW = 0
KS2T(LIST(3, 1, 2, 2), LIST(2, 1, 3, 2))
STATPSW = 1
"a sample against a named distribution function"
FUNCTION F(X) = X/4
KS1T(LIST(4, 2, 3, 1), F)
"an empirical distribution function against it, and two of them"
M = (LIST(1, 2, 3, 4)' & LIST(0.25, 0.5, 0.75, 1)')'
KSF1T(M, F)
KSF2T(M, (LIST(2, 3, 4, 5)' & LIST(0.25, 0.5, 0.75, 1)')')
"hair colours of 592 students (R: HairEyeColor) against equal shares, no correction (R: X2 = 182.527)"
H = LIST(108, 286, 71, 127)
E = SHAPE(4, 1, LIST(148))
CHISQ1T(H, E, 1, E, 0)
"with the continuity correction, and the expected values the mean by default"
STATPSW = 0
CHISQ1T(H)
STATPSW = 1
"a histogram against the uniform distribution over its edges: counts in proportion give X2 = 0"
CHISQFT((LIST(0, 1, 2, 4)' & LIST(10, 10, 20, 0)')')
"hair colours of men against women (unequal totals)"
CHISQ2T(LIST(56, 143, 34, 46), LIST(52, 143, 37, 81))
"hair by eye colour"
CNTAB1(SHAPE(4, 4, LIST(68, 20, 15, 5, 119, 84, 54, 29, 26, 17, 14, 14, 7, 94, 10, 16)))
"a negative count is refused"
CHISQ2T(LIST(1, -2), LIST(1, 2))
