STATPSW = 0
"Kaplan-Meier: failures at 1 and 3, censorings at 2 and 4: rows (time, S, V)"
A = SHAPE(4, 2, LIST(1, 1, 2, 0, 3, 1, 4, 0))
KMCURVE(A)
"a censoring listed before a failure of its time is at risk then;"
"the last subject fails: S is 0 and V is carried"
KMCURVE(SHAPE(3, 2, LIST(2, 0, 2, 1, 3, 1)))
"two failures at one time among four: one row"
KMCURVE(SHAPE(4, 2, LIST(3, 0, 1, 1, 2, 0, 1, 1)))
"with a 90 % band: the lower and the upper limit in columns 4 and 5"
KMCURVE(A, 0.9)
"life table: intervals from 1 begin with a row at 0; everybody fails in the last"
L = SHAPE(3, 4, LIST(1, 100, 10, 4, 2, 86, 20, 6, 3, 60, 57, 6))
ACTCURVE(L, 0.95)
"intervals from 0: one row each"
ACTCURVE(SHAPE(2, 4, LIST(0, 100, 10, 4, 1, 86, 20, 6)))
"S against time: the first two columns"
T = KMCURVE(A, 0.9)
DRAW T COL 1:2
TYPE NROWS(T), NCOLS(T), NCOLS(ACTCURVE(L))
