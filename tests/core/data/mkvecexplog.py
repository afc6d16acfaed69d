#!/usr/bin/python3
"""Reference values of EXP, LOG and LOG10 for tests/core/vecexplog_test.cpp:
from a large random sample over the whole domain (every binary exponent for
the logarithms, the whole finite range for the exponential, and the ranges
most used) the arguments whose values lie nearest a midpoint between two
doubles (the hardest to round), with the edges: results near overflow,
subnormal results, subnormal arguments, the logarithms near 1, powers of 10.
Writes blocks @exp, @log and @log10 of lines "x hi lo", hi + lo the value to
about 2^-106 relative (mpmath, 60 digits).

usage: mkvecexplog.py FILE
Run with /usr/bin/python3 (needs mpmath); about half a minute."""
import math, random, sys

import mpmath as mp

mp.mp.dps = 60
random.seed(20261215)
SAMPLE, KEEP = 6000, 80


def hilo(v):
    hi = float(v)
    return hi, float(v - mp.mpf(hi))


def hardness(v):
    """Distance of v from the nearest midpoint between doubles, in ulps."""
    hi = float(v)
    if hi == 0 or math.isinf(hi):
        return 1.0
    u = math.ulp(hi)
    frac = float((v - mp.mpf(hi)) / u)  # in [-0.5, 0.5]
    return 0.5 - abs(frac)


def table(fn, sample, edges):
    xs = sorted(set(sample), key=lambda x: hardness(fn(mp.mpf(x))))[:KEEP] + edges
    return [(x,) + hilo(fn(mp.mpf(x))) for x in xs]


def main():
    out = open(sys.argv[1], 'w')
    out.write('# EXP, LOG and LOG10 at the arguments of a large random sample whose values lie\n'
              '# nearest a midpoint between doubles, and at the edges of their ranges.\n'
              '# Made by mkvecexplog.py; do not edit.\n# argument; the value as hi + lo\n')
    expx = [random.uniform(-708, 709.7) for _ in range(SAMPLE // 2)] + [random.uniform(-1, 1) for _ in range(SAMPLE // 2)]
    expedge = [709.78, 709.7, 709.436, 709.437, 708.0, -708.0, -708.4, -708.5, -709.0, -720.0, -740.0, -744.4, -745.1,
               0.34657359027997264, -0.34657359027997264, 0.3465735902799727, 1e-10, -1e-10, 2.0**-30]
    logx = [math.ldexp(random.uniform(1, 2), random.randint(-1074, 1023)) for _ in range(SAMPLE // 2)]
    logx = [x for x in logx if x > 0 and not math.isinf(x)] + [random.uniform(0.5, 2) for _ in range(SAMPLE // 2)]
    logedge = [5e-324, 1e-320, 2.2250738585072014e-308, 2.225073858507201e-308, 1.7976931348623157e308,
               0.7071067811865476, 0.7071067811865475, 1.4142135623730951, 1.414213562373095, 1 + 2.0**-52,
               1 - 2.0**-53, 1.0001, 0.9999, 10.0, 1000.0, 1e22, 1e-5, 2.0, 0.5]
    for name, fn, xs, edges in (('exp', mp.exp, expx, expedge), ('log', mp.log, logx, logedge),
                                ('log10', mp.log10, logx, logedge)):
        out.write(f'@{name} 1\n')
        for x, hi, lo in table(fn, xs, edges):
            out.write(f'{x!r} {hi!r} {lo!r}\n')


main()
