"what READ and READON make of text written by other programs, and what their warnings say"
"a heading of names with digits (R's write.table without quotes): the digits became a first row"
H = READ("header.dat", 10, 2)
TYPE H
"a heading of plain words is skipped without a word"
N = READ("named.dat", 10, 2)
TYPE N
"Fortran's exponent letter D: the exponent became a number of its own"
F = READ("fortran.dat", 10, 2)
TYPE F
"UTF-16 text: each digit read as a number of its own"
U = READ("utf16.dat", 10, 2)
TYPE U
"the byte-order mark of UTF-8 is no text"
B = READ("bom.dat", 10, 2)
TYPE B
"a number beyond the doubles: the report names the built-in and the line"
R = READON("huge.dat", 2, 2)
R = READON("huge.dat", 1, 2)
TYPE R
X = READ("huge.dat", 3, 2)
"a number left in the file is counted, not reported"
X = READ("huge.dat", 2, 2)
"lone carriage returns end lines, as line feeds do; a comment ends at one"
M = READ("mac.dat", 3, 3)
TYPE M
R = READON("mac.dat", 1, 3)
R = READON("mac.dat", 1, 3)
TYPE R
R = READON("mac.dat", -1)
"the line of a word is counted across lone carriage returns"
W = READ("macwords.dat", 3, 2)
