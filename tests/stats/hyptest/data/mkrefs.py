"""Reference results of the normality tests from scipy.stats, for
tests/stats/hyptest. Reads the data sets that mkrefs.R copied from R into
rtables.txt and writes pytables.txt beside this script: blocks "@name 0"
of one line, the result columns of SKEWT and KURTT [Z, P, Q, two-sided]
(scipy's skewtest and kurtosistest) and NORMT [b1, b2, K2, U] (skew,
kurtosis with fisher=False, normaltest).

Run: /usr/bin/python3 mkrefs.py
"""
import os

import numpy as np
from scipy import stats

here = os.path.dirname(os.path.abspath(__file__))


def datasets():
    d, name = {}, None
    for line in open(os.path.join(here, "rtables.txt")):
        if line.startswith("@data."):
            name = line[6:].split()[0]
        elif name and not line.startswith("@") and not line.startswith("#"):
            d[name] = np.array([float(x) for x in line.split()])
            name = None
    return d


def column(z):
    p, q = stats.norm.cdf(z), stats.norm.sf(z)
    return [z, p, q, 2 * p if z < 0 else 2 * q]


data = datasets()
# a platykurtic sample: two values, four times each (kurtosis 1)
data["twovalues"] = np.array([0, 0, 0, 0, 1, 1, 1, 1.0])
with open(os.path.join(here, "pytables.txt"), "w") as out:
    out.write("# Normality tests: reference values from scipy.stats.\n# Made by mkrefs.py; do not edit.\n")
    for name in ["dist", "mpg0", "ozone5", "speed", "twovalues"]:
        x = data[name]
        rows = {
            "SKEWT": column(stats.skewtest(x).statistic),
            "KURTT": column(stats.kurtosistest(x).statistic),
            "NORMT": [stats.skew(x), stats.kurtosis(x, fisher=False), stats.normaltest(x).statistic,
                      stats.normaltest(x).pvalue],
        }
        if name == "twovalues":
            # skewness 0: scipy's skewtest puts y = 1 in place of y = 0 (its
            # Z would be 1.01); Z = 0 there is pinned in the test itself
            del rows["SKEWT"], rows["NORMT"]
        for test, v in rows.items():
            out.write("@%s.%s 0\n%s\n" % (test, name, " ".join("%.17g" % float(a) for a in v)))
