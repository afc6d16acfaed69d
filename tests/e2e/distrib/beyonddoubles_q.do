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
