#!/usr/bin/python3
"""Prints the constants of the exponential and logarithm kernels of
src/core/vecexplogkernels.h, from mpmath at 60 digits:

ln 2 as the double nearest it and its remainder (the exponential's
reduction, exact with a fused multiply-add); ln 2 as a double of 42
significant bits and its remainder (the logarithm's e ln 2, exact for
|e| < 2^11); log10(e) as a double and its remainder; 2^(j/16) for
j = 0..15 as the double nearest it and its remainder; the coefficients
1/(k+2)! (k = 0..5) of (exp(r) - 1 - r) / r^2, whose Taylor series
truncated after r^7 errs below 2e-18 relative for |r| <= ln(2)/32; and
l[0..7] of (2 atanh(s) - 2s) / s^3 as a polynomial in z = s^2 for
|s| <= (sqrt 2 - 1)/(sqrt 2 + 1), a Chebyshev fit of near-minimax error
(printed relative to log(1+f)). Each printed lowest degree first as
hexadecimal floats, with the truncation errors as comments. Run with
/usr/bin/python3 (needs mpmath)."""
import mpmath as mp

mp.mp.dps = 60


def hexd(v):
    return float(v).hex()


def split(c, bits):
    m, e = mp.frexp(c)
    hi = mp.ldexp(mp.floor(mp.ldexp(m, bits)), e - bits)
    return float(hi), float(c - hi)


ln2 = mp.log(2)
print("LN2A =", hexd(ln2), " LN2B =", hexd(ln2 - mp.mpf(float(ln2))))
hi, lo = split(ln2, 42)
print("LN2HI =", hexd(hi), " LN2LO =", hexd(lo))
l10 = 1 / mp.log(10)
print("LOG10EHI =", hexd(l10), " LOG10ELO =", hexd(l10 - mp.mpf(float(l10))))
t = [mp.power(2, mp.mpf(j) / 16) for j in range(16)]
print("EXP2THI =", ", ".join(hexd(v) for v in t))
print("EXP2TLO =", ", ".join(hexd(v - mp.mpf(float(v))) for v in t))
print("EXPC =", ", ".join(hexd(1 / mp.factorial(k + 2)) for k in range(6)))
r = mp.log(2) / 32
print("// exp truncation:", mp.nstr(r**8 / mp.factorial(8) * mp.exp(r), 3))
s = (mp.sqrt(2) - 1) / (mp.sqrt(2) + 1)
zmax = s * s * mp.mpf('1.0001')


def logq(z):
    if z == 0:
        return mp.mpf(2) / 3
    t = mp.sqrt(z)
    return (2 * mp.atanh(t) - 2 * t) / t**3


p, err = mp.chebyfit(logq, [0, zmax], 8, error=True)
print("LOGC =", ", ".join(hexd(c) for c in reversed(p)))
print("// log fit error:", mp.nstr(err * zmax / 2, 3))
