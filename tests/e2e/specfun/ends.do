"Values at the ends of the range: the Airy functions far left, Kummer's functions with large parameters, Bernoulli numbers beyond the doubles"
NFORMAT = "-1 16 0 0 2 0"
"-2.26443300895512E-4, -5.3520004517E-6 (the phase's digits: 5E-3 of the modulus 5.6E-6)"
AIRY(-1E13)
AIRY(-1E20)
"no digit of the phase: a loss of significance, 0"
AIRY(-1E200)
AIRYD(-1E21)
"-0.0726871478762, 2.8237089E-7, 0.0011707425"
CHM(-100.5, 2, 10)
CHM(60, 2.5, -15)
CHM(-250.5, 2, 2)
"438276387573.14891: in doubles the series cancelled and it warned, giving -5.05E9"
CHM(-50.5, -3.3, 30)
"0.0628997901"
CHU(0.5, -250, 2)
"B_1004 < 0, B_1006 > 0"
BERNUM(1004)
BERNUM(1006)
"beyond the doubles: MAXPOS with the sign after the overflow report, where a 0/0 gave 0"
CHEBYSHEV1(-2, 601)
KER(1E-15, 20)
STRUVEH(1E-200, -3)
STRUVED(1E-200, -3)
"1, 1.7724538509055E-9, 1.18034059901610E16"
ZETA(2E154)
BETA(0.5, 1E18)
LE1(1E16, 0.5)
