"""The block format of the reference tables of the curve tests:

    name rows cols
    v v v ...        (rows lines)

with every double written so that it reads back exactly. A script calls
block() for each table and writes the lines gathered in out.
"""
import numpy as np

out = []


def block(name, m):
    m = np.atleast_2d(np.asarray(m, dtype=float))
    out.append(f"{name} {m.shape[0]} {m.shape[1]}")
    for row in m:
        out.append(" ".join(repr(float(v)) for v in row))
