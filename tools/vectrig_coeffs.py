#!/usr/bin/python3
"""Prints the constants of the tangent, sine, cosine and arctangent kernels
of src/core/vectrigkernels.h, from mpmath at 60 digits:

pi/2 in three parts (each the double nearest what the parts before it leave),
pi/4 and pi/2 as a double and its remainder; (tan(r) - r) / r^3 - 1/3 over
z = r^2 as a Pade approximant P(z)/Q(z) (degrees 3 and 3, from the Taylor
series), its error over [0, 0.7854^2] (|r| just past pi/4, where the
reduction's rounding can leave it); the coefficients s[0..6] of
(sin(r) - r) / r^3 and c[0..5] of (cos(r) - 1 + r^2/2) / r^4 as polynomials
in z on the same range, and a[0..11] of
(atan(u) - u) / u^3 in z = u^2 on [0, 0.4143^2] (|u| just past tan(pi/8)),
each a Chebyshev fit of near-minimax error, printed lowest degree first as
hexadecimal floats. The fits' errors relative to the functions are printed
as comments. Run with /usr/bin/python3 (needs mpmath)."""
import mpmath as mp

mp.mp.dps = 60


def hexd(v):
    return float(v).hex()


def parts(c, k):
    out, rest = [], mp.mpf(c)
    for _ in range(k):
        d = float(rest)
        out.append(d)
        rest -= mp.mpf(d)
    return out


def fit(f, hi, n):
    # chebyfit gives the coefficients highest degree first
    p, err = mp.chebyfit(f, [0, hi], n, error=True)
    return [float(c) for c in reversed(p)], err


def tanq(z):
    if z == 0:
        return mp.mpf(1) / 3
    r = mp.sqrt(z)
    return (mp.tan(r) - r) / r**3


def sinq(z):
    if z == 0:
        return -mp.mpf(1) / 6
    r = mp.sqrt(z)
    return (mp.sin(r) - r) / r**3


def cosq(z):
    if z == 0:
        return mp.mpf(1) / 24
    return (mp.cos(mp.sqrt(z)) - 1 + z / 2) / z**2


def atanq(z):
    if z == 0:
        return -mp.mpf(1) / 3
    u = mp.sqrt(z)
    return (mp.atan(u) - u) / u**3


print("// pi/2 = PIO2A + PIO2B + PIO2C")
for name, v in zip(("PIO2A", "PIO2B", "PIO2C"), parts(mp.pi / 2, 3)):
    print("constexpr double %s = %s;" % (name, hexd(v)))
for name, c in (("PIO4", mp.pi / 4), ("PIO2", mp.pi / 2)):
    hi, lo = parts(c, 2)
    print("constexpr double %sHI = %s, %sLO = %s;" % (name, hexd(hi), name, hexd(lo)))
print("constexpr double TWOOPI = %s;" % hexd(2 / mp.pi))
print("constexpr double TANPIO8 = %s, TAN3PIO8 = %s;" % (hexd(mp.tan(mp.pi / 8)), hexd(mp.tan(3 * mp.pi / 8))))
# (tan(r) - r) / r^3 = 1/3 + z g(z): g's Pade approximant of degrees 3 and 3,
# from the Taylor series of tan
taylor = mp.taylor(mp.tan, 0, 60)
pp, qq = mp.pade([taylor[2 * k + 5] for k in range(25)], 3, 3)


def tang(z):
    r = mp.sqrt(z)
    return ((mp.tan(r) - r) / r**3 - mp.mpf(1) / 3) / z


err = max(abs(mp.polyval(pp[::-1], z) / mp.polyval(qq[::-1], z) - tang(z)) / tang(z)
          for z in mp.linspace(mp.mpf(10)**-6, mp.mpf("0.7854")**2, 400))
print("// error %.2e relative to g" % float(err))
for name, c in (("TANP", pp), ("TANQ", qq)):
    print("constexpr double %s[%d] = {%s};" % (name, len(c), ", ".join(hexd(v) for v in c)))
for name, f, hi, n in (("SINC", sinq, mp.mpf("0.7854") ** 2, 7),
                       ("COSC", cosq, mp.mpf("0.7854") ** 2, 6), ("ATANC", atanq, mp.mpf("0.4143") ** 2, 12)):
    c, err = fit(f, hi, n)
    print("// error %.2e relative to the function" % float(err / abs(f(mp.mpf(0)))))
    print("constexpr double %s[%d] = {" % (name, n))
    for i in range(0, n, 3):
        print("    " + ", ".join(hexd(v) for v in c[i:i + 3]) + ",")
    print("};")
