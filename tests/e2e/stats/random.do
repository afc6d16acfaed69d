"random variates: a positive seed repeats a draw, 0 draws on"
A = NORMRAN(17)
B = NORMRAN(0)
NORMRAN(17) - A
NORMRAN(0) - B
IRAN(5, 2.5, 3.5)
IRAN(5, 3.2, 3.9)
POISRAN(5, 0)
BINRAN(5, 1, 7)
GEOMRAN(5, 1)
"the default fraction, one trial"
BINRAN(5) <= 1
"a sample: its mean and variance near the law's"
Z = 0 * (1:20000)
GAMRAN(4) > 0
FUNCTION F(X) = GAMRAN(X, 2.5)
G = F ON Z
ABS(MEAN(G) - 2.5) < 0.05
ABS(VARIANCE(G) - 2.5) < 0.15
FUNCTION H(X) = BETARAN(X, 0.5, 0.5)
S = H ON Z
ABS(VARIANCE(S) - 0.125) < 0.005
"ON draws a block at a time the draws of one point at a time (a function of a draw takes them one by one)"
FUNCTION N(S) = NORMRAN(S) + 0
Z = 0 * (1:3000)
A = NORMRAN(-1)
Q = NORMRAN ON Z
A = NORMRAN(-1)
R = N ON Z
(Q - R)' * (Q - R)
"a seed at every point"
Q = NORMRAN ON (1:3000)
R = N ON (1:3000)
(Q - R)' * (Q - R)
"a refused point among them: its warning, and the others' draws"
FUNCTION N3(S, M, V) = NORMRAN(S, M, V) + 0
P = Z &' (Z + 1) &' (Z + 2)
P(1500, 3) = 0
A = NORMRAN(-1)
Q = NORMRAN ON P
A = NORMRAN(-1)
R = N3 ON P
(Q - R)' * (Q - R)
Q(1500)
"GAMRAN and BINRAN over points: their blocks draw as one by one"
FUNCTION GB(S, A) = GAMRAN(S, A) + 0
P2 = Z &' (Z + 2.5)
A = NORMRAN(-1)
Q = GAMRAN ON P2
A = NORMRAN(-1)
R = GB ON P2
(Q - R)' * (Q - R)
FUNCTION BB(S, P, N) = BINRAN(S, P, N) + 0
P3 = (1:3000) &' (Z + 0.3) &' (Z + 10)
Q = BINRAN ON P3
R = BB ON P3
(Q - R)' * (Q - R)
"out of range: a warning and 0, or an error"
NORMRAN(1, 0, -1)
GAMRAN(1, -0.5)
CHISQRAN(1)
