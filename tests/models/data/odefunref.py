"""mpmath's Taylor-series integrator (odefun) as the reference scripts of
this folder use it: a solution at two precisions, kept only where they agree.
"""
import sys

import mpmath as mp


def solve(f, y0, times, dps):
    """The states of y' = f(t, y), y(0) = y0, at the times, at dps digits."""
    with mp.workdps(dps):
        s = mp.odefun(f, 0, [mp.mpf(v) for v in y0])
        return [[+v for v in s(t)] for t in times]


def agreed(name, f, y0, times):
    """The 40-digit solution at the times, after checking that the 30-digit
    one agrees with it to 1e-20 relative to each state's largest size; the
    script ends with a message naming the problem where they do not."""
    lo = solve(f, y0, times, 30)
    hi = solve(f, y0, times, 40)
    scale = [max(abs(row[k]) for row in hi) for k in range(len(y0))]
    for t, a, b in zip(times, lo, hi):
        worst = max(abs(a[k] - b[k]) / scale[k] for k in range(len(y0)))
        if worst > 1e-20:
            sys.exit("%s at %s: the two precisions differ by %s" % (name, t, mp.nstr(worst, 3)))
    return hi
