"MINIMIZE, MAXIMIZE and NMSIMPLEX of a function scaled by 1E-200 and 1E200"
"beside the unscaled one: the same minimiser, its value scaled alike"
"F = C ((A-1)^2 + 3 (B-2)^2 + (A-1)^4): minimum 0 at (1, 2) for any C > 0"
"(were: C = 1E-200 converged at (0.053, 0.33); C = 1E200 overflowed the function)"
REPTSW = 512
FUNCTION F(A, B) = C*((A-1)^2 + 3*(B-2)^2 + (A-1)^4)
C = 1
A = 0
B = 0
MINIMIZE(F, A, B)
TYPE A, B
C = 1E-200
A = 0
B = 0
MINIMIZE(F, A, B)
TYPE A, B
C = 1E200
A = 0
B = 0
MINIMIZE(F, A, B)
TYPE A, B
"MAXIMIZE of -F: maximum 0 at (1, 2), at C = 1E-200 and 1E200"
FUNCTION G(A, B) = -F(A, B)
C = 1E-200
A = 0
B = 0
MAXIMIZE(G, A, B)
TYPE A, B
C = 1E200
A = 0
B = 0
MAXIMIZE(G, A, B)
TYPE A, B
"NMSIMPLEX of 1 + (A-1)^2 + 3 (B-2)^2 times C from (0.3, 0.2): minimum C at (1, 2);"
"the lowest vertex value over C is 1 within TOLSOS (were: C = 1E200 at values of"
"1E200 spread 0 by the overflowed sum). TOLSOS is taken in the objective's own"
"units: at C = 1E-200 every value lies within TOLSOS 1E-14 of 0 and the search"
"stops at once, as on a minimum of 0; TOLSOS scaled with C (1E-214) finds it"
TOLSOS = 1E-14
MAXITER = 1000
FUNCTION H(A, B) = C*(1 + (A-1)^2 + 3*(B-2)^2)
C = 1
V = NMSIMPLEX(H, LIST(0.3, 0.2))
TYPE ABS(MINELEM(V)/C - 1) < 1E-13
C = 1E-200
V = NMSIMPLEX(H, LIST(0.3, 0.2))
TYPE MINELEM(V)/C
TOLSOS = 1E-214
V = NMSIMPLEX(H, LIST(0.3, 0.2))
TYPE ABS(MINELEM(V)/C - 1) < 1E-13
TOLSOS = 1E-14
C = 1E200
V = NMSIMPLEX(H, LIST(0.3, 0.2))
TYPE ABS(MINELEM(V)/C - 1) < 1E-13
"and a minimum 0, 1E-200 (A-1)^2 + 3E-200 (B-2)^2, found at (1, 2) as unscaled"
"under TOLSOS 1E-214: the lowest value over C below 1E-13"
FUNCTION K(A, B) = C*((A-1)^2 + 3*(B-2)^2)
C = 1
V = NMSIMPLEX(K, LIST(0.3, 0.2))
TYPE MINELEM(V)/C < 1E-13
C = 1E-200
TOLSOS = 1E-214
V = NMSIMPLEX(K, LIST(0.3, 0.2))
TYPE MINELEM(V)/C < 1E-13
