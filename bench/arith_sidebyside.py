#!/usr/bin/python3
"""Element-wise arithmetic over 10^7 elements beside NumPy, as a user runs it:
the program on a do-file with and without the statement, runs of the two
alternating, the fastest of RUNS of each, and NumPy timed inside its process,
the fastest of RUNS. The result of each statement lands on fresh memory on
both sides (the setup frees no block of its size). With a second binary
(OLD=path), each case is also timed with it in the same run, alternating.
The ratio is NumPy's time / TAVO's, so above 1 means TAVO is faster. The
machine load is printed first and last. With CLOCK=cpu the times are the
processor time (user and system) of each process and of NumPy's statement
instead of the elapsed time: steadier on a loaded machine, where waiting
for a processor only adds elapsed time.
usage: arith_sidebyside.py TAVO_BIN [case ...]"""
import os, resource, shutil, subprocess, sys, tempfile, time

BIN = os.path.abspath(sys.argv[1])
OLD = os.environ.get('OLD')
ONLY = sys.argv[2:]
RUNS = int(os.environ.get('RUNS', '9'))
CPU = os.environ.get('CLOCK', 'wall') == 'cpu'
PY = '/usr/bin/python3'


def childcpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def timed(cmd, stdin=None, cwd=None, env=None):
    """Elapsed (or, with CLOCK=cpu, processor) seconds of one run, and its output."""
    t, c = time.perf_counter(), childcpu()
    r = subprocess.run(cmd, input=stdin, cwd=cwd, env=env, capture_output=True, text=True, timeout=600)
    dt = childcpu() - c if CPU else time.perf_counter() - t
    if r.returncode != 0:
        raise RuntimeError(f'{cmd[0]} failed {r.returncode}: {r.stderr[-500:]} {r.stdout[-500:]}')
    return dt, r.stdout


def tavo(bins, stmt, setup):
    """The statement's time for each binary: fastest whole run minus fastest
    run of the setup alone, the runs of all of them interleaved."""
    d = tempfile.mkdtemp()
    env = dict(os.environ, HOME=d, TAVO_GRAPHICS='none')
    base = [1e9] * len(bins)
    full = [1e9] * len(bins)
    for _ in range(RUNS):
        for i, b in enumerate(bins):
            base[i] = min(base[i], timed([b], setup + '\n', d, env)[0])
            dt, out = timed([b], setup + '\n' + stmt + '\n', d, env)
            if '##' in out:
                raise RuntimeError('tavo error: ' + '\n'.join(l for l in out.splitlines() if '##' in l)[:400])
            full[i] = min(full[i], dt)
    shutil.rmtree(d, ignore_errors=True)
    return [max(f - b, 1e-6) for f, b in zip(full, base)]


def numpy(code, setup):
    clock = 'time.process_time' if CPU else 'time.perf_counter'
    prog = f"import time\nimport numpy as np\n{setup}\nt={clock}()\n{code}\nprint({clock}()-t)"
    return min(float(timed([PY, '-c', prog])[1].split()[-1]) for _ in range(RUNS))


M7 = ('M = (1:10000000)/500000 + 0.25', 'm=np.arange(1,10000001.0)/500000+0.25')
N7 = ('M = (1:10000000)/500000 + 0.25\nN = M + 0', 'm=np.arange(1,10000001.0)/500000+0.25\nn=m+0')
CASES = {
    'setup_line': ('M = (1:10000000)/500000 + 0.25', 'X = 1', 'm=np.arange(1,10000001.0)/500000+0.25', 'pass'),
    'range_1e7': ('R = 1:10000000', 'X = 1', 'r=np.arange(1,10000001.0)', 'pass'),
    'M_plus_1': ('R = M + 1', *M7[:1], 'r=m+1', M7[1]),
    'one_minus_M': ('R = 1 - M', *M7[:1], 'r=1-m', M7[1]),
    'two_times_M': ('R = 2*M', *M7[:1], 'r=2*m', M7[1]),
    'M_over_500000': ('R = M/500000', *M7[:1], 'r=m/500000', M7[1]),
    'minus_M': ('R = -M', *M7[:1], 'r=-m', M7[1]),
    'M_plus_N': ('R = M + N', *N7[:1], 'r=m+n', N7[1]),
    'M_times_N': ('R = M *\' N', *N7[:1], 'r=m*n', N7[1]),
    'M_over_N': ('R = M /\' N', *N7[:1], 'r=m/n', N7[1]),
}

bins = [BIN] + ([os.path.abspath(OLD)] if OLD else [])
print('load', open('/proc/loadavg').read().split()[:3], 'clock', 'cpu' if CPU else 'wall', flush=True)
for name, (stmt, setup, npcode, npsetup) in CASES.items():
    if ONLY and name not in ONLY:
        continue
    try:
        ts, p = tavo(bins, stmt, setup), numpy(npcode, npsetup)
    except Exception as e:
        print(f'{name}: FAILED {e}')
        continue
    line = f'{name}: tavo {ts[0] * 1e3:.2f} ms | numpy {p * 1e3:.2f} ms ({p / ts[0]:.2f}x)'
    if OLD:
        line += f' | old {ts[1] * 1e3:.2f} ms ({p / ts[1]:.2f}x)'
    print(line, flush=True)
print('load', open('/proc/loadavg').read().split()[:3], flush=True)
