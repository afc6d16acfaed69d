"y' = y^2 from 1 has a singularity at 1: the failure policies of DISASTERSW"
INITIAL Y(0) = 1
FUNCTION Y'T(T) = Y^2
"2: stop at the sixth failure"
DISASTERSW = 2
INTEGRATE(Y'T, LIST(0, 0.5, 2))
"0: raise ERRFAC tenfold per failure, stop above 1.2"
DISASTERSW = 0
R = INTEGRATE(Y'T, LIST(0, 0.5, 2))
"-1: raise ERRFAC silently, then as 0"
DISASTERSW = -1
R = INTEGRATE(Y'T, LIST(0, 0.5, 2))
"5: skip ahead silently (the skips grow, so the run ends)"
DISASTERSW = 5
R = INTEGRATE(Y'T, LIST(0, 0.5, 2))
R(2, 1)
"an error inside a derivative function abandons the run"
DISASTERSW = 0
FUNCTION Y'T(T) = IF T > 0.5 THEN NOSUCH(T) ELSE -Y
R = INTEGRATE(Y'T, 1)
