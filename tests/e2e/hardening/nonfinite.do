"A matrix built-in's result holds no infinity or NaN: each is repaired as a"
"scalar built-in's value is (the largest double with its sign, 0 for NaN)"
"and reported once for the result, under the built-in's name"
H = LIST(MAXPOS, -MAXPOS, 1, 2) &' LIST(1, 2, 3, 4)
V = VARIANCE(H)
S = STDDEV(H)
W = WARDLINK(H)
TYPE V, S, W
"the same for a scalar of a matrix: counts that add up to 0"
TYPE ENTROPY(LIST(-1, 1)), JENTROPY(SHAPE(2, 2, LIST(-1, 1, 1, -1)))
"abscissae whose differences have no reciprocal"
TYPE SMOOTHSPLINE(LIST(1E-310, 2E-310, 3E-310, 4E-310) &' LIST(1E-310, 3E-310, 2E-310, 5E-310))
"a mean whose sum overflows is still the mean"
TYPE MEAN(LIST(MAXPOS, MAXPOS, 1))
"The explanations print numbers: the statistics are repaired before them"
STATPSW = 1
E = SHAPE(0, 1)
K = KS2T(E, E)
N = NORMT(LIST(0, 2))
K = SKEWT(LIST(0, 2))
A = ANOVA1(SHAPE(2, 2, LIST(1, 1, 1, 1)))
