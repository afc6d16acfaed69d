"the bound variable of SUM, PRODUCT, EVAL, ROOT and INTEGRAL keeps its number in its own bounds and in EVAL's value (each was read as 0: the true values in the strings)"
K = 5
"SUM(K, 1, K, 1) with K = 5: 5 (was 0)"
FUNCTION KK(A) = SUM(K, 1, K, 1)
KK(0)
"PRODUCT(K, 1, K, K): 5! = 120 (was 1)"
FUNCTION PK(A) = PRODUCT(K, 1, K, K)
PK(0)
"INTEGRAL(K, 0, K, 1): 5 (was 0)"
FUNCTION IK(A) = INTEGRAL(K, 0, K, 1)
IK(0)
X = 10
"EVAL(X, X + 1, X*2) with X = 10: 22 (was 2)"
FUNCTION EV(A) = EVAL(X, X + 1, X*2)
EV(0)
"ROOT(X, 0, X, X*X - 2) with X = 10: SQRT(2) (was no root found between 0 and 0)"
FUNCTION RT(A) = ROOT(X, 0, X, X*X - 2)
RT(0)
"an inner operator over the same name sees the outer one's value: 1 + 3 + 6 = 10, 3 + 2 + 1 = 6, 1 + 2 + 6 = 9 (were 0, 12 and 3)"
FUNCTION NS(A) = SUM(K, 1, 3, SUM(K, 1, K, K))
NS(0)
FUNCTION S6(A) = SUM(K, 1, 3, SUM(K, K, 3, 1))
S6(0)
FUNCTION SP(A) = SUM(K, 1, 3, PRODUCT(K, 1, K, K))
SP(0)
"the triangle: the integral over [0, 1] of T, 0.5 (was 0)"
FUNCTION TRI(A) = INTEGRAL(T, 0, 1, INTEGRAL(T, 0, T, 1))
TRI(0)
"EVAL inside SUM: the sum over K of 2K + 1 for K = 1 to 3, 15 (was 3)"
FUNCTION ES(A) = SUM(K, 1, 3, EVAL(K, 2*K + 1, K))
ES(0)
"a name that holds no number starts at 0: one that became a string or a matrix after the definition, one never given a value"
FUNCTION SS(A) = SUM(S, 0, 2, S + 1)
FUNCTION SM(A) = EVAL(M, 3, M*M)
FUNCTION SN(A) = SUM(NEVERSET, 1, 2, NEVERSET)
S = "text"
M = LIST(4, 5)
SS(0)
SM(0)
SN(0)
"and each keeps its own value and kind outside"
TYPE K, X, S, M
