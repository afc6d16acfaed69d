"Densities and quantiles beyond the doubles are MAXPOS after an overflow report; those that fit come without a report (right values from mpmath at 40 digits)"
"the chi-square density at 5E-324: x^(n/2 - 1) e^(-x/2)/(2^(n/2) gamma(n/2)) is 1.0116346E317 for n = 1E-6, +MAXPOS after the report; 4.9982155E303 at 1E-310; 1.7948069E161 for n = 1 (6.6027257E160 with noncentrality 2) and 3.2545994E80 for n = 1.5"
CHISQD(5E-324, 1E-6)
CHISQD(1E-310, 1E-6)
(ABS(CHISQD(1E-310, 1E-6)/4.998215525233917E303 - 1) < 1E-13)
(ABS(CHISQD(5E-324, 1)/1.7948069285245253E161 - 1) < 1E-13)
(ABS(CHISQD(5E-324, 1, 2)/6.602725698762352E160 - 1) < 1E-13)
(ABS(CHISQD(5E-324, 1.5)/3.2545994262987865E80 - 1) < 1E-13)
"the chi-square quantile of a mean n + l beyond the doubles: +MAXPOS after the report"
CHISQI(0.5, 1E308, 1E308)
"quantiles and densities of shapes near the largest double that fit, no report: the chi-square median of n = 1.7E308 degrees of freedom, n - 2/3, is 1.7E308; the gamma median of shape 8.5E307, a - 1/3, is 8.5E307; the gamma density at its mean, 1/sqrt(2 pi a), is 4.3271366E-155"
(CHISQI(0.5, 1.7E308, 0)/1.7E308 - 1)
(GAMMAI(0.5, 8.5E307, 1, 0)/8.5E307 - 1)
(ABS(GAMMAD(8.5E307, 8.5E307, 1, 0)/4.327136576535075E-155 - 1) < 1E-13)
"the beta quantile on the range (-1.7E308, 1.7E308): -1.7E308 + 3.4E308 y for the quantile y on (0, 1): 0 and 8.5E307 for the uniform at 0.5 and 0.75; -7.7389460E307 for shapes 2 and 3 at 0.3 (y = 0.27238394207510534), no report"
BETAI(0.5, 1, 1, 0, -1.7E308, 1.7E308)
BETAI(0.75, 1, 1, 0, -1.7E308, 1.7E308)
BETAI(0.3, 2, 3, 0, -1.7E308, 1.7E308)
(ABS(BETAI(0.3, 2, 3, 0, -1.7E308, 1.7E308)/(-7.738945969446418E307) - 1) < 1E-13)
"the beta distribution and density on that range: 0.5 and 0.75 for the uniform at 0 and 8.5E307, its density 1/3.4E308 = 2.9411765E-309; 0.3 for shapes 2 and 3 at -7.7389460E307, where the density is 12 y (1 - y)^2/3.4E308 = 1.7304828/3.4E308 (y = 0.27238394207510534), no report"
BETAF(0, 1, 1, 0, -1.7E308, 1.7E308)
BETAF(0.85E308, 1, 1, 0, -1.7E308, 1.7E308)
BETAD(0, 1, 1, 0, -1.7E308, 1.7E308)
(ABS(BETAF(-7.738945969446418E307, 2, 3, 0, -1.7E308, 1.7E308)/0.3 - 1) < 1E-13)
(ABS(BETAD(-7.738945969446418E307, 2, 3, 0, -1.7E308, 1.7E308)*1.7E308*2/1.7304828399624699 - 1) < 1E-13)
"the F quantile of 5 and 0.01 degrees of freedom: about 10^597.86 at 0.999 and 10^79995.9 at 0.9999 (for 0.0001), +MAXPOS after the report; 1E250 at 0.94513704510245254 and QFF(1E300, 5, 0.01) = 0.96914829 (the upper tail at 1E300 is 0.030851707)"
QFI1(0.999, 5, 0.01)
QFI1(0.9999, 5, 0.0001)
(ABS(QFI1(0.94513704510245254, 5, 0.01)/1E250 - 1) < 1E-10)
QFF(1E300, 5, 0.01)
