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
"paired samples of different sizes are refused"
WIL2T(Y1, LIST(1, 2))
