#!/usr/bin/env python3
# The true values of the rows of signscaled.do (mpmath, 40 digits): roots,
# quantiles and densities whose searches meet values below 1E-162 (or
# above 1E154), where a product of two of them leaves the doubles.
from mpmath import mp, mpf, sqrt, gammainc, betainc, findroot, exp, gamma, pi, log, erfc, hyp1f1, quad

mp.dps = 40
p = mpf('1e-200')


def show(name, v):
    print(f"{name}: {mp.nstr(v, 17)}")


show("ROOT C(T^2 - 1/2)", sqrt(mpf(1) / 2))
show("ROOT C(T - 1/3)", mpf(1) / 3)


def inverse(cdf, guess):
    # solve log cdf(x) = log p in log x (the values are far below 1)
    return exp(findroot(lambda u: log(cdf(exp(u))) - log(p), log(guess)))


chi3 = lambda x: gammainc(mpf(3) / 2, 0, x / 2, regularized=True)
show("CHISQI(1E-200, 3)", inverse(chi3, mpf('1e-133')))
# noncentral, L = 2: e^(-L/2) times the central term; the next term is x times smaller
show("CHISQI(1E-200, 3, 2)", inverse(lambda x: exp(-1) * chi3(x), mpf('2e-133')))
f37 = lambda x: betainc(mpf(3) / 2, mpf(7) / 2, 0, 3 * x / (3 * x + 7), regularized=True)
show("QFI1(1E-200, 3, 7)", inverse(f37, mpf('3e-134')))
show("QFI1(1E-200, 3, 7, 2)", inverse(lambda x: exp(-1) * f37(x), mpf('7e-134')))
show("BETAI(1E-200, 2, 3)", inverse(lambda x: betainc(2, 3, 0, x, regularized=True), mpf('4e-101')))
show("GAMMAI(1E-200, 3)", inverse(lambda x: gammainc(3, 0, x, regularized=True), mpf('4e-67')))
# the t distribution's lower tail with 5 degrees of freedom, by the beta function
t5 = lambda t: betainc(mpf(5) / 2, mpf(1) / 2, 0, 5 / (5 + t * t), regularized=True) / 2
show("STUTI1(1E-200, 5)", -inverse(lambda u: t5(u), mpf('1.5e40')))
show("GAUSSI(1E-200)", -inverse(lambda u: erfc(u / sqrt(2)) / 2, mpf(30)))
show("STUTD(0, 5, 0)", gamma(3) / (gamma(mpf(5) / 2) * sqrt(5 * pi)))
# ASTUT near 0 is 2 x f(0); with D, f(0) = e^(-D^2/2) f(0) of the central t
f0 = gamma(3) / (gamma(mpf(5) / 2) * sqrt(5 * pi))
show("ASTUT(1E-200, 5, 0)", 2 * mpf('1e-200') * f0)
show("ASTUT(1E-100, 5, 1)", 2 * mpf('1e-100') * f0 * exp(mpf(-1) / 2))
show("ASTUTI1(1E-200, 5, 0)", p / (2 * f0))
show("ASTUTI1(1E-200, 5, 1)", p / (2 * f0 * exp(mpf(-1) / 2)))
# ASTUTI3(1E-200, 1E-150, 5): 2E-150 f(0) e^(-D^2/2) = 1E-200
show("ASTUTI3(1E-200, 1E-150, 5)", sqrt(-2 * log(p / (2 * mpf('1e-150') * f0))))


# ASTUT with D != 0 near 0: the noncentral t density (two confluent
# hypergeometric series) integrated over [-x, x]
def nctdensity(t, n, d):
    s = n + t * t
    z = d * d * t * t / (2 * s)
    a = n ** (n / 2) * gamma(n + 1) / (2 ** n * exp(d * d / 2) * s ** (n / 2) * gamma(n / 2))
    return a * (sqrt(2) * d * t / sqrt(s) * hyp1f1(n / 2 + 1, mpf(3) / 2, z) / gamma((n + 1) / 2)
                + hyp1f1((n + 1) / 2, mpf(1) / 2, z) / (sqrt(s) * gamma(n / 2 + 1)))


def astut(x, n, d):
    x, n, d = mpf(x), mpf(n), mpf(d)
    return quad(lambda t: nctdensity(t, n, d), [-x, 0, x])


show("ASTUT(1E-19, 5, 1)", astut('1e-19', 5, 1))
show("ASTUT(0.0099999999, 5, 1)", astut('0.0099999999', 5, 1))
show("ASTUT(0.0099999999, 3, -2)", astut('0.0099999999', 3, -2))
show("ASTUTI1(1E-17, 5, 1)", mpf('1e-17') / (2 * nctdensity(mpf(0), mpf(5), mpf(1))))
