#!/usr/bin/python3
"""The elementary functions over 10^7 elements (and LOG10 over 10^6) beside
NumPy, as a user runs them: the program on a do-file with and without the
statement, runs of the two alternating, the fastest of RUNS of each, and
NumPy timed inside its process over fresh memory, the fastest of RUNS. The
ratio is NumPy's time / TAVO's, so above 1 means TAVO is faster. ABS ON M
times the element loop and the result's memory with a trivial function. The
cases named fresh find no freed block of the result's size (the setup frees
none), so the result takes memory fresh from the system, as NumPy's does.
The machine load is printed first.
usage: elementwise_sidebyside.py TAVO_BIN [case ...]"""
import os, shutil, subprocess, sys, tempfile, time

BIN = os.path.abspath(sys.argv[1])
ONLY = sys.argv[2:]
RUNS = int(os.environ.get('RUNS', '9'))
PY = '/usr/bin/python3'


def timed(cmd, stdin=None, cwd=None, env=None):
    t = time.perf_counter()
    r = subprocess.run(cmd, input=stdin, cwd=cwd, env=env, capture_output=True, text=True, timeout=600)
    dt = time.perf_counter() - t
    if r.returncode != 0:
        raise RuntimeError(f'{cmd[0]} failed {r.returncode}: {r.stderr[-500:]} {r.stdout[-500:]}')
    return dt, r.stdout


def tavo(stmt, setup):
    d = tempfile.mkdtemp()
    env = dict(os.environ, HOME=d, TAVO_GRAPHICS='none')
    base = full = 1e9
    for _ in range(RUNS):
        base = min(base, timed([BIN], setup + '\n', d, env)[0])
        dt, out = timed([BIN], setup + '\n' + stmt + '\n', d, env)
        if '##' in out:
            raise RuntimeError('tavo error: ' + '\n'.join(l for l in out.splitlines() if '##' in l)[:400])
        full = min(full, dt)
    shutil.rmtree(d, ignore_errors=True)
    return max(full - base, 1e-6)


def numpy(code, setup):
    prog = f"import time\nimport numpy as np\n{setup}\nt=time.perf_counter()\n{code}\nprint(time.perf_counter()-t)"
    return min(float(timed([PY, '-c', prog])[1].split()[-1]) for _ in range(RUNS))


M7 = ('M = (1:10000000)/500000 + 0.25', 'm=np.arange(1,10000001.0)/500000+0.25')
CASES = {}
for fn, npf in [('EXP', 'exp'), ('LOG', 'log'), ('LOG10', 'log10'), ('SIN', 'sin'), ('COS', 'cos'), ('TAN', 'tan'),
                ('SQRT', 'sqrt'), ('ATAN', 'arctan'), ('ABS', 'abs')]:
    CASES[f'{fn}_ON_1e7'] = (f'R = {fn} ON M', M7[0], f'r=np.{npf}(m)', M7[1])
CASES['LOG10_ON_1e6_fresh'] = ('R = LOG10 ON M', 'M = 1:1000000', 'r=np.log10(m)', 'm=np.arange(1,1000001.0)')
CASES['SQRT_ON_1e7_fresh'] = ('R = SQRT ON M', 'M = 1:10000000', 'r=np.sqrt(m)', 'm=np.arange(1,10000001.0)')
CASES['ABS_ON_1e7_fresh'] = ('R = ABS ON M', 'M = 1:10000000', 'r=np.abs(m)', 'm=np.arange(1,10000001.0)')

print('load', open('/proc/loadavg').read().split()[:3], flush=True)
for name, (stmt, setup, npcode, npsetup) in CASES.items():
    if ONLY and name not in ONLY:
        continue
    try:
        t, p = tavo(stmt, setup), numpy(npcode, npsetup)
    except Exception as e:
        print(f'{name}: FAILED {e}')
        continue
    print(f'{name}: tavo {t * 1e3:.2f} ms | numpy {p * 1e3:.2f} ms ({p / t:.2f}x)', flush=True)
print('load', open('/proc/loadavg').read().split()[:3], flush=True)
