#!/usr/bin/python3
"""Reference values for the tests of the complex arithmetic.

Writes cmplxref.txt beside this script: blocks "@name nargs", then one line
per case with the arguments (doubles written to read back exactly) and the
reference values (mpmath at 30 digits, written with 20): the quotient and the
product of random pairs over sixty orders of magnitude, and the modulus over
the whole double range.

Run from this folder with Debian's python3-mpmath and python3-numpy:
    /usr/bin/python3 mkcmplx.py
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "specfun", "data"))
from refblock import blockwriter, mpsetup, tablefile  # noqa: E402

mp = mpsetup(30)
rng = np.random.default_rng(20240623)
out = tablefile(__file__, "cmplxref.txt", "# Complex arithmetic reference values (mpmath, 30 digits).",
                "# Made by mkcmplx.py; do not edit.")
block = blockwriter(out)


rows = []
for _ in range(200):
    a, b, c, d = [float(v) for v in rng.uniform(-1, 1, 4) * np.exp(rng.uniform(-30, 30, 4))]
    q = mp.mpc(a, b) / mp.mpc(c, d)
    p = mp.mpc(a, b) * mp.mpc(c, d)
    rows.append((a, b, c, d, q.real, q.imag, p.real, p.imag))
out.write("# z/w and z w: re z, im z, re w, im w; re and im of the quotient, then of the product\n")
block("cdivmult", 4, rows)
rows = []
for _ in range(200):
    a, b = [float(v) for v in rng.uniform(-1, 1, 2) * np.exp(rng.uniform(-700, 700, 2))]
    rows.append((a, b, abs(mp.mpc(a, b))))
block("cabs", 2, rows)
out.close()
