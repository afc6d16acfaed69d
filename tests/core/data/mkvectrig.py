#!/usr/bin/python3
"""The error of TAN, SIN, COS and ATAN of a built program against mpmath, in units of
the last place of the correctly rounded value, over a large sample: every
binary exponent (random mantissas and signs, a fixed sequence), a dense grid
of the ranges most used, the doubles nearest the multiples of pi/2 in each
binade up to 2^30 (the hardest cases of the tangent's reduction, from the
continued fraction of pi/2), the edges of the kernels' ranges, signed zeros,
subnormals, infinities and NaN. Prints the worst error and its argument, and
how many results are above half an ulp, for each function.

With --table FILE it writes the worst cases found (and the hardest cases of
the reduction) as blocks @tan, @sin, @cos and @atan of lines "x hi lo", hi + lo the value
to about 2^-106 relative, which tests/core/vectrig_test.cpp reads.

usage: mkvectrig.py TAVO_BIN [--table FILE]
Run with /usr/bin/python3 (needs mpmath); about a minute."""
import math, os, random, struct, subprocess, sys, tempfile

import mpmath as mp

mp.mp.dps = 60
BIN = os.path.abspath(sys.argv[1])
TABLE = sys.argv[sys.argv.index('--table') + 1] if '--table' in sys.argv else None
TANBOUND = 2.0**30


def results(fn, xs):
    """fn ON M through the program, M read from a save file."""
    d = tempfile.mkdtemp()
    with open(os.path.join(d, 'M.SAV'), 'wb') as f:
        f.write(struct.pack('>hh2shii', 6, 2, b'M\0', 1, len(xs), 1))
        f.write(struct.pack(f'>{len(xs)}d', *xs))
    text = f'USE "M"\nR = {fn} ON M\nSAVE R IN "R"\n'
    r = subprocess.run([BIN], input=text, cwd=d, env=dict(os.environ, HOME=d, TAVO_GRAPHICS='none'),
                       capture_output=True, text=True, timeout=600)
    raw = open(os.path.join(d, 'R.SAV'), 'rb').read()[16:]
    ys = struct.unpack(f'>{len(raw) // 8}d', raw)
    if len(ys) != len(xs):
        raise RuntimeError(r.stdout[-2000:])
    return ys


