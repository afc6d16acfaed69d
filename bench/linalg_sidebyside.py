#!/usr/bin/python3
"""EIGEN and SVD of 300 and 1000 and DFT of 2^16 and 2^20 points beside NumPy
(and Octave when octave-cli is installed), as a user runs them: whole
processes with and without the statement, the fastest of RUNS runs on each
side, the peers' BLAS on one thread. The ratio is peer time / TAVO time, so
above 1 means TAVO is faster. The machine load is printed first.
usage: linalg_sidebyside.py TAVO_BIN [case ...]"""
import os, shutil, subprocess, sys, tempfile, time

BIN = os.path.abspath(sys.argv[1])
ONLY = sys.argv[2:]
RUNS = int(os.environ.get('RUNS', '5'))
PY = '/usr/bin/python3'
PEERENV = dict(os.environ)
for v in ('OPENBLAS_CORETYPE', 'OPENBLAS_L2_SIZE'):
    PEERENV.pop(v, None)
for v in ('OPENBLAS_NUM_THREADS', 'OMP_NUM_THREADS', 'MKL_NUM_THREADS'):
    PEERENV[v] = '1'
OCTAVE = shutil.which('octave-cli')


def timed(cmd, stdin=None, cwd=None, env=None):
    t = time.perf_counter()
    r = subprocess.run(cmd, input=stdin, cwd=cwd, env=env or PEERENV, capture_output=True, text=True, timeout=900)
    dt = time.perf_counter() - t
    if r.returncode != 0:
        raise RuntimeError(f'{cmd[0]} failed {r.returncode}: {r.stderr[-500:]} {r.stdout[-500:]}')
    return dt, r.stdout


def best(f, n=RUNS):
    return min(f() for _ in range(n))


def tavo(stmts, setup):
    d = tempfile.mkdtemp()
    env = dict(os.environ, HOME=d)

    def one(text):
        dt, out = timed([BIN], stdin=text + '\n', cwd=d, env=env)
        if '##' in out:
            raise RuntimeError('tavo error: ' + '\n'.join(l for l in out.splitlines() if '##' in l)[:400])
        return dt
    base = best(lambda: one(setup))
    full = best(lambda: one(setup + '\n' + stmts))
    shutil.rmtree(d, ignore_errors=True)
    return max(full - base, 1e-6)


def py(code, setup):
    prog = f"import time\n{setup}\nt=time.perf_counter()\n{code}\nprint(time.perf_counter()-t)"
    return best(lambda: float(timed([PY, '-c', prog])[1].split()[-1]))


def octave(code, setup):
    prog = f"{setup}; t=tic; {code}; printf('%.9f\\n', toc(t));"
    return best(lambda: float(timed([OCTAVE, '--no-gui', '-q', '--eval', prog])[1].split()[-1]), 3)


def mat(n):
    return (f'FUNCTION RG(I, J) = MOD(I*7919 + J*104729 + I*J*13, 10007)/10007\n'
            f'A = MAPPLY(RG, SHAPE({n}, {n}, 0))')


def npmat(n):
    return f'import numpy as np\ni,j=np.indices(({n},{n}))+1\nA=np.mod(i*7919+j*104729+i*j*13,10007)/10007'


def ocmat(n):
    return f'[i,j]=ndgrid(1:{n},1:{n}); A=mod(i*7919+j*104729+i.*j*13,10007)/10007'


CASES = {}
for n in (300, 1000):
    for tw, npc, occ in [('EIGEN', 'w,v=np.linalg.eig(A)', '[v,w]=eig(A);'),
                         ('SVD', 'u,s,v=np.linalg.svd(A)', '[u,s,v]=svd(A);')]:
        CASES[f'{tw}_{n}'] = (lambda n=n, tw=tw, npc=npc, occ=occ: dict(
            tavo=tavo(f'B = {tw}(A)', mat(n)), numpy=py(npc, npmat(n)),
            **({'octave-cli': octave(occ, ocmat(n))} if OCTAVE else {})))
for k in (16, 20):
    n = 2**k
    CASES[f'DFT_2^{k}'] = (lambda n=n: dict(
        tavo=tavo('F = DFT(M)', f'M = SIN ON (1:{n})'),
        numpy=py('f=np.fft.fft(m)', f'import numpy as np\nm=np.sin(np.arange(1,{n}+1.0))'),
        **({'octave-cli': octave('f=fft(m);', f'm=sin(1:{n})')} if OCTAVE else {})))

with open('/proc/loadavg') as f:
    print('load', f.read().strip(), flush=True)
for name, f in CASES.items():
    if ONLY and name not in ONLY:
        continue
    try:
        r = f()
    except Exception as e:
        print(f'{name}: FAILED {e}')
        continue
    t = r['tavo']
    peers = '  '.join(f'{k} {v*1e3:.2f} ms ({v/t:.2f}x)' for k, v in r.items() if k != 'tavo')
    print(f'{name}: tavo {t*1e3:.2f} ms | {peers}', flush=True)
with open('/proc/loadavg') as f:
    print('load', f.read().strip(), flush=True)
