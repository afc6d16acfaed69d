"CNTAB1: a row or a column of absent cells is no category"
"the 2 by 3 table alone"
T = SHAPE(2, 3, LIST(10, 20, 30, 15, 10, 25))
STATPSW = 0
TYPE CNTAB1(T)
"with a row of absent cells: the same X2, U, 2 d.f. and V"
TYPE CNTAB1(SHAPE(3, 3, LIST(10, 20, 30, 15, 10, 25, -1, -1, -1)), -1)
"the transposed table with a column of absent cells"
TYPE CNTAB1(SHAPE(3, 3, LIST(10, 15, -1, 20, 10, -1, 30, 25, -1)), -1)
"one absent cell still costs a degree of freedom: 1 d.f."
TYPE CNTAB1(SHAPE(2, 3, LIST(10, 20, 30, 15, 10, -1)), -1)
