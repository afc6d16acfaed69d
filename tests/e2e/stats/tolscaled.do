"Fits and partitions beside covariates or points scaled by 1E-8 and 1E8: slopes over the scale, the rest unchanged; each row 1 where the scaled answer agrees with the unscaled one to the fit's own tolerance"
"POISREG of the counts C on X = 1..8: slope .22587205 and intercept -.45367965 (rows of the table); x times 1E-8 gives the slope .22587205E8 and the same intercept (its Hessian's report has fixed decimals: x times 1E8 printed 19 digits there, and is left to LOGREG)"
X = LIST(1, 2, 3, 4, 5, 6, 7, 8)
C = LIST(1, 0, 2, 1, 3, 2, 4, 3)
P = POISREG(X &' C, LIST(1, 2))
TYPE P(1, 1), P(2, 1)
P8 = POISREG((X*1E-8) &' C, LIST(1, 2))
(ABS(P8(1, 1)*1E-8/P(1, 1) - 1) < 1E-7 AND ABS(P8(2, 1)/P(2, 1) - 1) < 1E-7)
"LOGREG of the outcomes Y on X: the same law"
X = LIST(1, 2.5, 4, 7.25, 11, 3.5, 6, 9.75, 2, 8, 5, 10)
Y = LIST(0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0)
L = LOGREG(X &' Y)
TYPE L(1, 1), L(2, 1)
L8 = LOGREG((X*1E-8) &' Y)
(ABS(L8(2, 1)*1E-8/L(2, 1) - 1) < 1E-7 AND ABS(L8(1, 1)/L(1, 1) - 1) < 1E-7)
L8 = LOGREG((X*1E8) &' Y)
(ABS(L8(2, 1)*1E8/L(2, 1) - 1) < 1E-7 AND ABS(L8(1, 1)/L(1, 1) - 1) < 1E-7)
"KMEANS of points in two clusters: the same classes at every scale"
D = LIST(0, 0.2, 0.1, 5, 5.3, 4.9) &' LIST(0, 0.1, 0.3, 5, 4.8, 5.2)
K = KMEANS(D, 2)
K
K8 = KMEANS(D*1E-8, 2); (MAXELEM(K8 - K) = 0 AND MINELEM(K8 - K) = 0)
K8 = KMEANS(D*1E8, 2); (MAXELEM(K8 - K) = 0 AND MINELEM(K8 - K) = 0)
"MST of the distances (1, 4, 2, 5, 6, 3) among four objects: the same edges, their lengths times the scale"
MST(LIST(1, 4, 2, 5, 6, 3))'
MST(LIST(1, 4, 2, 5, 6, 3)*1E-8)'
MST(LIST(1, 4, 2, 5, 6, 3)*1E8)'
