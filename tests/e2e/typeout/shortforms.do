"numbers too long for a column of the default listing: fewer digits, or exponent form"
LIST(0.0638560433, 1/30, COS(1.5))
"negative numbers, exponents, and numbers that fit as they are"
LIST(-0.0638560433, 1E20, -1.23456789E-15, 1E-9, -1E-9, 123456789, 0.5, -2.25)
"a fit's standard errors and covariances"
FUNCTION F(X) = A*EXP(-K*X) + C
M = LIST(0, 1, 2, 3, 4, 5, 6) &' LIST(6.02, 4.31, 3.22, 2.49, 1.98, 1.69, 1.45)
A = 5
K = 0.5
C = 1
FIT (A, K, C), F TO M
STDEST
COVP
"a deliberately narrow column keeps asterisks where no form fits"
MFORMAT = "3 0 3 0 6 1 1 1"
LIST(12345, -12345, 0.0638, 5)
