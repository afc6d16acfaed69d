"Regressions by the minimiser. MLOGREG of two categories is LOGREG's fit"
"(the intercept last, SOSQ of the opposite sign)"
X = SHAPE(10, 2, LIST(1, 0, 2, 0, 3, 1, 4, 0, 5, 1, 6, 1, 7, 1, 8, 0, 9, 1, 10, 1))
TYPE LOGREG(X), SOSQ
X2 = SHAPE(10, 2, LIST(1, 1, 2, 1, 3, 2, 4, 1, 5, 2, 6, 2, 7, 2, 8, 1, 9, 2, 10, 2))
TYPE MLOGREG(X2, 2, LIST(1, 2)), SOSQ
"three categories from a start; a SOSQ that was a matrix becomes a scalar"
SOSQ = LIST(1, 2)
X3 = SHAPE(9, 2, LIST(1, 1, 2, 1, 3, 2, 4, 1, 5, 3, 6, 2, 7, 3, 8, 2, 9, 3))
TYPE MLOGREG(X3, 3, LIST(1, 2), LIST(0, 0, 0, 0)), SOSQ, COVP
"Poisson: a log covariate and an offset, which has no row of its own"
P = SHAPE(6, 3, LIST(1, 2, 10, 2, 3, 10, 3, 6, 20, 4, 7, 20, 5, 8, 30, 6, 9, 30))
TYPE POISREG(P, LIST(-1, 2, -2)), SOSQ
"cumulative logit of grouped ordinal counts: thresholds, then the slope"
C = SHAPE(3, 4, LIST(0, 8, 3, 1, 1, 5, 4, 3, 2, 2, 4, 6))
TYPE CORLREG(C, 3), SOSQ
