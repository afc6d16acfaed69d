#!/usr/bin/python3
"""Reference values of MOD(x, y) for tests/core/mod_test.cpp: the remainder
of x by y with the sign of y, x - floor(x/y) y, by exact rational
arithmetic on the doubles x and y (fractions.Fraction), in the block format
of tests/specfun/data/refblock.py ("@name nargs", then x, y and the value,
each written to read back exactly).

- exact (x, y): values MOD must give exactly: the report's four (1E16 mod 3,
  2^53 + 2 mod 3, 1E16 + 2 mod 9, 1E16 mod 3.5); integers within 1000 of
  2^53 and of 2^54 of both signs by y of both signs; 96 random integers in
  [2^53, 2^62) (as doubles) by y in 2..1000, 24 of them by a half or a
  quarter added to y, signs mixed; x up to 1e300 by y up to 1e6; and ordinary integers
  below 2^52 by y in 1..1000.
- ordinary (x, y): random x with three decimals up to 1e6 in magnitude by
  y with three decimals in 0.01..100, of both signs, where x - floor(x/y) y
  in doubles is the value to rounding (none within 1e-9 |y| of a multiple).

usage: /usr/bin/python3 mkmod.py   (writes modref.txt beside it; a second)"""
import os
import random
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'specfun', 'data'))
from refblock import tablefile  # noqa: E402

random.seed(20261218)
TWO53 = 2 ** 53


def mod(x, y):
    """The exact remainder of the doubles x and y with the sign of y."""
    fx, fy = Fraction(x), Fraction(y)
    return fx - (fx / fy).__floor__() * fy


def row(x, y, exact=True):
    x, y = float(x), float(y)
    r = mod(x, y)
    if exact:
        assert float(r) == r, (x, y)
    return "%r %r %r" % (x, y, float(r))


out = tablefile(__file__, "modref.txt", "# MOD(x, y) by exact rational arithmetic on the doubles.",
                "# Made by mkmod.py; do not edit.")
rows = [row(1e16, 3), row(2.0 ** 53 + 2, 3), row(1e16 + 2, 9), row(1e16, 3.5)]
for base in (TWO53, 2 * TWO53):
    for _ in range(24):
        x = float(base + random.randint(-1000, 1000))
        y = random.randint(2, 1000)
        rows.append(row(random.choice((1, -1)) * x, random.choice((1, -1)) * y))
for k in range(96):
    x = float(random.randrange(TWO53, 2 ** 62))
    y = random.randint(2, 1000) + (random.choice((0.5, 0.25)) if k % 4 == 0 else 0)
    rows.append(row(random.choice((1, -1)) * x, random.choice((1, -1)) * y))
for _ in range(12):
    x = float(random.uniform(1, 10)) * 10.0 ** random.randint(20, 300)
    rows.append(row(random.choice((1, -1)) * x, random.choice((1, -1)) * random.randint(2, 10 ** 6)))
for _ in range(48):
    x = random.randrange(-2 ** 52, 2 ** 52)
    rows.append(row(x, random.choice((1, -1)) * random.randint(1, 1000)))
out.write("@exact 2\n" + "\n".join(rows) + "\n")

rows = []
while len(rows) < 96:
    x = round(random.uniform(-1, 1) * 10.0 ** random.randint(0, 6), 3)
    y = random.choice((1, -1)) * round(random.uniform(0.01, 100), 3)
    if y == 0:
        continue
    r = mod(x, y)
    if abs(r) < Fraction(abs(y)) * Fraction(1, 10 ** 9) or abs(r - Fraction(y)) < Fraction(abs(y)) * Fraction(1, 10 ** 9):
        continue
    rows.append(row(x, y, False))
out.write("@ordinary 2\n" + "\n".join(rows) + "\n")
out.close()
