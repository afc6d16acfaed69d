"""The set-up shared by the reference scripts of tests/*/data: mpmath at the
precision a script states, its table file opened beside it with its head
lines, and the block format of the tables: a line "@name nargs", then one
line per case, its arguments as doubles that read back exactly and its
values to 20 digits. Scripts of other folders put this folder on sys.path
before importing it."""
import os

import mpmath as mp


def mpsetup(dps):
    """mpmath working at dps significant digits; the module, for `mp.`."""
    mp.mp.dps = dps
    return mp


def argtext(x):
    """A double as it reads back exactly."""
    return repr(float(x))


def valtext(v, digits=20):
    """A reference value to digits significant digits, trailing zeros kept."""
    return mp.nstr(v, digits, strip_zeros=False)


def tablefile(script, name, *head):
    """The table name opened for writing beside script (its __file__), each
    line of head written first."""
    out = open(os.path.join(os.path.dirname(os.path.abspath(script)), name), "w")
    for line in head:
        out.write(line + "\n")
    return out


def blockwriter(out):
    """block(name, nargs, rows) writing to the open file out."""
    def block(name, nargs, rows):
        out.write("@%s %d\n" % (name, nargs))
        for r in rows:
            args, vals = r[:nargs], r[nargs:]
            out.write(" ".join([argtext(a) for a in args] + [valtext(v) for v in vals]) + "\n")
    return block
