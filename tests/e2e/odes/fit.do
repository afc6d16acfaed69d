"FIT of an ODE model: Y' = -K Y, Y(0) = 2, data from K = 0.7"
K = 0.4
INITIAL Y(0) = 2
FUNCTION Y'T(T) = -K*Y
FUNCTION E(T) = 2*EXP(-0.7*T)
M = POINTS(E, 0:4:!9)
FIT (K), Y TO M
"a function of the state beside the state's derivative"
FUNCTION G(T) = 3*Y
FUNCTION E3(T) = 6*EXP(-0.7*T)
FUNCTION E1(T) = -1.4*EXP(-0.7*T)
M3 = POINTS(E3, 0:4:!5)
M1 = POINTS(E1, LIST(3, 1, 2))
K = 0.4
LSQRPT = 0
FIT (K), G TO M3, (Y'T) TO M1
K
TYPE NROWS(RESID), MAXELEM(RESID) < 1E-5, MINELEM(RESID) > -1E-5
"the derivative's name needs no brackets before TO"
K = 0.4
W1 = LIST(1, 1, 1)
FIT (K), G TO M3, Y'T TO M1 WEIGHT W1
K
TYPE NROWS(RESID), MAXELEM(RESID) < 1E-5, MINELEM(RESID) > -1E-5
