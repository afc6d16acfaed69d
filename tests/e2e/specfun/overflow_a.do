"Values beyond the doubles give MAXPOS with their sign after an overflow report; data near the largest double whose result fits give it without a report"
"Kelvin derivatives at 1100: ber' ~ e^(x/sqrt 2) cos(x/sqrt 2 + pi/8)/sqrt(2 pi x), bei' with the sine; x/sqrt 2 + pi/8 = 5.378 (mod 2 pi): ber' > 0, bei' < 0; ber' odd, bei' even: +, -, -, +"
BERD(1100, 0)
BEID(1100, 0)
BERD(-1100, 0)
BEID(-1100, 0)
"Kummer's M' (1, 1, 1000) = M(2, 2, 1000) = e^1000: +; U'(1, 400, 1E-3) = -U(2, 401, 1E-3), about -gamma(400) 1E1200: -; U'(1, 2, 1) = -U(2, 3, 1) = -1"
CHMDER(1, 1, 1000)
CHUDER(1, 400, 1E-3)
CHUDER(1, 2, 1)
"the |T| quantile with 0.001 degrees of freedom at 0.999: its tail falls as x^-0.001, so x is about e^6900: +"
ASTUTI1(0.999, 0.001)
"polar to rectangular near the largest double: 1.7E308 (cos, sin)(pi/4) = (1.2020815E308, 1.2020815E308) and 1.7E308 at pi: (-1.7E308, 2.08E292), no report"
CPOLRECT(LIST(1.7E308, 0.7853981633974483)')
CPOLRECT(LIST(1.7E308, 3.141592653589793)')
"the condition number of a diagonal matrix near the largest double: 1.7E308/0.85E308 = 2, no report"
COND(DIAG(LIST(1.7E308, 0.85E308)))
"eigenvalues of ((1.7, 1), (1, 1.7)) E308: 2.7E308 (+MAXPOS after the report) and 7E307, with the vectors of ((1.7, 1), (1, 1.7)), printed first"
EIGEN(LIST(1.7, 1) &' LIST(1, 1.7))
EIGEN(LIST(1.7E308, 1E308) &' LIST(1E308, 1.7E308))
"cross-covariances of X = 1.7E308 (1, -1, 1, -1) at lags -1, 0, 1: -0.75, 1, -0.75 times 2.89E616: -, +, - after the report, beside X/1E308 (-2.1675, 2.89, -2.1675); the cross-correlations -0.75, 1, -0.75 without a report"
X = LIST(1.7E308, -1.7E308, 1.7E308, -1.7E308)
CROSSCOV(X, X, 1)
CROSSCOV(X/1E308, X/1E308, 1)
CROSSCORR(X, X, 1)
"the data scaled to their largest absolute value: 1, -1, 1, -1, no report"
ASCALE(X, 0)
"convolution of 1.7E308 (1, 1, 1) with (0.5, 0.5): 1.7E308 each, no report; with (2): 3.4E308, +MAXPOS each after the report"
CONVOLVE(LIST(1.7E308, 1.7E308, 1.7E308), LIST(0.5, 0.5))
CONVOLVE(LIST(1.7E308, 1.7E308, 1.7E308), LIST(2))
"linkage of the points 1E308 (0.8, -0.8, 0.6) on a line, beside the points unscaled: complete, 1 and 3 at 2E307, then 2 at 1.6E308; centroid, 1 and 3 at 0.14142136E308, then 2 at 1.0700467E308, no report"
P = LIST(0.8, -0.8, 0.6) &' LIST(0, 0, 0)
COMPLETELINK(DISTS(P*1E308))
CENTROIDLINK(DISTS(P))
CENTROIDLINK(DISTS(P*1E308))
"clusters of the points Q = (0.8, 0), (-0.8, 0), (0.6, 0), (-0.5, 0.1) and of 1E308 Q, parts 1, 2, 1, 2: the cophenetic correlation 0.96241295 of both, no report; CLUSTERINFO's rows scale by 1E308 (0.7, 0.14142136; -0.65, 0.05, 0.21213203, 0.0707107), no report; the error 0.07 times 1E616, +MAXPOS after the report"
Q = LIST(0.8, -0.8, 0.6, -0.5) &' LIST(0, 0, 0, 0.1)
COPHEN(COMPLETELINK(DISTS(Q)), DISTS(Q))
COPHEN(COMPLETELINK(DISTS(Q*1E308)), DISTS(Q*1E308))
CLUSTERINFO(Q, LIST(1, 2, 1, 2))
CLUSTERINFO(Q*1E308, LIST(1, 2, 1, 2))
CLUSTERR(Q, LIST(1, 2, 1, 2))
CLUSTERR(Q*1E308, LIST(1, 2, 1, 2))
"deconvolution by the kernel (1, 0.5, 0): of (1, 1.5, 0.5) E308 it is (1, 1, 0) E308; of (1.7, 1.5, 0.5) E308 it is 1.7E308, 1.5E308 - 0.85E308 = 6.5E307, 0.5E308 - 3.25E307 = 1.75E307, no report"
DECONV(LIST(1, 0.5, 0), LIST(1, 1.5, 0.5)*1E308)
DECONV(LIST(1, 0.5, 0), LIST(1.7E308, 1.5E308, 0.5E308))
"the packed distances of a square matrix with 1.7E308 off its diagonal: 1.7E308, no report"
CDISTS(LIST(0, 1.7E308) &' LIST(1.7E308, 0))
"the dendrogram of the complete linkage of Q is drawn in a unit frame: the same curve for 1E308 Q (heights 0.1625, 0.22787812, 0.95), no report"
DENCURVE(COMPLETELINK(DISTS(Q)), 0)
DENCURVE(COMPLETELINK(DISTS(Q*1E308)), 0)
"the edges of the triangulation T of the points V and of 1E308 V: the same edges, each point scaled by 1E308 (0.1 E308 = 1E307), no report"
V = LIST(1.7, -1.7, 0, 0.1) &' LIST(0, 0, 1.6, -1)
T = DELAUN(V)
DELCURVE(V, T)
DELCURVE(V*1E308, T)
"a cumulative-logit regression on the covariate X and on 1.5E307 X (up to 1.65E308), no report: the thresholds 0.19657549, 1.5705702 and the P-values (0.6142, 2.4118E-4, 4.516E-3) the same to 6 digits, the slope 0.18028681 and its error 0.0634887 over 1.5E307 (1.2019E-308, 4.233E-309: subnormal, 4 digits)"
X = LIST(1, 2.5, 4, 7.25, 11, 3.5, 6, 9.75)
K = SHAPE(8, 3, LIST(8,3,1, 6,4,2, 5,4,3, 3,5,4, 2,4,6, 1,3,8, 2,2,2, 1,1,5))
CORLREG(X &' K, 3)
CORLREG((X*1.5E307) &' K, 3)
"distances of (1.7E308, 0) and (-1.7E308, 0), 3.4E308 in every norm: +MAXPOS after the report for p = 2, 1 and 20 (the maximum norm); of (1E308, 0) and (0, 1E308): 1.4142136E308, no report"
DISTS(LIST(1.7E308, -1.7E308) &' LIST(0, 0))
DISTS(LIST(1.7E308, -1.7E308) &' LIST(0, 0), 1)
DISTS(LIST(1.7E308, -1.7E308) &' LIST(0, 0), 20)
DISTS(LIST(1E308, 0) &' LIST(0, 1E308))
"average linkage of the points 1E308 (0.8, -0.8, 0.6) on a line, beside the points unscaled: 1 and 3 at 2E307, then 2 at the mean of 1.6E308 and 1.4E308, 1.5E308, no report"
AVERAGELINK(DISTS(P))
AVERAGELINK(DISTS(P*1E308))
"contour labels on the levels -0.5, 0, 0.5 of a plane read back over levels near the largest double: -5E307, 0, 5E307 and -1.7E308, 0, 1.7E308, no report"
K = CONTOUR(LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(-1, -1, 1, 1), LIST(-0.5, 0, 0.5))
CLABEL(K, 0, LIST(-0.5, 0, 0.5)*1E308)
CLABEL(K, 0, LIST(-1.7, 0, 1.7)*1E308)
"contours of the plane z = -1.7E308 at x = 0, 1.7E308 at x = 1 (y in {0, 1}): the level 0 at x = 0.5 and the level 0.85E308 at x = 0.75, as for z = -1, 1 and the levels 0, 0.5; no report"
CONTOUR(LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(-1, -1, 1, 1), LIST(0.5))
CONTOUR(LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(-1.7E308, -1.7E308, 1.7E308, 1.7E308), LIST(0))
CONTOUR(LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(-1.7E308, -1.7E308, 1.7E308, 1.7E308), LIST(0.85E308))
