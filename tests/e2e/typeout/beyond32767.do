"Counts past 32767 in curves, and columns past 32767 in COMPRESS, SELECT, RDUP and SORT"
Y = LIST(1:40000)
DRAW C1 = Y LABEL Y
TYPE C1
Y = LIST(1:70000)
DRAW C2 = Y
TYPE C2
"A 2 by 40000 matrix whose columns 32767 and 40000 differ: the choice of column shows"
M = SHAPE(2, 40000, LIST(1:80000))
M(1, 32767)
M(1, 40000)
S = COMPRESS(M, 40000, 40000); S(1, 40000)
S = SELECT(M, 40000, 80000); S(1, 40000)
S = SORT(M, 40000, -1); S(1, 40000)
"Rows 1 and 2 agree in column 40000 only: RDUP by it averages them into one row, (1 + 40001)/2, and row 3 follows"
N = SHAPE(3, 40000, LIST(1:120000))
N(2, 40000) = N(1, 40000)
R = RDUP(N, -1, 40000); R(1, 1)
R(2, 1)
