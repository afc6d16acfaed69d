"derivatives in the Jacobi parameter, EL2, LE2, at large shapes, of quotients near 1E-170, and of LOOKUP"
FUNCTION SN(U, M) = JACOBISN(U, M)
TYPE SN'M(1, 0.45), SN'M(1, 0), SN'M(1, 1)
TYPE SN'M
FUNCTION DC(U, M) = JACOBIDC(U, M)
TYPE DC'M(0.8, 0.3)
FUNCTION L(P, Q) = LE2(P, Q)
TYPE L'Q(0.8, 0.3), L'Q(0.8, 1)
"the Jacobi parameter near its ends, where the rule's old form cancelled (mpmath: -0.0042222919163690 at 1E-13 and 1E-15, -0.0041928809759005 at 1 - 1E-13; was 9 % off at 1E-13, of the wrong sign at 1E-15), and past a period (u = 9, m = 0.5: -0.54663018149192)"
FUNCTION J(M) = JACOBISN(0.3, M)
TYPE J'M(1E-13), J'M(1E-15), J'M(0.9999999999999), SN'M(9, 0.5)
"EL2 in m has no formula: a warning, and a difference stands for it, one-sided at the ends of its range 0 <= m < 1 (mpmath: 0.0040568591699 at 0, 0.0043840369260 at 1; were 145728 and -73918)"
FUNCTION E(Z, M) = EL2(Z, M, 1, 2)
TYPE E'M(0.8, 0.3)
TYPE E'M
FUNCTION E1(M) = EL2(0.3, M, 1, 1)
TYPE E1'M(0), E1'M(1)
"a FIT of JACOBISN(X, Q) moves from its start to the parameter of the data, 0.6"
FUNCTION F(X) = JACOBISN(X, Q)
M = LIST(0.5, 1, 1.5, 2, 2.5, 3) &' LIST(JACOBISN(0.5, 0.6), JACOBISN(1, 0.6), JACOBISN(1.5, 0.6), JACOBISN(2, 0.6), JACOBISN(2.5, 0.6), JACOBISN(3, 0.6))
Q = 0.2
LSQRPT = 0
SYMDSW = 1
FIT (Q), F TO M
TYPE Q, SOSQ
"MINIMIZE over the m of EL2 moves too"
FUNCTION G(P) = (EL2(1.5, P, 1, 1) - EL2(1.5, 0.4, 1, 1))^2
P = 0.1
REPTSW = 0
TYPE MINIMIZE(G, P), P
"distribution functions at large shapes: the densities"
FUNCTION CF(X) = CHISQF(X, 500)
TYPE CF'X(500), CHISQD(500, 500)
FUNCTION GF(A) = GAMMAF(140, A, 1)
TYPE GF'A(140)
FUNCTION BF(X) = BETAF(X, 600, 600)
TYPE BF'X(0.5), BETAD(0.5, 600, 600)
"quotients by values near 1E-170: no square of the denominator"
FUNCTION QS(X) = X/1E-170
FUNCTION QR(X) = 1/(1E-170*X)
TYPE QS'X(1), QR'X(1)
TYPE QR'X
"LOOKUP on a table over calendar years: the slope of the segment"
T = LIST(2000, 2001, 2002, 2003) &' LIST(0, 100, 150, 400)
FUNCTION LK(X) = LOOKUP(T, X)
TYPE LK'X(2000.5), LK'X(2002.5)
TYPE LK'X
"ATAN2 at coordinates near 1E-170 and 1E-200: the quotient by the sum of squares taken in scaled form (-1E169 and 5E199 were -MAXPOS and MAXPOS after Divide by Zero)"
FUNCTION AU(X) = ATAN2(1E-170, X)
FUNCTION AV(Y) = ATAN2(Y, 1E-200)
NFORMAT = "%.12g"
TYPE AU'X(3E-170), AV'Y(1E-200)
TYPE (ABS(AU'X(3E-170)/(-1E169) - 1) < 1E-15), (ABS(AV'Y(1E-200)/5E199 - 1) < 1E-15)
"and at 1E200, where the squares overflowed: 3E-201 (was 1.7E-108 after Overflow)"
FUNCTION AB(Y, X) = ATAN2(Y, X)
TYPE AB'Y(1E200, 3E200)
"ordinary points beside the closed forms v/(u^2 + v^2) and -u/(u^2 + v^2)"
TYPE AB'Y(2, 5), 5/29
TYPE AB'X(2, 5), -2/29
TYPE AB'X(-3, -4), 3/25
TYPE AB'Y(-1, 0.5), 0.5/1.25
FUNCTION AC(T) = ATAN2(SIN(T), COS(T))
TYPE AC'T(0.7), AC'T(2.5)
"the second derivative: (u^2 - v^2)/(u^2 + v^2)^2 by X and Y"
TYPE AB'X'Y(2, 5), (2^2 - 5^2)/29^2
NFORMAT = "-1 8 0 0 2 0"
"the ordinary form, with the square of 1E-170 kept as a product"
TYPE AU'X
