#!/usr/bin/python3
"""Reference table of the elliptic integrals at the edges of their forms
(tests/specfun/elliptic_test.cpp, EdgeFormsAgainstMpmath): CEL with p next to
0 and below -1E150, EL2 about the x beyond which it is the complete integral,
LE3 about the exchange of a large characteristic n for m/n (n s^2 = 16,
|m| = n/16) and up to the largest n, and EL3 of p up to the largest double
with the smallest and the largest x.

Each line reads NAME arg1 arg2 ... = value, the arguments written so that
they read back as the same doubles; the values from mpmath's ellipf, ellipe,
ellippi at 50 digits, rounded to 25; CEL with p next to 0 only at q = 1,
where it is pi/2 (a + b/sqrt(p))/(1 + sqrt(p)) (1 - p would need 324 digits).

Run from this folder with /usr/bin/python3 (needs mpmath):
    /usr/bin/python3 elledges_refs.py
"""
import mpmath as mp

mp.mp.dps = 50


def row(out, name, args, v):
    out.write("%s %s = %s\n" % (name, " ".join(repr(float(a)) for a in args),
                                mp.nstr(mp.mpf(v), 25, min_fixed=-5, max_fixed=25)))


def legendre_d(phi, m):
    if m == 0:
        return phi / 2 - mp.sin(2 * phi) / 4
    return (mp.ellipf(phi, m) - mp.ellipe(phi, m)) / m


def cel_ref(q, p, a, b):
    if q == 1 and p > 0:
        r = mp.sqrt(mp.mpf(p))
        return mp.pi / 2 * (a + b / r) / (1 + r)
    # the integral over [0, pi/2] of (a cos^2 + b sin^2) / ((cos^2 + p sin^2)
    # sqrt(cos^2 + q sin^2)), a principal value for p < 0
    m = 1 - mp.mpf(q)
    n = 1 - mp.mpf(p)
    a, b = mp.mpf(a), mp.mpf(b)
    # for n > 1 the principal value as K(m) - Pi(m/n, m) (DLMF 19.6.5), which
    # needs no digits beyond the 50 for n up to 1.7E308 (checked in main
    # against the real part of ellippi at n = 4, m = 0.5); where m/n is below 1e-40, K - Pi(m/n, m) is
    # -(m/n) times the integral of sin^2/Delta, (K - E)/m, to 40 digits
    def pv(n):
        if m / n < mp.mpf(10) ** -40:
            return -(mp.pi / 4 if m == 0 else (mp.ellipk(m) - mp.ellipe(m)) / m) * m / n
        return mp.ellipk(m) - mp.ellippi(m / n, m)
    return -(b - a) / n * mp.ellipk(m) + (a + (b - a) / n) * (pv(n) if n > 1 else mp.ellippi(n, m))


def main():
    m = mp.mpf(0.5)
    assert abs(mp.ellipk(m) - mp.ellippi(m / 4, m) - mp.re(mp.ellippi(4, m))) < mp.mpf(10) ** -30
    with open("elledges_ref.txt", "w") as out:
        out.write("# elliptic integrals at the edges of their forms, mpmath at 50 digits\n")
        out.write("# Made by elledges_refs.py; do not edit.\n")
        for q in [1, 0.5, 1e-8]:
            for p in ([5e-324, 1e-300] if q == 1 else []) + [1e-30, -1e100, -1e149, -1e151, -1e200, -1e300, -1.7e308]:
                for a, b in [(1, 1), (1, 0.3), (0.2, -2)]:
                    row(out, "CEL", [q, p, a, b], cel_ref(q, p, a, b))
        for x in [1e149, 1e151, 1e300, 1.7e308]:
            for m in [0, 0.5, 0.999]:
                for a, b in [(1, 1), (1, 0.3), (0.2, -2)]:
                    phi = mp.atan(mp.mpf(x))
                    row(out, "EL2", [x, m, a, b], a * mp.ellipf(phi, m) + (b - a) * legendre_d(phi, m))
        # n s^2 about 16 (s = sin 0.41 and sin 0.42 at n = 100), |m| about n/16,
        # m far beyond n, n up to the largest double, and amplitudes past pi/2
        cases = [(0.41, 0.5, 100), (0.42, 0.5, 100), (0.41, -6.5, 100), (0.42, -6.2, 100),
                 (1.5, -620, 1e4), (1.5, -630, 1e4), (0.3, -1e6, 1e4), (1.5, -1e6, 1e4), (20, -1e3, 1e4),
                 (1.5, 0.5, 1.7e308), (0.3, 0.99, 1e308), (-4, 0.9, 1.7e308), (20, -3, 1e307), (1e-100, 0.5, 1e300)]
        for phi, m, n in cases:
            row(out, "LE3", [phi, m, n], mp.ellippi(-mp.mpf(n), mp.mpf(phi), m))
        cases = [(1e-100, 0.5, 1e300), (1e-150, 0.5, 1.7e308), (1e-160, 0.5, 1e300), (1e20, 0.5, 1.7e308),
                 (1e200, 0.9, 1e308), (-1e300, 0.5, 1e300), (3, -1e6, 1e4), (3, -100, 1e4), (1e17, 0.5, 10),
                 (1.7e308, 0.5, 1.7e308), (0.4, -6.5, 101)]
        for x, m, p in cases:
            row(out, "EL3", [x, m, p], mp.ellippi(1 - mp.mpf(p), mp.atan(mp.mpf(x)), m))


main()
