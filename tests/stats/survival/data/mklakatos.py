"""A simulation of two-arm survival trials, for the power of LAKATOS's
log-rank method in tests/stats/survival/reference_test.cpp.

The trial (time unit one year): subjects enter uniformly over the first
year and are followed to the end of year 3; the control arm fails at the
constant hazard -log(1 - 0.3) a year, the experimental arm at 0.6 times
that (hazard ratio 0.6); either arm is lost at the hazard -log(1 - 0.05);
subjects on the experimental treatment leave it for the control one at
the hazard -log(1 - 0.1) and subjects on the control treatment take up
the experimental one at -log(1 - 0.05), again and again (the states of the
chain are treatments, not arms). Half the subjects are in each arm. Each replicate is
tested by the log-rank test at two-sided level 0.05; the power is the
share of rejections.

Writes lakatosref.txt beside this script: the block "@lakatos_sim 1", one
line per total size n: n, the simulated power and its standard error.

Run: /usr/bin/python3 mklakatos.py (about half a minute)
"""
import os

import numpy as np

REPS = 20000
SIZES = [150, 300]
LC = -np.log(1 - 0.3)
LE = 0.6 * LC
LOSS = -np.log(1 - 0.05)
NONCOMPLY = -np.log(1 - 0.1)
DROPIN = -np.log(1 - 0.05)
CHI2_1_95 = 3.841458820694124


def failtimes(rng, ontreatment):
    """Failure times of subjects that start on the experimental treatment
    (True) or on the control one (False) and switch between them at the
    hazards NONCOMPLY (off the experimental) and DROPIN (onto it), again and
    again: the next event of each subject drawn from the total hazard."""
    on = ontreatment.copy()
    t = np.zeros(len(on))
    fail = np.full(len(on), np.inf)
    active = np.ones(len(on), bool)
    while active.any():
        idx = np.nonzero(active)[0]
        hf = np.where(on[idx], LE, LC)
        hs = np.where(on[idx], NONCOMPLY, DROPIN)
        t[idx] += rng.exponential(1 / (hf + hs))
        fails = rng.uniform(size=len(idx)) < hf / (hf + hs)
        fail[idx[fails]] = t[idx[fails]]
        active[idx[fails]] = False
        # beyond the end of any follow-up nothing more matters
        active[idx[t[idx] > 3]] = False
        on[idx[~fails]] = ~on[idx[~fails]]
    return fail


def logrank(time, event, group):
    order = np.argsort(time, kind="stable")
    time, event, group = time[order], event[order], group[order]
    n = len(time)
    atrisk = n - np.arange(n)
    atrisk1 = np.cumsum(group[::-1] == 1)[::-1]
    uniq, first = np.unique(time, return_index=True)
    d = np.add.reduceat(event, first)
    d1 = np.add.reduceat(event * (group == 1), first)
    N, N1 = atrisk[first], atrisk1[first]
    keep = (d > 0) & (N > 1)
    d, d1, N, N1 = d[keep], d1[keep], N[keep], N1[keep]
    u = np.sum(d1 - d * N1 / N)
    v = np.sum(d * (N - d) * N1 * (N - N1) / (N * N * (N - 1)))
    return u * u / v


def main():
    rng = np.random.default_rng(20261215)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "lakatosref.txt"), "w") as out:
        out.write("# LAKATOS: simulated log-rank power of one trial (see mklakatos.py).\n")
        out.write("# Made by mklakatos.py; do not edit.\n@lakatos_sim 1\n")
        for n in SIZES:
            rejects = 0
            for _ in range(REPS):
                group = np.arange(n) % 2 + 1  # 1 control, 2 experimental
                fail = failtimes(rng, group == 2)
                lost = rng.exponential(1 / LOSS, n)
                end = 3 - rng.uniform(0, 1, n)
                time = np.minimum(np.minimum(fail, lost), end)
                event = (fail <= np.minimum(lost, end)).astype(float)
                rejects += logrank(time, event, group) > CHI2_1_95
            p = rejects / REPS
            out.write(f"{n} {p:.6g} {np.sqrt(p * (1 - p) / REPS):.6g}\n")


main()
