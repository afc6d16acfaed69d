#!/usr/bin/python3
"""The regressions beside R and NumPy, in the same run.

Times, as a user runs them (the program on its standard input, the statement's
time being the run with it minus the run without it; R and NumPy timed inside
their process, the data read before the clock starts):
  LINREG  of 10^5 rows and 5 columns  beside R's lm and NumPy's lstsq
  LOGREG  of 10^5 rows and 3 columns  beside R's glm(family = binomial)
  POISREG of 10^4 rows and 3 columns  beside R's glm(family = poisson)
The same data (made here with a fixed seed) go to every side through text
files. LINREG prints its working (every row of the design and of the fit):
its output goes to a file, as R's and NumPy's results stay in memory.
LOGREG and POISREG run 10 and 5 times in the timed run, each time counted
once. Prints the fastest of RUNS runs (default 5) of each, and the machine's
load.

    bench/regress_peers.py [BUILD-DIR]     (default build; uses BUILD-DIR/bin/tavo)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np

RUNS = int(os.environ.get('RUNS', '5'))
HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'build')
TAVO = os.path.abspath(os.path.join(BUILD, 'bin', 'tavo'))
# the peers on one thread, as the program runs
ENV = dict(os.environ, OPENBLAS_NUM_THREADS='1', OMP_NUM_THREADS='1', MKL_NUM_THREADS='1')


def write(path, m):
    np.savetxt(path, m, fmt='%.17g')


def makedata(d):
    rng = np.random.default_rng(38)
    n = 100000
    X = rng.normal(size=(n, 5))
    y = 1 + X @ np.array([0.5, -1, 2, 0.25, -0.75]) + rng.normal(size=n)
    write(os.path.join(d, 'lx.txt'), X)
    write(os.path.join(d, 'ly.txt'), y)
    Z = rng.normal(size=(n, 2))
    p = 1 / (1 + np.exp(-(0.3 + Z @ np.array([1.0, -0.5]))))
    write(os.path.join(d, 'logit.txt'), np.column_stack([Z, rng.random(n) < p]))
    m = 10000
    W = rng.uniform(0, 1, size=(m, 2))
    mu = np.exp(0.5 + W @ np.array([0.8, -0.4]))
    write(os.path.join(d, 'pois.txt'), np.column_stack([W, rng.poisson(mu)]))


def run(cmd, stdin=None, cwd=None):
    t = time.perf_counter()
    r = subprocess.run(cmd, input=stdin, cwd=cwd, env=ENV, capture_output=True, text=True, timeout=1200)
    if r.returncode != 0 or '##' in r.stdout:
        raise RuntimeError(f'{cmd[0]} failed: {r.stderr[-400:]} {r.stdout[-400:]}')
    return time.perf_counter() - t, r.stdout


def tavo(d, setup, stmt, reps=1):
    """The time of stmt: the run with it (reps times, a short statement's
    time otherwise drowns in the start-up's spread) less the run without,
    divided by reps."""
    home = tempfile.mkdtemp()
    env = dict(ENV, HOME=home, TAVO_GRAPHICS='none')

    def one(text):
        t = time.perf_counter()
        r = subprocess.run([TAVO], input=text + '\n', cwd=d, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, timeout=1200)
        if r.returncode != 0:
            raise RuntimeError(f'tavo failed {r.returncode}: {r.stderr[-400:]}')
        return time.perf_counter() - t

    base = min(one(setup) for _ in range(RUNS))
    full = min(one(setup + ('\n' + stmt) * reps) for _ in range(RUNS))
    shutil.rmtree(home, ignore_errors=True)
    return max(full - base, 1e-6) / reps


def rtime(d, setup, code):
    prog = f"{setup}; t <- proc.time()[['elapsed']]; {code}; cat(sprintf('%.9f\\n', proc.time()[['elapsed']] - t))"
    return min(float(run(['Rscript', '-e', prog], cwd=d)[1].split()[-1]) for _ in range(RUNS))


def pytime(d, setup, code):
    prog = f"import time\nimport numpy as np\n{setup}\nt=time.perf_counter()\n{code}\nprint(time.perf_counter()-t)"
    return min(float(run(['/usr/bin/python3', '-c', prog], cwd=d)[1].split()[-1]) for _ in range(RUNS))


def main():
    d = tempfile.mkdtemp()
    makedata(d)
    rows = []
    lsetup = 'Y = READ("ly.txt", 100000, 1)\nX = READ("lx.txt", 100000, 5)\nI = SHAPE(5, 5, LIST(' + ', '.join('1' if i % 6 == 0 else '0' for i in range(25)) + '))'
    rows.append(('LINREG 1e5 x 5', tavo(d, lsetup, 'B = LINREG(Y, X, I)'),
                 'R lm', rtime(d, "x <- as.matrix(read.table('lx.txt')); y <- scan('ly.txt', quiet=TRUE)",
                               'f <- summary(lm(y ~ x))'),
                 'NumPy lstsq', pytime(d, "x = np.loadtxt('lx.txt'); y = np.loadtxt('ly.txt')",
                                       'D = np.column_stack([np.ones(len(y)), x]); b = np.linalg.lstsq(D, y, rcond=None)')))
    rows.append(('LOGREG 1e5 x 2', tavo(d, 'L = READ("logit.txt", 100000, 3)', 'B = LOGREG(L)', 10),
                 'R glm binomial', rtime(d, "l <- as.matrix(read.table('logit.txt'))",
                                         'f <- summary(glm(l[,3] ~ l[,1:2], family=binomial))'),
                 '', None))
    rows.append(('POISREG 1e4 x 2', tavo(d, 'P = READ("pois.txt", 10000, 3)', 'B = POISREG(P, LIST(1, 1, 2))', 5),
                 'R glm poisson', rtime(d, "p <- as.matrix(read.table('pois.txt'))",
                                        'f <- summary(glm(p[,3] ~ p[,1:2], family=poisson))'),
                 '', None))
    shutil.rmtree(d, ignore_errors=True)
    with open('/proc/loadavg') as f:
        load = f.read().split()[:3]
    print(f'load average {" ".join(load)}; fastest of {RUNS} runs')
    print(f'{"statement":<18} {"TAVO ms":>9}   {"peer":<15} {"ms":>9}   {"peer":<12} {"ms":>9}')
    for name, t, p1, t1, p2, t2 in rows:
        extra = f'   {p2:<12} {t2 * 1000:9.1f}' if t2 is not None else ''
        print(f'{name:<18} {t * 1000:9.1f}   {p1:<15} {t1 * 1000:9.1f}{extra}')


if __name__ == '__main__':
    main()
