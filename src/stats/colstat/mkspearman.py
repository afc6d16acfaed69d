"""Writes spearman.inc: for n = 3 .. 10 the number of permutations p of
1..n with sum (i - p(i))^2 = (n^3 - n)/3 - 2k, for k = 0 .. (n^3 - n)/12
(Spearman's rho from -1 up to 0), counted by a dynamic programme over the
positions (a permutation built position by position, the set of values used
as a bit mask). Run with /usr/bin/python3 from this folder."""
from collections import defaultdict


def counts(n):
    # state: (mask of used values, partial sum of squares) -> permutations
    layer = {(0, 0): 1}
    for i in range(n):
        nxt = defaultdict(int)
        for (mask, s), c in layer.items():
            for v in range(n):
                if not mask >> v & 1:
                    nxt[(mask | 1 << v, s + (i - v) ** 2)] += c
        layer = nxt
    bysum = defaultdict(int)
    for (_, s), c in layer.items():
        bysum[s] += c
    top = (n ** 3 - n) // 3
    return [bysum.get(top - 2 * k, 0) for k in range((n ** 3 - n) // 12 + 1)]


with open("spearman.inc", "w") as out:
    out.write("// Made by mkspearman.py; do not edit. Counts of permutations of 1..n by\n")
    out.write("// the sum of squared rank differences, rho from -1 (k = 0) up to 0.\n")
    for n in range(3, 11):
        c = counts(n)
        out.write("constexpr uint32_t SPEARMAN%d[] = {%s};\n" % (n, ", ".join(map(str, c))))
