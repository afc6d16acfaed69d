"A fit that says CONVERGED where a parameter ran off beyond 1E30, has the error"
"MAXPOS or the model overflowed at the best point is followed by a warning that"
"names it. NIST's BoxBOD from its first certified start: B2 runs off to 1.9E36"
"(certified: B1 = 213.80940889, B2 = 0.54723748542, sum 1168.0088766)"
DX = LIST(1, 2, 3, 5, 7, 10)
DY = LIST(109, 149, 149, 191, 213, 224)
M = DX &' DY
B1 = 1
B2 = 1
FUNCTION F(X) = B1*(1 - EXP(-B2*X))
FIT (B1, B2), F TO M
"the parameters as a matrix (numeric partials): P[2] stops at 85.3, where EXP(-P[2]*X)"
"is 0 at every point and no partial tells it, and the element is named"
P = LIST(1, 1)
FUNCTION FP(X) = P[1]*(1 - EXP(-P[2]*X))
MATHEX = 0
FIT (P), FP TO M
"stopped by MAXITER the report says NOT CONVERGED, and nothing more is said"
MAXITER = 2
B1 = 1
B2 = 1
FIT (B1, B2), F TO M
"from the second start the certified fit, and no warning"
MAXITER = 50
B1 = 100
B2 = 0.75
FIT (B1, B2), F TO M
"WARNSW 0 silences the warning as any other"
WARNSW = 0
B1 = 1
B2 = 1
FIT (B1, B2), F TO M
