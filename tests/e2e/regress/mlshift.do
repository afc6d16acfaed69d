"Regressions by maximum likelihood on covariates far from 0: R's numbers"
"POISREG, counts on 101..108 and on the years 2001..2008; R's glm: slope"
"0.2135266 (SE 0.0581244, p 0.000239), intercept -20.33544 (SE 6.137400)"
"and -426.0360 (SE 116.5725), log-likelihood without its constant 78.41585"
Y = LIST(3, 5, 4, 7, 8, 12, 11, 15)
P = (LIST(1:8) + 100) &' Y
TYPE POISREG(P, LIST(1, 2)), SOSQ
P = (LIST(1:8) + 2000) &' Y
TYPE POISREG(P, LIST(1, 2)), SOSQ
"a start given on the raw covariate is used as it stands"
TYPE POISREG(P, LIST(1, 2), LIST(0.2, -400))
"MLOGREG with two categories on 101..110; R's glm: slope 0.2936199"
"(SE 0.2546266), intercept -30.97690 (SE 26.87183), log-likelihood -6.162975"
M = (LIST(1:10) + 100) &' LIST(2, 2, 1, 2, 1, 2, 1, 1, 2, 1)
TYPE MLOGREG(M, 2, LIST(1, 2)), SOSQ
"CORLREG of three ordered categories on 101..106; R's polr: thresholds"
"60.01646 (SE 15.24170) and 61.64845 (SE 15.34574), slope 0.5873746"
"(SE 0.1477066), log-likelihood -70.03792"
C = (LIST(1:6) + 100) &' SHAPE(6, 3, LIST(8,3,1, 6,4,2, 5,4,3, 3,5,4, 2,4,6, 1,3,8))
TYPE CORLREG(C, 3), SOSQ
