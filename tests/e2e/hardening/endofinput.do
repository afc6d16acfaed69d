"Data typed for READ end with the input, as at Control-Z: the rows typed are the matrix"
X = READ("CON", 3, 2)
TYPE X
"KREAD at the end of input: an error naming the numbers it got, and the run fails"
Y = KREAD(3, 1)
TYPE "not reached"
