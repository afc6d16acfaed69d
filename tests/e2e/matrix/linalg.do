"linear algebra from the language"
A = (LIST(4, 1))' & (LIST(2, 3))'
TYPE DET(A), RANK(A), COND(A), MNORM(A), MNORM(A, 1), MRHO(A)
INV(A)
A^-1
A^-2
LINEQ(A, LIST(1, 2))
EIGEN(A)
SVD(A)
QRFAC(A)
DFT(LIST(1, 0, 0, 0))
DECONV(LIST(1, 0.5, 0), LIST(1, 2.5, 4))
M = (1:3)' & (4:6)'
M^-1
INV(M)
