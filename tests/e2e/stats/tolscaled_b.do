"Regressions beside data scaled by 1E-8 and 1E8: each row 1 where the scaled answer agrees with the unscaled one to the fit's own tolerance"
"LINREG of y = (2.1, 3.9, 6.2, 7.8, 10.1, 12.2) on x = 1..6: intercept -.02 and slope 2.02 with errors .16653328 and .0427618, t -.12009612 and 47.238425; y times 1E-8 scales the estimates and their errors, not t or p (its report prints 6 decimals: the values of y times 1E-8 show as 0)"
X = LIST(1, 2, 3, 4, 5, 6)
Y = LIST(2.1, 3.9, 6.2, 7.8, 10.1, 12.2)
A = LINREG(Y, X, LIST(1))
A
B = LINREG(Y*1E-8, X, LIST(1))
(ABS(B(1, 1)/A(1, 1)/1E-8 - 1) < 1E-9 AND ABS(B(2, 1)/A(2, 1)/1E-8 - 1) < 1E-12 AND ABS(B(2, 2)/A(2, 2)/1E-8 - 1) < 1E-12 AND ABS(B(2, 3)/A(2, 3) - 1) < 1E-12)
"MLOGREG of 3 categories CV on XV: slopes -.38333064 and -.18635383 (rows 1 and 3), intercepts 2.2198412 and 1.2494085; x times 1E-8 and 1E8 divides the slopes by the scale, the intercepts stay"
XV = LIST(1, 2.5, 4, 7.25, 11, 3.5, 6, 9.75, 2, 8, 5, 10)
CV = LIST(1, 2, 1, 3, 3, 1, 2, 2, 3, 1, 2, 3)
M = MLOGREG(XV &' CV, 3, LIST(1, 2))
TYPE M(1, 1), M(2, 1), M(3, 1), M(4, 1)
M8 = MLOGREG((XV*1E-8) &' CV, 3, LIST(1, 2))
(ABS(M8(1, 1)*1E-8/M(1, 1) - 1) < 1E-7 AND ABS(M8(3, 1)*1E-8/M(3, 1) - 1) < 1E-7 AND ABS(M8(2, 1)/M(2, 1) - 1) < 1E-7 AND ABS(M8(4, 1)/M(4, 1) - 1) < 1E-7)
M8 = MLOGREG((XV*1E8) &' CV, 3, LIST(1, 2))
(ABS(M8(1, 1)*1E8/M(1, 1) - 1) < 1E-7 AND ABS(M8(3, 1)*1E8/M(3, 1) - 1) < 1E-7 AND ABS(M8(2, 1)/M(2, 1) - 1) < 1E-7 AND ABS(M8(4, 1)/M(4, 1) - 1) < 1E-7)
"CORLREG of counts (10, 30) at x = 0 and (30, 10) at x = 1: threshold -LOG(3) = -1.0986123, slope -2 LOG(3) = -2.1972246; x times 1E-8 and 1E8 divides the slope by the scale"
T = CORLREG(LIST(0, 1) &' LIST(10, 30) &' LIST(30, 10), 2)
TYPE T(1, 1), T(2, 1)
T8 = CORLREG(LIST(0, 1E-8) &' LIST(10, 30) &' LIST(30, 10), 2)
(ABS(T8(2, 1)*1E-8/T(2, 1) - 1) < 1E-7 AND ABS(T8(1, 1)/T(1, 1) - 1) < 1E-7)
T8 = CORLREG(LIST(0, 1E8) &' LIST(10, 30) &' LIST(30, 10), 2)
(ABS(T8(2, 1)*1E8/T(2, 1) - 1) < 1E-7 AND ABS(T8(1, 1)/T(1, 1) - 1) < 1E-7)
