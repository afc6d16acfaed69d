"READ keeps its values and says where the file and the shape asked for part"
"lines of 5 numbers read as 4 columns: the rows mix the lines, 3 left over"
B = READ("five.dat", 3, 4)
TYPE B
"a short last line: the last row is filled with 0"
C = READ("ragged.dat", 3, 2)
TYPE C
"a line of words amid the data is skipped like words among numbers"
D = READ("wordrow.dat", 4, 3)
TYPE D
"an open quote swallows the rest of the file"
E = READ("quote.dat", 3, 3)
TYPE E
"the default shape, one column of 1000 rows, leaves the rest in the file"
A = READ("quakes.dat")
TYPE NROWS(A), NCOLS(A), A[1000]
"a file that fits its shape, a heading and a footer of words: no warning"
F = READ("fits.dat", 2, 3)
G = READ("footer.dat", 10, 3)
TYPE G
"marks of missing values are words: the rows move, as the warning says"
W = READ("marks.dat", 6, 3)
TYPE W
R = READON("marks.dat", 2, 3)
TYPE R
R = READON("marks.dat", 2, 3)
TYPE R
"a word is quoted where it is named"
X = READ("first.dat", 2, 3)
"READON leaves the numbers for its next call without a word; a line of another count is told"
R = READON("five.dat", 1, 5)
R = READON("five.dat", 1, 4)
TYPE R
R = READON("five.dat", -1)
"a line of words right after where READON stopped is among its numbers"
R = READON("wordrow.dat", 1, 3)
R = READON("wordrow.dat", 1, 3)
TYPE R
R = READON("wordrow.dat", -1)
