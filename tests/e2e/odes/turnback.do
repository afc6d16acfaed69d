"Output times that turn back: each leg is the run over its own times"
NFORMAT = "-1 16 0 0 2 0"
ERRFAC = 1E-7
INITIAL Y(0) = 1
FUNCTION Y'T(T) = -Y
A = INTEGRATE(Y'T, LIST(0, 2, 1))
B = INTEGRATE(Y'T, LIST(0, 2))
"the row for 2 is the straight run's, exp(-2) to 3e-8; the leg back ends at 1"
TYPE A[2, 2] - B[2, 2], A[2, 2], EXP(-2), A[3, 1], A[3, 2], EXP(-1)
C = INTEGRATE(Y'T, LIST(0, 1, 2, 1, 1.5))
TYPE C[2, 2] - INTEGRATE(Y'T, LIST(0, 1, 2))[2, 2], C[4, 2], C[5, 2], EXP(-1.5)
