"INTEGRATE started far from time 0 gives what a start near 0 gives:"
"U' = -U over 5 time units is e^-5 = 0.0067379470, W' = -W/100 over 100 is e^-1 = 0.36787944"
FUNCTION U'T(T) = -U
INITIAL U(0) = 1
Z = INTEGRATE(U'T, LIST(0, 5)); TYPE Z(2, 2)
INITIAL U(1E12) = 1
Z = INTEGRATE(U'T, LIST(1E12, 1E12 + 5)); TYPE Z(2, 2)
"within the tolerance's 1E-3 of e^-5"
ABS(Z(2, 2)/EXP(-5) - 1) < 1E-3
INITIAL U(1E14) = 1
Z = INTEGRATE(U'T, LIST(1E14, 1E14 + 5)); TYPE Z(2, 2)
ABS(Z(2, 2)/EXP(-5) - 1) < 1E-3
"and backwards, towards 1E14 - 5"
INITIAL U(1E14) = 1
Z = INTEGRATE(U'T, LIST(1E14, 1E14 - 5)); TYPE Z(2, 2)
ABS(Z(2, 2)/EXP(5) - 1) < 1E-3
FUNCTION W'T(T) = -W/100
INITIAL W(1E14) = 1
Z = INTEGRATE(W'T, LIST(1E14, 1E14 + 50, 1E14 + 100)); TYPE Z(3, 2)
ABS(Z(3, 2)/EXP(-1) - 1) < 1E-3