def near_multiples():
    """Per binade 2^e <= |x| < 2^(e+1), e < 30: the doubles nearest k pi/2,
    from the convergents p/q of pi/2 / 2^(e-52) (x = p 2^(e-52) = q pi/2 + r),
    and their multiples that stay in the binade."""
    out = []
    for e in range(0, 30):
        alpha = mp.pi / 2 / mp.mpf(2)**(e - 52)
        cf, a = [], alpha
        p0, q0, p1, q1 = 1, 0, int(mp.floor(a)), 1
        a = 1 / (a - mp.floor(a))
        for _ in range(60):
            t = int(mp.floor(a))
            p0, q0, p1, q1 = p1, q1, t * p1 + p0, t * q1 + q0
            if p1 >= 2**53:
                break
            # the multiples j p/q nearest: the distance grows with j
            j0 = max(1, -(-2**52 // p1))
            for j in range(j0, min(j0 + 4, 2**53 // p1 + 1)):
                out.append(math.ldexp(j * p1, e - 52))
            a = 1 / (a - t)
    return sorted(set(out))


def exponents(rng, top):
    """24 arguments of random mantissa and sign in each binade below 2^top,
    subnormals included."""
    xs = []
    for e in range(-1074, top):
        for _ in range(24):
            m = 1 + rng.random() if e >= -1022 else rng.random()
            xs.append(math.ldexp(m, e) * rng.choice((-1, 1)))
    return xs


def sample_tan(rng):
    xs = exponents(rng, 30)
    xs += [rng.uniform(0, 7) for _ in range(400000)]
    xs += [rng.uniform(-1e4, 1e4) for _ in range(40000)]
    hard = near_multiples()
    xs += hard + [-x for x in hard]
    # where q changes: odd multiples of pi/4, and the bound
    for k in range(1, 400):
        c = float(k * mp.pi / 4)
        xs += [c, math.nextafter(c, 0), math.nextafter(c, 10 * c)]
    xs += [TANBOUND, math.nextafter(TANBOUND, 0), math.nextafter(TANBOUND, 2**31), 2.0**40, 1e15]
    xs += [0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1e-300, 1e-160, 1e-8]
    return xs, hard


def sample_atan(rng):
    xs = exponents(rng, 1024)
    xs += [rng.uniform(-5, 5) for _ in range(400000)]
    for c in (float(mp.tan(mp.pi / 8)), float(mp.tan(3 * mp.pi / 8)), 0.5, 1.0, 2.0):
        x = c
        for _ in range(200):
            xs += [x, -x]
            x = math.nextafter(x, 0)
        x = c
        for _ in range(200):
            xs += [x, -x]
            x = math.nextafter(x, 10)
    xs += [0.0, -0.0, 5e-324, -5e-324, 1e300, -1e300, 2.0**100, 1.7976931348623157e308]
    return xs


def ulperr(y, ref):
    r = float(ref)
    if math.isinf(r):
        return 0.0 if y == r else math.inf
    u = math.ulp(r)
    return float(abs(mp.mpf(y) - ref) / u)


def evaluate(name, f, xs, ys):
    worst, rows, above = 0.0, [], 0
    for x, y in zip(xs, ys):
        if math.isnan(x) or math.isinf(x):
            continue
        ref = f(mp.mpf(x))
        e = ulperr(y, ref)
        above += e > 0.5
        rows.append((e, x, ref))
        worst = max(worst, e)
    rows.sort(key=lambda t: -t[0])
    print(f'{name}: {len(rows)} arguments, {above} above 0.5 ulp; worst', '; '.join(f'{e:.4f} ulp at {x!r}' for e, x, _ in rows[:3]),
          flush=True)
    return rows


def split(ref):
    hi = float(ref)
    lo = float(ref - mp.mpf(hi))
    return hi, lo


def main():
    rng = random.Random(20261215)
    txs, hard = sample_tan(rng)
    # the program reports |x| >= 2^53 (loss of significance) and replaces the value
    txs = [x for x in txs if abs(x) < 2.0**53]
    axs = sample_atan(rng)
    trows = evaluate('tan', mp.tan, txs, results('TAN', txs))
    srows = evaluate('sin', mp.sin, txs, results('SIN', txs))
    crows = evaluate('cos', mp.cos, txs, results('COS', txs))
    arows = evaluate('atan', mp.atan, axs, results('ATAN', axs))
    specials = results('ATAN', [math.inf, -math.inf, math.nan])
    print('atan(inf, -inf, nan) =', specials)
    if TABLE:
        chosen = {'tan': {}, 'sin': {}, 'cos': {}, 'atan': {}}

        def dist(x):
            xm = mp.mpf(x)
            return abs(xm - mp.nint(xm * 2 / mp.pi) * mp.pi / 2)

        nearest = sorted(hard, key=dist)[:60]
        for fn, f, rows in (('tan', mp.tan, trows), ('sin', mp.sin, srows), ('cos', mp.cos, crows)):
            for e, x, ref in rows[:60]:
                chosen[fn][x] = ref
            for x in nearest:
                chosen[fn][x] = f(mp.mpf(x))
        for e, x, ref in arows[:60]:
            chosen['atan'][x] = ref
        with open(TABLE, 'w') as f:
            f.write('# The worst cases of TAN, SIN, COS and ATAN found against mpmath (60 digits) over a large\n'
                    '# sample, and the doubles nearest a multiple of pi/2 below 2^30.\n'
                    '# Made by mkvectrig.py; do not edit.\n'
                    '# argument; the value as hi + lo (lo about 2^-53 of hi)\n')
            for fn in ('tan', 'sin', 'cos', 'atan'):
                f.write(f'@{fn} 1\n')
                for x, ref in sorted(chosen[fn].items()):
                    hi, lo = split(ref)
                    f.write(f'{x!r} {hi!r} {lo!r}\n')

main()
