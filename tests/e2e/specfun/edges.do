"Values next to the poles, zeros and ends where the plain formulas lose digits"
NFORMAT = "-1 16 0 0 2 0"
GAMMA(-27.99999997)
DIGAMMA(-8.282397595229669E11)
BINCOEF(-3, 2)
BINCOEF(2.5, 5)
BINCOEF(3, 4)
ATANH(1E-20)
ASINH(-1E-20)
ACOTANH(1E20)
ACOSECH(1E20)
ACOSH(1.0000000001)
ASECH(0.9999999999)
GUDER(1E-24)
AGUDER(1E-20)
GUDER(0)
"pi/2 beyond the overflow of EXP, without a report"
GUDER(710)
GUDER(-1E300)
"floor(170.5)! = 170! is finite"
FACT(170.5)
FACT(171)
JBETA(1, 17.8636, 0.11153)
