"A cumulative-logit regression of 40000 rows reaches its estimates without a report on the way"
"CORLREG: 20000 rows of counts (1, 3) at X = 0 and 20000 of (3, 1) at X = 1 (80000 observations in each): the threshold LOG(1/3) = -1.0986123, the slope -2 LOG(3) = -2.1972246, their errors SQRT(1/15000) = .00816497 and SQRT(2/15000) = .0115470 (the inverse of the closed-form information, 80000 * 3/16 per group), p-values 0; SOSQ 40000 (LOG(1/4) + 3 LOG(3/4)) = -89973.623; the difference Hessian gives the errors to 1E-6"
R = LIST(1:40000)
X = R > 20000
TYPE CORLREG(X &' (1 + 2*X) &' (3 - 2*X), 2), SOSQ
"the same to 1E-7 in the estimates and 1E-6 in the errors"
T = CORLREG(X &' (1 + 2*X) &' (3 - 2*X), 2); (ABS(T(1, 1)/LOG(3) + 1) < 1E-7 AND ABS(T(2, 1)/LOG(3) + 2) < 1E-7 AND ABS(T(1, 2)/SQRT(1/15000) - 1) < 1E-6 AND ABS(T(2, 2)/SQRT(2/15000) - 1) < 1E-6)
"4000 rows of the same counts: errors SQRT(1/1500) = .0258199 and SQRT(2/1500) = .0365148, SOSQ -8997.3623"
R = LIST(1:4000)
X = R > 2000
TYPE CORLREG(X &' (1 + 2*X) &' (3 - 2*X), 2), SOSQ
