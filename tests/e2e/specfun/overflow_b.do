"Values beyond the doubles give MAXPOS with their sign after one overflow report; data near the largest double whose value fits give it without a report"
"Jacobi's cs, ns, ds at the least doubles (1/u): +, +, -; at m = 1 nd = nc = cosh u, sc = sd = sinh u: +, +, +, -"
JACOBICS(1E-310, 0.5)
JACOBINS(1E-310, 0.5)
JACOBIDS(-1E-310, 0.5)
JACOBIND(1000, 1)
JACOBINC(1000, 1)
JACOBISC(1000, 1)
JACOBISD(-1000, 1)
"the lognormal density 1/(sqrt(2 pi) x) at its median x = 1E-310: +; at 1E300: 3.9894228E-301"
LNORMD(1E-310, LOG(1E-310), 1)
LNORMD(1E300, LOG(1E300), 1)
"the half-normal quantile sqrt(2 v) erfinv(0.999) for v = 1E308: 3.2905267E154 (2 v is beyond the doubles, the value is not)"
HNORMI(0.999, 0, 1E308)
"normal, half-normal and Poisson quantiles at a mean near the largest double: 1.7E308, 1.7E308, 1E308"
GAUSSI(0.999, 1.7E308, 1E300)
HNORMI(0.999, 1.7E308, 1E300)
POISSI(0.5, 1E308)
"partitions into distinct parts, about e^811 for 200000: +"
PARTD(200000)
"the monic shifted Jacobi polynomial, x^n: + for n = 10, - for n = 5, -1E300 for n = 3 at x = -1E100"
JACOBI2(1E100, 10, 2, 1)
JACOBI2(-1E100, 5, 2, 1)
JACOBI2(-1E100, 3, 2, 1)
"JBETA(z, a, 1) = z^a (a ln z - 1)/a^2: -1E20 at a = 1E-10, z = 1E-310; - at a = 1E-160"
JBETA(1E-310, 1E-10, 1)
JBETA(0.5, 1E-160, 1)
"F(phi|0.99) = phi 2 K(0.99)/pi = 2.3527158 phi: 2.3527158E300, +; Pi(phi, n, m) of the integrand 1/((1 + n sin^2) Delta) = 4.0906472 phi for m = 0.5, n = -0.9, 1.7515311 phi for m = 0.99, n = 0.5"
LE1(1E300, 0.01)
LE1(1E308, 0.01)
LE3(1E300, 0.5, -0.9)
LE3(1E308, 0.5, -0.9)
LE3(1E300, 0.99, 0.5)
"2F1(1, 1; c; 0.1) = 1 + x/((1 - x)^2 c) for a c near 0: 1.2345679E308 at c = 1E-309; + at 5E-310 (2.47E308, beyond the doubles)"
GHGEOF(1, 1, 1E-309, 0.1)
GHGEOF(1, 1, 5E-310, 0.1)
"Weierstrass p ~ 1/z^2 and p' ~ -2/z^3 next to the lattice point 0: +, -, +, + (imaginary parts 0)"
PEQ(1E-160)
PEQDER(1E-105)
PLEM(1E-160)
PLEMDER(-1E-105)
"the spectral radius: 1.7E308 for diag(1.7E308, 1E308); + for the 2 by 2 matrix of 1.7E308 (3.4E308)"
MRHO(SHAPE(2, 2, LIST(1.7E308, 0, 0, 1E308)))
MRHO(SHAPE(2, 2, LIST(1.7E308, 1.7E308, 1.7E308, 1.7E308)))
"principal components of diag(1.7E308, 1E308): the variances 1.7E308, 1E308 and the unit vectors"
PRCOMP(SHAPE(2, 2, LIST(1.7E308, 0, 0, 1E308)))
"the integral of the constant 1.7E308: 1.7E308 over [0, 1]; + over [0, 2]"
IINTERPOLATE(LIST(0, 1) &' LIST(1.7E308, 1.7E308), LIST(1), 1)
IINTERPOLATE(LIST(0, 2) &' LIST(1.7E308, 1.7E308), LIST(2), 1)
"the F test of (1.7E308, -1.7E308, 1.7E308, -1.7E308) against (1E308, -1E308, 1E308, -1E308, 0): v1/v2 = 3.8533333 (P 0.8872817), without a report"
FTEST(LIST(1.7E308, -1.7E308, 1.7E308, -1.7E308), LIST(1E308, -1E308, 1E308, -1E308, 0))
"FRANK's separation of the clusters (1 2 3)(10 11 12) is scale-free: variable 1 at 121.5, variable 2 at 0, at 1.4E307 as at 1, without a report"
X = LIST(1, 2, 3, 10, 11, 12) &' LIST(1, 3, 2, 1, 3, 2)
FRANK(X, LIST(1, 1, 1, 2, 2, 2))
FRANK(X*1.4E307, LIST(1, 1, 1, 2, 2, 2))
"KMEANS at 1.4E307 finds the clusters (1 2 3)(10 11 12) from a mixed start; its error, 8 (1.4E307)^2, lies beyond the doubles: reported, MAXPOS"
KMEANS(X*1.4E307, 2, 2, LIST(1, 2, 1, 2, 1, 2))
"the inconsistency of the links at heights (1, 2, 4, 8) 2E307: means 2E307, 3E307, 4.6666667E307, 9.3333333E307, spreads 0, 1.4142136E307, 4.3204938E307, 8.6409876E307, coefficients 0, 0.7071068, 0.7715168, 0.7715168, without a report"
INCON(LIST(1, 6, 7, 8) &' LIST(2, 3, 4, 5) &' (LIST(1, 2, 4, 8)*2E307), 3)
"the bicubic surface through four nodes at the height 1.7E308 (no tangents): (0.5, 0.5, 1.7E308) and (0.15625, 0.84375, 1.7E308) (3u^2 - 2u^3 at 0.25 and 0.75), without a report"
G = LIST(0, 0, 1, 1) &' LIST(0, 1, 0, 1) &' LIST(1, 1, 1, 1)*1.7E308
FULLBICUBIC(LIST(0.5, 0.25) &' LIST(0.5, 0.75), 2, 2, G)
"logistic regressions on a covariate near the largest double (times 1.7E307): the intercept, p-values and the slope's ratio to its standard error as for the covariate near 1 (slope 0.43320148, error 0.37486571), the slope and error divided by 1.7E307 (2.548E-308, 2.205E-308), without a report; MLOGREG's coefficients, of the first category against the second, are LOGREG's with the opposite sign"
X = LIST(1, 2, 3, 4, 5, 6, 7, 8)
Y = LIST(0, 0, 1, 0, 1, 1, 0, 1)
LOGREG(X &' Y)
LOGREG((X*1.7E307) &' Y)
MLOGREG(X &' (Y + 1), 2, LIST(1, 2))
MLOGREG((X*1.7E307) &' (Y + 1), 2, LIST(1, 2))
"LAKATOS's total sample size for one period, failure probability p in the control arm and p/2 in the other, alpha 0.05, power 0.8: 12 (za + zb)^2/p by both methods (the step probability 1 - (1 - p) is formed without the 1 - p that was 1 for p = 1E-300): 9.4186557E11 for p = 1E-10, 9.4186557E301 for 1E-300, + for 1E-310"
Z = LIST(0)
LAKATOS(1, 1, 1, Z, Z, Z, LIST(1E-10), Z, 0.05, 0.8, 0.5, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0)
LAKATOS(1, 1, 1, Z, Z, Z, LIST(1E-300), Z, 0.05, 0.8, 0.5, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0)
LAKATOS(1, 1, 1, Z, Z, Z, LIST(1E-300), Z, 0.05, 0.8, 0.5, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0)
LAKATOS(1, 1, 1, Z, Z, Z, LIST(1E-310), Z, 0.05, 0.8, 0.5, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0)
"NLM's targets are scale-free: the distances 3, 4, 5 times 3E307 (their squares beyond the doubles) give the configuration and stress of 3, 4, 5 from the same start, without a report"
D = LIST(3, 4, 5)
S = LIST(0, 1, 0) &' LIST(0, 0, 1)
NLM(D, 5, 2, S)
NLM(D*3E307, 5, 2, S)
"MSCALE maps each column onto 0..1: (1.7E308, -1.7E308, 0, 8.5E307), whose range is beyond the doubles, to 1, 0, 0.5, 0.75 as it maps (2, -2, 0, 1), without a report"
MSCALE(LIST(1.7E308, -1.7E308, 0, 8.5E307) &' LIST(1, 2, 3, 5))
MSCALE(LIST(2, -2, 0, 1) &' LIST(1, 2, 3, 5))
