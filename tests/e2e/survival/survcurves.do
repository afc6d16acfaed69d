STATPSW = 0
"Kaplan-Meier: a failure at 1 and 3, censorings at 2 and 4, as step curves"
A = SHAPE(4, 2, LIST(1, 1, 2, 0, 3, 1, 4, 0))
KMCURVE(A)
"a censoring listed before a failure of its time is at risk then"
KMCURVE(SHAPE(3, 2, LIST(2, 0, 2, 1, 3, 1)))
"with a 90 % band: the curve, the lower and the upper limit"
KMCURVE(A, 0.9)
"life table: intervals from 1, with 100 entering the first"
L = SHAPE(3, 4, LIST(1, 100, 10, 4, 2, 86, 20, 6, 3, 60, 57, 6))
ACTCURVE(L)
"both draw at once"
DRAW KMCURVE(A, 0.9)
DRAW ACTCURVE(L)
TYPE NROWS(KMCURVE(A, 0.95)), NCOLS(ACTCURVE(L, 0.5))
