#!/usr/bin/python3
"""The elementary functions' vector kernels beside NumPy in one run, without
the noise of whole processes: bench/vecmath_bench (Kernel/F: the kernel over
10^7 arguments into a mapped array; On/F: R = F ON M in the interpreter,
memory reused) and NumPy's function on the same arguments into an existing
array (out=) and into a fresh one, the fastest of RUNS each, alternating.
The ratios are NumPy's time / ours, so above 1 means TAVO is faster. The
machine load is printed first and last.
usage: vecmath_numpy.py BUILD_DIR   (configured with -DTAVO_BENCHMARKS=ON)"""
import json, os, subprocess, sys, time

import numpy as np

BENCH = os.path.join(sys.argv[1], 'bench', 'vecmath_bench')
RUNS = int(os.environ.get('RUNS', '9'))
FNS = [('EXP', np.exp), ('LOG', np.log), ('LOG10', np.log10), ('SIN', np.sin), ('COS', np.cos), ('TAN', np.tan),
       ('ATAN', np.arctan), ('SQRT', np.sqrt)]


def ours(name):
    r = subprocess.run([BENCH, f'--benchmark_filter=^(Kernel|On)/{name}$', '--benchmark_format=json',
                        f'--benchmark_repetitions={RUNS}', '--benchmark_min_time=0.05'],
                       capture_output=True, text=True, check=True)
    best = {}
    for b in json.loads(r.stdout)['benchmarks']:
        if b.get('run_type') == 'iteration':
            kind = b['name'].split('/')[0]
            best[kind] = min(best.get(kind, 1e9), b['real_time'])  # milliseconds
    return best['Kernel'], best['On']


def numpy(f, m):
    r = np.empty_like(m)
    into = fresh = 1e9
    for _ in range(RUNS):
        t = time.perf_counter()
        f(m, out=r)
        into = min(into, time.perf_counter() - t)
        t = time.perf_counter()
        q = f(m)
        fresh = min(fresh, time.perf_counter() - t)
        del q
    return into * 1e3, fresh * 1e3


m = np.arange(1, 10000001.0) / 500000 + 0.25
print('load', open('/proc/loadavg').read().split()[:3], flush=True)
for name, f in FNS:
    k, on = ours(name)
    into, fresh = numpy(f, m)
    print(f'{name:6s} kernel {k:6.2f} ms, ON {on:6.2f} ms | numpy {into:6.2f} ms into an array, {fresh:6.2f} ms fresh'
          f' | kernel {into / k:.2f}x, ON {into / on:.2f}x (into), {fresh / on:.2f}x (fresh)', flush=True)
print('load', open('/proc/loadavg').read().split()[:3], flush=True)
