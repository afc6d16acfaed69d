"Values beyond the doubles: each gives MAXPOS with the value's sign after the overflow report (never 0, and no report of a 0/0 that the statement did not make); where a complex value's other part is 0 it stays 0"
"exponentials and hyperbolic functions: +, -, +"
EXP(1000)
SINH(-1000)
COSH(-1000)
"Airy's Bi (past its range) and its derivative, I0 and its integral: +, +, +, +"
BAIRY(200)
BAIRYD(200)
BESSI(1000, 0)
IBESSI0(1000)
"K of a large order at a small argument; reciprocals at subnormal arguments: +, +, -, -, +"
BESSK(1E-300, 200)
COSEC(1E-310)
COTAN(-1E-310)
COSECH(-1E-310)
COTANH(1E-310)
"densities at a scale near the least double: Cauchy's, Laplace's, the exponential, uniform and Pareto densities: +, +, +, +, +"
CAUCHYD(0, 0, 1E-310)
LAPLACED(0, 0, 1E-310)
EXPD(0, 1E-310, 0)
UNID(5E-311, 0, 1E-310)
PARETOD(2E-310, 1E-310, 1)
"the gamma, Gumbel and beta densities at a scale near the least double: +, +, +"
GAMMAD(1E-310, 1, 1E-310, 0)
GUMBELD(0, 0, 1E-310)
BETAD(5E-311, 2, 2, 0, 0, 1E-310)
"the gamma, lognormal and Gumbel quantiles beyond the doubles: +, +, -"
GAMMAI(0.999, 1, 1E308, 0)
LNORMI(0.999, 709, 1, 0)
GUMBELI(0.001, 0, 1E308)
"the Cauchy density far out keeps its value, 1/(pi 1E320), a subnormal (0 after a 0/0 report before): prints 1"
(ABS(CAUCHYD(1E160, 0, 1)/3.183098861837907E-321 - 1) < 2E-3 AND CAUCHYD(-1E160, 0, 1) = CAUCHYD(1E160, 0, 1))
"quantiles beyond the doubles: +, +, +, +, +, +, -, -, +"
PARETOI(0.9, 1, 0.001)
CAUCHYI(0.9, 0, 1E308)
LAPLACEI(0.999, 0, 1E308)
GUMBELI(0.999, 0, 1E308)
LOGISI(0.999, 0, 1E-308)
WEIBI(0.999, 1E308, 1)
CAUCHYI(0.1, 0, 1E308)
LAPLACEI(0.001, 0, 1E308)
EXPI(0.999, 1E308, 0)
"E_0(1E-310) = e^-x/x: +"
EXPINTN(1E-310, 0)
"gamma (past its range), its logarithm, and combinatorial numbers: +, +, +, +, +, +"
GAMMA(200)
LOGGAMMA(1E307)
BINCOEF(2000, 1000)
POCH(1, 400)
STIRL2(400, 200)
STIRL1(400, 200)
"zeta at -301 (B_302 > 0), digamma near its pole, Kummer's M(1, 1, 1000) = e^1000: -, +, +"
ZETA(-301)
DIGAMMA(-1E-310)
CHM(1, 1, 1000)
"the multinomial coefficient (20000, 20000), C(40000, 20000): +"
MULCOEF(LIST(20000, 20000))
"200! past its range (its warning) and p(100000), about e^811: +, +"
FACT(200)
PARTU(100000)
"polynomials of a large order with all terms of one sign: +, +, +, +, +"
LAGUERRE(-1000, 300)
GLAGUERRE(-1000, 300, 1)
HERMITE2(1000, 300)
CHEBYSHEV3(1000, 300)
CHEBYSHEV4(1000, 300)
"complex values: (+MAXPOS, 0) for exp, sinh, cosh and gamma of 1000 or 200; (0, +MAXPOS) for sin(1000 i); (+MAXPOS, 0) for cos(1000 i)"
EXP(LIST(1000, 0)')
SINH(LIST(1000, 0)')
COSH(LIST(1000, 0)')
GAMMA(LIST(200, 0)')
SIN(LIST(0, 1000)')
COS(LIST(0, 1000)')
"complex values beyond the doubles: the modulus of 1.5E308 (1 + i), the square of 1E200, Y2 (1E-200) within H1 and H2, and U(1, 400, 1E-3): (+MAXPOS, pi/4), (+MAXPOS, 0), (0, -MAXPOS), (0, +MAXPOS), (-MAXPOS, 0), (+MAXPOS, 0)"
CRECTPOL(LIST(1.5E308, 1.5E308)')
CPOW(LIST(1E200, 0)', LIST(2, 0)')
HANKEL1(LIST(1E-200, 0)', 2)
HANKEL2(LIST(1E-200, 0)', 2)
BESSY(LIST(1E-200, 0)', 2)
CHU(LIST(1, 0)', LIST(400, 0)', LIST(1E-3, 0)')
"products and quotients of complex values"
CPROD(LIST(1E200, 0)', LIST(-1E200, 0)')
CDIV(LIST(1E200, 0)', LIST(1E-200, 0)')
"the modulus, determinants, sums and moments of data near the largest double: +, +, -, +, -, +, +, +"
ABS(LIST(1.5E308, 1.5E308)')
DET(1E200*SHAPE(3, 3, LIST(1, 0, 0, 0, 1, 0, 0, 0, 1)))
DET(SHAPE(2, 2, LIST(0, 1E200, 1E200, 0)))
TRACE(SHAPE(2, 2, LIST(1E308, 0, 0, 1E308)))
DOT(LIST(1E200), LIST(-1E200))
VARIANCE(LIST(1E308, -1E308))
STDDEV(LIST(1.7E308, -1.7E308))
C = COV(LIST(1E308, -1E308) &' LIST(1E308, -1E308)); C(1, 2)
P = PARTSUM(LIST(1E308, 1E308)); P(2)
P = COLSUM(LIST(1E308, 1E308)); P(1)
P = ROWSUM(LIST(-1E308, -1E308)'); P(1)
"moving statistics of values near the largest double: the means 1.7E308, 1.6E308 and 1.5E308 and the deviations 1.7E308 lie within the doubles (no report); the variances (1.7E308)^2 beyond them"
B = LIST(1.7E308, -1.7E308, 1.7E308, -1.7E308)
H = LIST(1.7E308, 1.7E308, 1.5E308, 1.5E308)
M = MMEAN(H, 2); M
M = MAVDEV(B, 2); M
M = MSTDDEV(B, 2); M
M = MVAR(B, 2); M
"a mean of values near the largest double is no overflow: 1.5E308"
MEAN(LIST(1.5E308, 1.5E308))
"intervals whose width b - a lies beyond the doubles, no report: UNIF(0) = 0.5, UNID = 1/3.4E308 = 2.94E-309, UNII(0.5) = 0 and UNII(0.8) = -1.7E308 + 0.8*3.4E308 = 1.02E308; TRIF(1E308) = 1 - 2(0.7/3.4)^2 = 0.91522, TRID(0) = 2/3.4E308 = 5.88E-309, TRID(1E308) = 4*0.7E308/(3.4E308)^2 = 2.42E-309, TRII(0.5) = 0 and TRII(0.9) = 1.7E308 - 3.4E308 SQRT(0.05) = 9.397E307"
UNIF(0, -1.7E308, 1.7E308)
UNID(0, -1.7E308, 1.7E308)
UNII(0.5, -1.7E308, 1.7E308)
UNII(0.8, -1.7E308, 1.7E308)
TRIF(1E308, -1.7E308, 1.7E308)
TRID(0, -1.7E308, 1.7E308)
TRID(1E308, -1.7E308, 1.7E308)
TRII(0.5, -1.7E308, 1.7E308)
TRII(0.9, -1.7E308, 1.7E308)
"the same for the bivariate uniform and triangular forms, no report: UNI2D = 2.94E-309, UNI2F = (2.7/3.4)/2 = 0.39706, TRI2D = 2(1 - 2/3.4)*2 = 1.64706, TRI2F = 0.91522"
UNI2D(0, 0.5, -1.7E308, 1.7E308, 0, 1)
UNI2F(1E308, 0.5, -1.7E308, 1.7E308, 0, 1)
TRI2D(1E308, 0, -1.7E308, 1.7E308, -1, 1)
TRI2F(1E308, 2, -1.7E308, 1.7E308, 0, 1)
"densities beyond the doubles: TRID over a width of 4E-310 (0.25/1E-310) and UNI2D over widths of 4E-170 (1/16E-340): +MAXPOS after an overflow report"
TRID(2E-310, 1E-310, 5E-310)
UNI2D(1E-170, 1E-170, 0, 4E-170, 0, 4E-170)
"bivariate densities where a square of the standardised coordinates lies beyond the doubles: 0 with no report"
GAUSS2D(1E200, 1E200, 0, 0, 1, 1, 0.5)
GAUSS2D(1E200, -1E200, 0, 0, 1, 1, -0.5)
LAPLACE2D(1E200, 1E200, 0, 0, 1, 1, 0.5)
CAUCHY2D(1E200, 1E200, 0, 0, 1, 1)
LOGISTIC2D(1E200, 1E200, 0, 0, 1, 1)
LOGISTIC2D(-1E200, -1E200, 0, 0, 1, 1)
"discrete quantiles beyond the doubles: the geometric and negative binomial medians near LN(2)/1E-320 = 6.9E319 give +MAXPOS after an overflow report; at 1E-300 the median ceil(LN(2)/1E-300) - 1 = 6.93E299 lies within, no report"
GEOMI(0.5, 1E-320)
NBINI(0.5, 1, 1E-320)
GEOMI(0.5, 1E-300)
"distributions of a location and a scale at a point whose distance from the location lies beyond the doubles, 3.4E308 for a scale of 1E308 (z = 3.4, e = EXP(-3.4)), no report: EXPF 1 - e = 0.96663, EXPD e/1E308 = 3.337E-310; WEIBF (shape 2) 1 - EXP(-3.4^2) = 0.999990, WEIBD 6.8 EXP(-3.4^2)/1E308 = 6.487E-313; LOGISF (rate 1E-308) 1/(1 + e) = 0.96770, LOGISD 1E-308 e/(1 + e)^2 = 3.125E-310; CAUCHYF 1 - ATAN(1/3.4)/PI = 0.90895, CAUCHYD 1/(PI 1E308 (1 + 3.4^2)) = 2.534E-310; GUMBELF EXP(-e) = 0.96718, GUMBELD e EXP(-e)/1E308 = 3.228E-310; LAPLACF 1 - e/2 = 0.98331 and e/2 = 0.016687 on the other side, LAPLACED e/2/1E308 = 1.669E-310"
EXPF(1.7E308, 1E308, -1.7E308)
EXPD(1.7E308, 1E308, -1.7E308)
WEIBF(1.7E308, 1E308, 2, -1.7E308)
WEIBD(1.7E308, 1E308, 2, -1.7E308)
LOGISF(1.7E308, -1.7E308, 1E-308)
LOGISD(1.7E308, -1.7E308, 1E-308)
CAUCHYF(1.7E308, -1.7E308, 1E308)
CAUCHYD(1.7E308, -1.7E308, 1E308)
GUMBELF(1.7E308, -1.7E308, 1E308)
GUMBELD(1.7E308, -1.7E308, 1E308)
LAPLACF(1.7E308, -1.7E308, 1E308)
LAPLACF(-1.7E308, 1.7E308, 1E308)
LAPLACED(1.7E308, -1.7E308, 1E308)
"the Cauchy density of a scale near the largest double: 1/(PI 1E308) = 3.183E-309, no report"
CAUCHYD(0, 0, 1E308)
"quantiles a + b t whose step b t lies beyond the doubles and whose value does not: EXPI(0.9) and WEIBI (shape 1) -1.7E308 + 1E308 LN(10) = 6.0259E307, CAUCHYI(0.1) 1.7E308 - 1E308/TAN(0.1 PI) = -1.3777E308 and CAUCHYI(0.9) at -1.7E308 its negative, GUMBELI(0.01) 1.7E308 - 1E308 LN(LN(100)) = 1.7282E307, LAPLACEI(0.05) 1.7E308 + 1E308 LN(0.1) = -6.0259E307, no report; a value beyond the doubles is still -MAXPOS after an overflow report: LAPLACEI(0.01) = 1.7E308 + 1E308 LN(0.02) = -2.2E308, LOGISI(0.01, 1.7E308, 1E-308) = 1.7E308 - LN(99)/1E-308 = -2.9E308"
EXPI(0.9, 1E308, -1.7E308)
WEIBI(0.9, 1E308, 1, -1.7E308)
CAUCHYI(0.1, 1.7E308, 1E308)
CAUCHYI(0.9, -1.7E308, 1E308)
GUMBELI(0.01, 1.7E308, 1E308)
LAPLACEI(0.05, 1.7E308, 1E308)
LAPLACEI(0.01, 1.7E308, 1E308)
LOGISI(0.01, 1.7E308, 1E-308)
"the beta function next to a 0 argument, beyond the doubles: +; within them, next to their end, the value 1/8E-309 = 1.25E308 without a report"
BETA(1E-310, 1)
BETA(8E-309, 1)
"the complex error functions near the imaginary axis, beyond the doubles: erf(30i) = i 1E388: (0, +); erfc(30i) = 1 - i 1E388: (1, -); erf(-30i): (0, -); erfc(-1 + 30i) = (-1.4E388, 4.9E388): (-, +); within them, erf(26i) = i 8.3146E291 without a report"
ERF(LIST(0, 30)')
ERFC(LIST(0, 30)')
ERF(LIST(0, -30)')
ERFC(LIST(-1, 30)')
ERF(LIST(0, 26)')
"psi next to 0 is -1/z - 0.5772: psi(-1E-310) = +1E310: (+, 0); psi(1E-310 (1 + i)) = (-5E309, 5E309): (-, +); psi(1E-308 (1 - i)) = (-5E307, -5E307), within the doubles"
CPSI(LIST(-1E-310, 0)')
CPSI(LIST(1E-310, 1E-310)')
CPSI(LIST(1E-308, -1E-308)')
"tan, cot, sec, csc and their hyperbolic kin far from the real axis lie within the doubles, without a report: tan(1000i) = i, tan(0.5 - 25i) = (3.246E-22, -1), cot(1000i) = -i, sec(1000i) = 0, sec(0.5 + 25i) = (2.4376E-11, 1.3316E-11), csc(0.5 + 25i) = (1.3316E-11, -2.4376E-11), csc(0.5 - 25i) = (1.3316E-11, 2.4376E-11), sech(25 + 0.5i) = (2.4376E-11, -1.3316E-11), csch(-25 + 0.5i) = (-2.4376E-11, -1.3316E-11), tanh(-1000 + 0.5i) = -1"
TAN(LIST(0, 1000)')
TAN(LIST(0.5, -25)')
COTAN(LIST(0, 1000)')
SEC(LIST(0, 1000)')
SEC(LIST(0.5, 25)')
COSEC(LIST(0.5, 25)')
COSEC(LIST(0.5, -25)')
SECH(LIST(25, 0.5)')
COSECH(LIST(-25, 0.5)')
TANH(LIST(-1000, 0.5)')
"and coth(1000 + 0.5i) = 1, without a report"
COTANH(LIST(1000, 0.5)')
"Euler and Bernoulli polynomials at an argument near the largest double: E_30(1E300) = 1E9000: +; E_31(-1E300): -; B_26(-1E300): +"
EULPOL(1E300, 30)
EULPOL(-1E300, 31)
BERPOL(-1E300, 26)
"statistics of data near the largest double whose values fit, no report: AVDEV of 1.7E308 and -1.7E308 twice = 1.7E308, of 1.7E308 and 1.5E308 twice = 1E307; ANOVA1 and ANOVA1ET of H and H/2 give the F = 153.6 and p = 1.68432E-5 of the same data near 1, while the sums of squares of the printed table, 1.28E616 between and 5E614 within, lie beyond the doubles: MAXPOS after an overflow report"
H = LIST(1.7E308, 1.7E308, 1.5E308, 1.5E308)
AVDEV(LIST(1.7E308, -1.7E308, 1.7E308, -1.7E308))
AVDEV(H)
ANOVA1(H &' (H/2))
ANOVA1(LIST(1.7, 1.7, 1.5, 1.5) &' LIST(0.85, 0.85, 0.75, 0.75))
ANOVA1ET(H &' (H/2))
"ANOVA1B of H and H/2 gives the P-values 1.0313E-4 and 0.052044 of the same data near 1 (F = 768 and 9); its sums of squares, 1.28E616 and below, are MAXPOS after an overflow report"
ANOVA1B(H &' (H/2))
