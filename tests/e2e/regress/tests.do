"One-way analysis of variance, explained as a test and as a table"
A = SHAPE(4, 3, LIST(5, 7, 9, 6, 8, 9, 4, 8, 11, 5, 6, 10))
TYPE ANOVA1ET(A)
TYPE ANOVA1(A)
"without explanations; the marker 0 makes the zero cells absent"
STATPSW = 0
B = SHAPE(4, 3, LIST(5, 7, 9, 6, 8, 9, 0, 8, 11, 0, 6, 0))
TYPE ANOVA1(B, 0), ANOVA1ET(B, 0), LEVENET(B, 0)
"blocked: treatments in columns, blocks in rows; the result is a row"
STATPSW = 1
TYPE ANOVA1B(A)
"Levene: columns that differ by a shift have w = 0"
TYPE LEVENET(SHAPE(4, 2, LIST(1, 11, 2, 12, 4, 14, 7, 17)))
"binomial test: one success in ten at p = 0.33; the two-sided value is"
"P(B <= 1) + P(B >= 6) = 0.1812"
D = LIST(1, 0, 0, 0, 0, 0, 0, 0, 0, 0)
TYPE BINOMT(D, 0.33)
STATPSW = 0
"b = np: the two-sided value is 1"
TYPE BINOMT(LIST(1, 0, 1, 0), 0.5)
"kappa: Cohen's, a literal weight for neighbours, a band, a weight matrix"
T = SHAPE(3, 3, LIST(22, 5, 2, 4, 17, 6, 1, 3, 15))
W = 0.5
TYPE KAPPA(T), KAPPA(T, 0.5), KAPPA(T, W), KAPPA(T, 1.5)
TYPE KAPPA(T, SHAPE(3, 3, LIST(1, 0.5, 0, 0.5, 1, 0.5, 0, 0.5, 1)))
"kappa weighted by the exponent alone (W of 0 stands for none): (|i-j|+1)^-1, as its matrix gives it"
TYPE KAPPA(T, 0, -1), KAPPA(T, SHAPE(3, 3, LIST(1, 1/2, 1/3, 1/2, 1, 1/2, 1/3, 1/2, 1)))
"W of 0 without an exponent: Cohen's kappa"
TYPE KAPPA(T, 0)
