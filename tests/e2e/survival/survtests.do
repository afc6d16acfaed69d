"The survival tests with their explanations (STATPSW is 1 at start-up)"
"two tables of two groups: one failure among 5 and 5, then 2 and 1 among 4 and 4"
T = SHAPE(4, 2, LIST(1, 0, 4, 5, 2, 1, 2, 3))
MHT(T, 0)
MHT(T, 0.5, 1)
"three groups, Gehan weights (the default); the correction is refused"
MHT(SHAPE(4, 3, LIST(1, 0, 2, 4, 5, 3, 0, 1, 1, 3, 3, 1)), 1, 1)
"two samples of (time, event) rows, and the same subjects in groups"
A = SHAPE(4, 2, LIST(1, 1, 2, 1, 3, 0, 4, 1))
B = SHAPE(4, 2, LIST(1.5, 1, 2, 0, 5, 1, 6, 1))
STEST(A, B)
M = (A &' LIST(1, 1, 1, 1)) & (B &' LIST(2, 2, 2, 2))
SURVT(M)
STATPSW = 0
"Tarone-Ware and a weight of 2 give other values of C; without explanations"
TYPE STEST(A, B, 0.5), SURVT(M, 2)
STATPSW = 1
"Thomas's exact test of two tables"
THOMAST(SHAPE(2, 4, LIST(3, 1, 1, 3, 2, 0, 1, 2)))
