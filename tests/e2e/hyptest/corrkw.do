"correlation and Kruskal-Wallis tests, with explanations"
"speed and stopping distance of 50 cars (R: cars; cor.test r = 0.8069, t = 9.464)"
S = LIST(4, 4, 7, 7, 8, 9, 10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18, 18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25)
D = LIST(2, 10, 4, 22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28, 26, 34, 34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42, 56, 76, 84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85)
PEART(S, D)
"Kendall's S = 794, tau-a = S/1225 (R's tau-b is 0.669)"
KEN1T(S, D)
"Fisher's z of two coefficients"
CORR2T(0.6, 0.3, 50, 100)
"Kendall's tau of a 2-by-2 table"
KEN2T(SHAPE(2, 2, LIST(32, 11, 53, 50)))
"job satisfaction by income (R: fisher.test's Job): the variance of untied data, two-sided .0279 where R's tau-b test gives .0860"
KEN2T(SHAPE(4, 4, LIST(1, 3, 10, 6, 2, 3, 10, 7, 1, 6, 14, 12, 0, 1, 9, 11)))
"perfect negative correlation: t is MAXNEG, no division by zero"
STATPSW = 0
PEART(LIST(1, 2, 3), LIST(6, 4, 2))
STATPSW = 1
"ozone by month (R: airquality; kruskal.test 29.267, p = 6.9E-6): missing days absent (-1)"
Z = SHAPE(31, 5, LIST(41, 29, 135, 39, 96, 36, 71, 49, 9, 78, 12, 39, 32, 16, 73, 18, 23, 64, 78, 91, 28, 21, 40, 35, 47, 23, 37, 77, 66, 32, 19, 20, 97, 122, 20, 8, 12, 97, 89, 23, 7, 13, 85, 110, 21, 16, -1, 10, 44, 24, 11, -1, 27, 28, 44, 14, -1, 7, 65, 21, 18, -1, 48, 22, 28, 14, -1, 35, 59, 9, 34, -1, 61, 23, 13, 6, -1, 79, 31, 46, 30, -1, 63, 44, 18, 11, -1, 16, 21, 13, 1, -1, 80, 9, 24, 11, -1, 108, 45, 16, 4, -1, 20, 168, 13, 32, -1, 52, 73, 23, 23, -1, 82, 76, 36, 45, -1, 50, 118, 7, 115, -1, 64, 84, 14, 37, -1, 59, 85, 30, -1, -1, -1, -1, 14, -1, -1, -1, -1, 18, -1, -1, -1, -1, 20, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1))
KWTEST(Z, -1)
"one group is refused"
KWTEST(LIST(1, 2, 3))
