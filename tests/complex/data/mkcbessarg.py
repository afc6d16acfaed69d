#!/usr/bin/python3
"""Reference values for K of a real order, J of a complex order and Y of an
integral order at complex arguments, and for 1/Gamma(1 + a) - 1.

Writes cbessarg_ref.txt beside this script, in the block format of
refblock.py (mpmath at 30 digits, 20 digits written):
- besselk: z (re, im), nu; K_nu(z), principal branch;
- besselj: z (re, im), nu (re, im); J_nu(z);
- bessely: z (re, im), n; Y_n(z);
- gam1: a; 1/Gamma(1 + a) - 1.
It also checks the coefficient table of gam1 (src/complex/cbessarg.cpp), a
rational approximation of g(t) = (1/Gamma(1 + t) - 1)/t: (R/S)(t) + 1 on
[-0.5, 0] and (P/Q)(t) on [0, 0.5]. It stops unless the forms, evaluated at
30 digits, are within 1e-15 of g(t) on a fine grid, their constant terms
are gamma - 1 and gamma, and the end coefficients are the published ones.
The points cover |z| on both sides of 1 (the series and the recurrence for
K) in every quadrant and on the axes, the negative real axis, half-odd and
integral orders, and orders near 0 where gam1 and Temme's series must not
cancel.

Run from this folder with Debian's python3-mpmath:
    /usr/bin/python3 mkcbessarg.py
"""
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter  # noqa: E402

mp.mp.dps = 30

RADII = [0.05, 0.5, 0.99, 1.01, 2.5, 7, 16.5, 40]
ANGLES = [0, 0.3, 1.5707963267948966, 2.2, 3.141592653589793, -0.4, -1.5707963267948966, -2.9]


def points():
    for r in RADII:
        for th in ANGLES:
            z = mp.mpc(r * mp.cos(th), r * mp.sin(th))
            if th == 0:
                z = mp.mpc(r, 0)
            elif th == 3.141592653589793:
                z = mp.mpc(-r, 0)
            elif abs(th) == 1.5707963267948966:
                z = mp.mpc(0, r if th > 0 else -r)
            yield complex(float(z.real), float(z.imag))


# The table of gam1, lowest power first.
GAM1P = ["0.577215664901533", "-0.409078193005776", "-0.230975380857675", "0.0597275330452234",
         "0.0076696818164949", "-0.00514889771323592", "0.000589597428611429"]
GAM1Q = ["1", "0.427569613095214", "0.158451672430138", "0.0261132021441447", "0.00423244297896961"]
GAM1R = ["-0.422784335098468", "-0.771330383816272", "-0.244757765222226", "0.118378989872749",
         "0.000930357293360349", "-0.0118290993445146", "0.00223047661158249", "0.000266505979058923",
         "-0.000132674909766242"]
GAM1S = ["1", "0.273076135303957", "0.0559398236957378"]
# The values the table must begin and end with (first and last of each list).
GAM1ENDS = {"P": ("0.577215664901533", "0.000589597428611429"), "Q": ("1", "0.00423244297896961"),
            "R": ("-0.422784335098468", "-0.000132674909766242"), "S": ("1", "0.0559398236957378")}


def checkgam1():
    def poly(c, t):
        return mp.polyval([mp.mpf(x) for x in reversed(c)], t)

    def g(t):
        return (1 / mp.gamma(1 + t) - 1) / t
    for name, c in (("P", GAM1P), ("Q", GAM1Q), ("R", GAM1R), ("S", GAM1S)):
        assert (c[0], c[-1]) == GAM1ENDS[name], name
    assert abs(mp.mpf(GAM1R[0]) - (mp.euler - 1)) < 1e-15 and abs(mp.mpf(GAM1P[0]) - mp.euler) < 1e-15
    worst = 0
    for i in range(1, 2001):
        t = mp.mpf(i) / 4000
        worst = max(worst, abs(poly(GAM1P, t) / poly(GAM1Q, t) - g(t)),
                    abs(poly(GAM1R, -t) / poly(GAM1S, -t) + 1 - g(-t)))
    assert worst < 1e-15, worst
    print("gam1 table: worst error of the rational forms %s" % mp.nstr(worst, 3))


def main():
    checkgam1()
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "cbessarg_ref.txt"), "w") as out:
        out.write("# K of real order, J of complex order, Y of integral order at complex z; 1/Gamma(1+a) - 1"
                  " (mpmath, 30 digits).\n# Made by mkcbessarg.py; do not edit.\n")
        block = blockwriter(out)
        rows = []
        for z in points():
            for nu in [0, 1e-12, 0.05, -0.3, 0.5, 1, 1.5, 2.25, -3.7, 3.5]:
                v = mp.besselk(nu, mp.mpc(z.real, z.imag))
                rows.append([z.real, z.imag, nu, v.real, v.imag])
        block("besselk", 3, rows)
        rows = []
        for z in points():
            if abs(z) > 20:
                continue
            for nu in [complex(0, 0), complex(-3, 0), complex(0.4, 0.7), complex(-1.3, -0.2), complex(2, 0)]:
                v = mp.besselj(mp.mpc(nu.real, nu.imag), mp.mpc(z.real, z.imag))
                rows.append([z.real, z.imag, nu.real, nu.imag, v.real, v.imag])
        block("besselj", 4, rows)
        rows = []
        for z in points():
            if z.real < 0 and z.imag == 0:
                continue  # the cut itself: left to the identities
            for n in [0, 1, -2, 5]:
                v = mp.bessely(n, mp.mpc(z.real, z.imag))
                rows.append([z.real, z.imag, n, v.real, v.imag])
        block("bessely", 3, rows)
        rows = []
        for i in range(81):
            a = -0.5 + i * 0.025
            rows.append([a, 1 / mp.gamma(1 + mp.mpf(a)) - 1])
        for a in [1e-9, -1e-9, 0.5 + 1e-9, 1 - 1e-9, 1 + 1e-9]:
            rows.append([a, 1 / mp.gamma(1 + mp.mpf(a)) - 1])
        block("gam1", 1, rows)


if __name__ == "__main__":
    main()
