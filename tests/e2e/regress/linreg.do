"LINREG prints its working; the table: b, its error, t and p"
Y = LIST(1, 3, 2, 5, 4, 6)
Z = SHAPE(6, 2, LIST(1, 2, 2, 1, 3, 3, 4, 2, 5, 4, 6, 5))
R = LINREG(Y, Z, SHAPE(2, 2, LIST(1, 0, 0, 1)))
TYPE R, COVP, RESID
"the product of the two variables as a third term; RESIDSW 0 leaves RESID"
RESIDSW = 0
RESID = 7
TYPE LINREG(Y, Z, SHAPE(2, 2, LIST(1, 1, 0, 1))), RESID
