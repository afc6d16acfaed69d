"rank tests, with explanations"
"Anscombe's y1 and y3 (R: anscombe), paired: wilcox.test exact p = 0.5771"
Y1 = LIST(8.04, 6.95, 7.58, 8.81, 8.33, 9.96, 7.24, 4.26, 10.84, 4.82, 5.68)
Y3 = LIST(7.46, 6.77, 12.74, 7.11, 7.81, 8.84, 6.08, 5.39, 8.15, 6.42, 5.73)
WIL2T(Y1, Y3)
"one sample against a median: the zero difference is dropped, the tie at |2| shares rank 1.5"
WIL1T(LIST(2, -2, 5, 0))
"rank sums: 6 and 7 values of them (R: W = 27, exact p = 0.4452)"
MWT(LIST(8.04, 6.95, 7.58, 8.81, 8.33, 9.96), LIST(7.46, 6.77, 12.74, 7.11, 7.81, 8.84, 6.08))
"the two largest values in the smaller sample: two-sided 2/21, not 0"
STATPSW = 0
MWT(LIST(1, 2, 3, 4, 5), LIST(10, 11))
STATPSW = 1
"Spearman's rank correlation of speed and distance of 50 cars (R: rho = 0.8304)"
S = LIST(4, 4, 7, 7, 8, 9, 10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18, 18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25)
D = LIST(2, 10, 4, 22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28, 26, 34, 34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42, 56, 76, 84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85)
SPEART(S, D)
"tied samples below 16 values: the exact tails given the mean ranks, each holding the observed value"
"insect counts after sprays C and A (R: InsectSprays, six plots each): W = 21.5 is the least sum, 2 of 924 subsets"
MWT(LIST(0, 1, 7, 2, 3, 1), LIST(10, 7, 20, 14, 14, 12))
STATPSW = 0
"two-sided 4/35"
MWT(LIST(1, 1, 2), LIST(2, 3, 3, 3))
"mpg and gears of the first 10 cars (R: mtcars): P(R' >= R) = 6/210"
SPEART(LIST(21, 21, 22.8, 21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2), LIST(4, 4, 4, 3, 3, 3, 3, 4, 4, 4))
"15 pairs of warp breaks, wool A against B (R: warpbreaks rows 1-15 and 28-42): 32768 sign patterns"
WIL2T(LIST(26, 30, 54, 25, 70, 52, 51, 26, 67, 18, 21, 29, 17, 12, 18), LIST(27, 14, 29, 19, 29, 31, 41, 20, 44, 42, 26, 19, 16, 39, 28))
"from 16 pairs the normal approximation, no continuity correction (R: ToothGrowth OJ against VC; wilcox.test correct = FALSE p = 0.004168)"
OJ = LIST(15.2, 21.5, 17.6, 9.7, 14.5, 10, 8.2, 9.4, 16.5, 9.7, 19.7, 23.3, 23.6, 26.4, 20, 25.2, 25.8, 21.2, 14.5, 27.3, 25.5, 26.4, 22.4, 24.5, 24.8, 30.9, 26.4, 27.3, 29.4, 23)
VC = LIST(4.2, 11.5, 7.3, 5.8, 6.4, 10, 11.2, 11.2, 5.2, 7, 16.5, 16.5, 15.2, 17.3, 22.5, 17.3, 13.6, 14.5, 18.8, 15.5, 23.6, 18.5, 33.9, 25.5, 26.4, 32.5, 26.7, 21.5, 23.3, 29.5)
WIL2T(OJ, VC)
STATPSW = 1
"paired samples of different sizes are refused"
WIL2T(Y1, LIST(1, 2))
