"FIT with its clauses, constraint sets and the results"
FUNCTION F(X) = B1*(1-EXP(-B2*X))
M = LIST(1, 2, 3, 4, 5) &' LIST(2.1, 3.6, 4.9, 5.7, 6.5)
B1 = 5
B2 = 0.5
SYMDSW = 0
FIT (B1, B2), F TO M
TYPE SOSQ, RSQUARED, COVP, STDEST, DEPVALS, RESID
CONSTRAINTS LIMS = { 1 < B1 < 7, B1 + 2*B2 <= 9 }
TYPE LIMS
FIT (B1, B2), F TO M CONSTRAINTS LIMS
TYPE B1, B2
"a weight per point, and residuals scaled by the root of the weights"
W = LIST(1, 1, 1, 4, 4)
RESIDSW = 2
FIT (B1, B2), F TO M WEIGHT W
TYPE RESID
"a constraint matrix: one column per parameter, relation, right side"
C = LIST(1, 0, -1, 8)'
FIT (B1, B2), F TO M CONSTRAINTS C
"two models at once, sharing B2; a linear model with R squared"
FUNCTION G(X) = B3*X
N = LIST(1, 2, 3) &' LIST(2, 4.1, 5.9)
LINEARSW = 1
FIT (B1, B2, B3), F TO M, G TO N
"MAXITER 0: the statistics of the start"
MAXITER = 0
FIT (B3), G TO N
"the settings that a first FIT reads"
TYPE LSQRPT, MAXITER, FITNORM, TOLSOS, DGRADSW, SYMDSW, LINEARSW, RESIDSW
