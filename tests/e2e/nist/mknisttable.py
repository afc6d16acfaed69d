#!/usr/bin/python3
"""Writes table.do here: the NIST StRD nonlinear problems of average and
higher difficulty, each fitted from both certified starts as a user fits
them, under the workspace's TOLSOS (1E-8) with MAXITER 1000 and the final
report, beside the certified residual sum of squares and R's nls from the
same start (nlsref.txt, written by mknlsref.R). The data files go to
table.setup/work/ as mknist.py writes them for the single cases. MATHEX 0
keeps the math-error reports of the far trials out of the transcript.
The expected transcript table.out is written by
UPDATE=1 tests/e2e/runcase build/bin tests/e2e/nist/table.do.

    tests/e2e/nist/mknisttable.py
"""
import os
import re

import mknist

HERE = os.path.dirname(os.path.abspath(__file__))


def difficulty(name):
    with open(os.path.join(mknist.DATA, name + ".dat")) as f:
        m = re.search(r"(Lower|Average|Higher) Level of Difficulty", f.read())
    return m.group(1)


def nlsref():
    """R's outcome of each fit by (name, start)."""
    ref = {}
    with open(os.path.join(HERE, "nlsref.txt")) as f:
        for line in f:
            name, start, status, rest = line.rstrip("\n").split(" ", 3)
            ref[(name, int(start))] = "sum " + rest.upper() if status == "ok" else rest
    return ref


def main():
    ref = nlsref()
    names = [n for lev in ("Average", "Higher") for n in sorted(mknist.MODELS) if difficulty(n) == lev]
    out = []
    say = lambda s: out.append(f'"{s}"')
    say("NIST StRD nonlinear problems of average and higher difficulty from both certified starts,")
    say("under TOLSOS 1E-8 and MAXITER 1000, beside the certified residual sum of squares and R's nls")
    say("from the same start. A CONVERGED fit with a parameter beyond 1E30, an error of MAXPOS or a")
    say("model that overflowed at the best point is followed by a warning that says so")
    out.append("MATHEX = 0")
    out.append("LSQRPT = 8")
    out.append("TOLSOS = 1E-8")
    out.append("MAXITER = 1000")
    out.append("PI = 3.141592653589793238462643383279")
    for name in names:
        p = mknist.parse(name)
        mknist.writedata(p, name, os.path.join(HERE, "table.setup", "work"))
        out += [line for line in mknist.readlines(p, name, lambda o, s: None) if not line.startswith("PI = ")]
        for k in (1, 2):
            start = ", ".join(p[f"start{k}"])
            say(f"{name} start {k} ({start}): certified sum {p['sosq']}; R's nls: {ref[(name, k)]}")
            out += mknist.fitlines(p, k)
    for line in out:
        assert len(line) < 200, line
    with open(os.path.join(HERE, "table.do"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
