"a row far wider than the file: the zeros after its numbers are the record's own"
X = READ("three.dat", 1, 1E8)
NCOLS(X)
X(1, 1) + X(1, 2) + X(1, 3)
X(1, 100000000)
DELETE X
"READON of no rows: its columns are checked too"
Y = READON("three.dat", 0, 4)
Y = READON("three.dat", 0, 3E9)
