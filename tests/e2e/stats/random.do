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
"out of range: a warning and 0, or an error"
NORMRAN(1, 0, -1)
GAMRAN(1, -0.5)
CHISQRAN(1)
