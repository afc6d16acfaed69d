#!/usr/bin/python3
"""GAMMA, LOGGAMMA, ERF, ERFC, IGAMMA and IBETA ON 10^7 elements as a user runs
them, beside scipy.special (gamma, gammaln, erf, erfc, gammainc, betainc) in
the same run.

TAVO's figure is a whole process: the statement R = F ON M after a set-up that
builds M, minus the same process without the statement (the result's fresh
memory counts on both sides). SciPy's is the call timed inside its process,
its arrays built first. Each side is the fastest of RUNS runs (default 5): on
a shared machine interference only ever adds time. The arguments span the
ranges of specfun_scipy.py: u1, u2, u3 are fractional parts of k times three
irrational numbers, k = 1..10^7, the same formula on both sides.

usage: /usr/bin/python3 bench/specfun_statements.py build/bin/tavo [FUNCTION...]
The ratio printed is SciPy's time over TAVO's: above 1, TAVO is faster.
Give the machine's load (/proc/loadavg, printed first) with any figure.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

N = 10**7
RUNS = int(os.environ.get('RUNS', '5'))
C = ('0.6180339887498949', '0.7548776662466927', '0.5698402909980532')

# each case: the TAVO expression of M from the columns U1..U3 (a row a
# point), and SciPy's arrays from u1..u3 with its call
CASES = {
    'GAMMA': '0.1 + 49.9*U1',
    'LOGGAMMA': '0.1 + 999.9*U1',
    'ERF': '-5 + 10*U1',
    'ERFC': '-5 + 30*U1',
    # IGAMMA(a, x) is gammainc(a, x); IBETA(x, a, b) is betainc(a, b, x)
    'IGAMMA': "((0.1 + 99.9*U1)' & ((2*(0.1 + 99.9*U1)) *' U2)')'",
    'IBETA': "(U1' & (0.5 + 49.5*U2)' & (0.5 + 49.5*U3)')'",
}
PYARGS = {
    'GAMMA': ('a = 0.1 + 49.9*u1', 'sp.gamma(a)'),
    'LOGGAMMA': ('a = 0.1 + 999.9*u1', 'sp.gammaln(a)'),
    'ERF': ('a = -5 + 10*u1', 'sp.erf(a)'),
    'ERFC': ('a = -5 + 30*u1', 'sp.erfc(a)'),
    'IGAMMA': ('a = 0.1 + 99.9*u1; x = 2*a*u2', 'sp.gammainc(a, x)'),
    'IBETA': ('a = 0.5 + 49.5*u2; b = 0.5 + 49.5*u3', 'sp.betainc(a, b, u1)'),
}


def tavotime(binary, fn):
    cols = ''.join(f'K = (1:{N})*{c}\nU{j + 1} = K - (INT ON K)\n' for j, c in enumerate(C))
    setup = cols + 'DELETE K\nM = ' + CASES[fn] + '\n'
    d = tempfile.mkdtemp()
    env = dict(os.environ, HOME=d, TAVO_GRAPHICS='none')

    def one(text):
        t = time.perf_counter()
        r = subprocess.run([binary], input=text, cwd=d, env=env, capture_output=True, text=True, timeout=600)
        dt = time.perf_counter() - t
        if r.returncode != 0 or '##' in r.stdout:
            raise RuntimeError('tavo: ' + '\n'.join(l for l in r.stdout.splitlines() if '##' in l)[:400])
        return dt

    base = min(one(setup) for _ in range(RUNS))
    full = min(one(setup + f'R = {fn} ON M\n') for _ in range(RUNS))
    shutil.rmtree(d, ignore_errors=True)
    return max(full - base, 1e-6)


def scipytime(fn):
    pre, call = PYARGS[fn]
    cols = ''.join(f'k = np.arange(1, {N} + 1.0)*{c}; u{j + 1} = k - np.floor(k)\n' for j, c in enumerate(C))
    prog = (f'import time\nimport numpy as np\nimport scipy.special as sp\n{cols}{pre}\n'
            f't = time.perf_counter()\nr = {call}\nprint(time.perf_counter() - t)\n')
    return min(float(subprocess.run(['/usr/bin/python3', '-c', prog], capture_output=True, text=True,
                                    check=True).stdout.split()[-1]) for _ in range(RUNS))


def main():
    binary = os.path.abspath(sys.argv[1])
    only = sys.argv[2:] or list(CASES)
    print('load', open('/proc/loadavg').read().strip(), flush=True)
    for fn in only:
        t, s = tavotime(binary, fn), scipytime(fn)
        print(f'{fn}_ON_1e7: tavo {t * 1e3:.1f} ms | scipy {s * 1e3:.1f} ms ({s / t:.2f}x)', flush=True)
    print('load', open('/proc/loadavg').read().strip())


if __name__ == '__main__':
    main()
