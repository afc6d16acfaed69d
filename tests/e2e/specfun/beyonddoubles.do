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
