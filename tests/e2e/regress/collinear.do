"A quadratic trend in calendar years: the year and its square are nearly"
"collinear, yet the standard errors are those of the same model on"
"t = year - 1909.5. R's discoveries, 1860-1959; the squared term's SE is"
"8.698854E-5 (glm), 4.698392E-4 and 3.766566E-4 (multinom), 2.913570E-4"
"(the exact Hessian of the cumulative logit)"
D = LIST(5, 3, 0, 2, 0, 3, 2, 3, 6, 1, 2, 1, 2, 1, 3, 3, 3, 5, 2, 4, 4, 0, 2, 3, 7, 12, 3, 10, 9, 2, 3, 7, 7, 2, 3, 3, 6, 2, 4, 3, 5, 2, 2, 4, 0, 4, 2, 5, 2, 3, \
3, 6, 5, 8, 3, 6, 6, 0, 5, 2, 2, 2, 6, 3, 4, 4, 2, 2, 4, 7, 5, 3, 3, 0, 2, 2, 2, 1, 3, 4, 2, 2, 1, 1, 1, 2, 1, 4, 4, 3, 2, 1, 4, 1, 1, 1, 0, 0, 2, 0)
YR = LIST(1860:1959)
T = YR - 1909.5
"three ordered classes of the counts: 0-1, 2-3, 4 and more"
K = 1 + (D >= 2) + (D >= 4)
C = (K = 1) &' (K = 2) &' (K = 3)
"Poisson: R's slopes 1.561033 (SE 0.3317926) and -4.106118E-4, intercept"
"-1482.209 (SE 316.3422)"
TYPE POISREG(YR &' (YR *' YR) &' D, LIST(1, 1, 2))
TYPE POISREG(T &' (T *' T) &' D, LIST(1, 1, 2))
"multinomial, class 3 the reference: R's class 1 on the years -6.785694"
"(SE 1.793074), 1.781350E-3, intercept 6459.949 (SE 1710.354)"
TYPE MLOGREG(YR &' (YR *' YR) &' K, 3, LIST(1, 1, 2))
TYPE MLOGREG(T &' (T *' T) &' K, 3, LIST(1, 1, 2))
"cumulative logit: R's thresholds on the years 4352.679 (SE 1060.507) and"
"4355.115 (SE 1060.635), slopes 4.575112 (SE 1.111871) and -1.201521E-3"
TYPE CORLREG(YR &' (YR *' YR) &' C, 3)
TYPE CORLREG(T &' (T *' T) &' C, 3)
