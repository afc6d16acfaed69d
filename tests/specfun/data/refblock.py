"""The block format of this folder's reference tables: a line "@name nargs",
then one line per case, its arguments as doubles that read back exactly and
its values to 20 digits."""
import mpmath as mp


def blockwriter(out):
    """block(name, nargs, rows) writing to the open file out."""
    def block(name, nargs, rows):
        out.write("@%s %d\n" % (name, nargs))
        for r in rows:
            args, vals = r[:nargs], r[nargs:]
            out.write(" ".join([repr(float(a)) for a in args] + [mp.nstr(v, 20, strip_zeros=False) for v in vals])
                      + "\n")
    return block
