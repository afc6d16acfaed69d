#!/usr/bin/python3
"""Clustering beside SciPy, R and NumPy in one run, on the same data:
AVERAGELINK and WARDLINK of 2,500 to 20,000 points in 10 dimensions (SciPy's
linkage of the condensed distances, R's hclust of a dist object, both
computed beforehand as the program's packed vector is), KMEANS of 10^5
points in 10 dimensions around 20 centres into 20 clusters (SciPy's kmeans2
with 10 iterations from 20 of the points, R's kmeans with its default
Hartigan-Wong and 10 iterations), and the principal components of 10^5 by
50 data (PRCOMP(COV(X)) beside NumPy's eigh(cov(X)) and R's prcomp(X)).
Prints the times (the program's the median of 3 runs of build/bench/
cluster_bench, the peers' the least of their runs, each timed inside its
own process around the call alone), the exponent of the linkages' cost
from 5,000 to 20,000 points, and the machine's load.

The peers run their BLAS on one thread, as the program does. R's hclust of
20,000 points is given up after 600 s.

    bench/cluster_peers.py BUILDDIR   (configured with -DTAVO_BENCHMARKS=ON and built)
"""
import array
import math
import os
import subprocess
import sys
import tempfile

from peerbench import run_benchmark

PY = '/usr/bin/python3'
PEERENV = dict(os.environ)
for v in ('OPENBLAS_NUM_THREADS', 'OMP_NUM_THREADS', 'MKL_NUM_THREADS'):
    PEERENV[v] = '1'
for v in ('OPENBLAS_CORETYPE', 'OPENBLAS_L2_SIZE'):
    PEERENV.pop(v, None)
SIZES = (2500, 5000, 10000, 20000)


def lcg(count, seed):
    """The benchmark's generator: x = 1664525 x + 1013904223 mod 2^32."""
    out = array.array('d', bytes(8 * count))
    x = seed
    for k in range(count):
        x = (1664525 * x + 1013904223) & 0xffffffff
        out[k] = x / 4294967296.0
    return out


def grouped(n, d, k, seed):
    """Points around k centres, as cluster_bench's groupedpoints."""
    u = lcg(k * d + n * d, seed)
    centre = [10 * u[e] for e in range(k * d)]
    out = array.array('d', bytes(8 * n * d))
    for i in range(n):
        c = i % k
        for v in range(d):
            out[i * d + v] = centre[c * d + v] + u[k * d + i * d + v] - 0.5
    return out


def save(folder, name, values):
    path = os.path.join(folder, name + '.bin')
    with open(path, 'wb') as f:
        values.tofile(f)
    return path


def peer(argv, runs, timeout=600):
    """The least of RUNS timings that the command prints last, or None when
    it takes longer than TIMEOUT."""
    best = None
    for _ in range(runs):
        try:
            r = subprocess.run(argv, env=PEERENV, capture_output=True, text=True, timeout=timeout, check=True)
        except subprocess.TimeoutExpired:
            return None
        t = float(r.stdout.split()[-1])
        best = t if best is None else min(best, t)
    return best


def scipy(code, setup, runs):
    prog = f"import time\nimport numpy as np\n{setup}\nt = time.perf_counter()\n{code}\nprint(time.perf_counter() - t)"
    return peer([PY, '-c', prog], runs)


def rscript(code, setup, runs, timeout=600):
    prog = f"{setup}; t <- proc.time()[['elapsed']]; {code}; cat(sprintf('%.6f\\n', proc.time()[['elapsed']] - t))"
    return peer(['Rscript', '-e', prog], runs, timeout)


def fmt(t):
    return '    > 600' if t is None else f'{t:9.2f}'


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-bench'
    with open('/proc/loadavg') as f:
        before = f.read().split()[:3]
    rows, _ = run_benchmark(build, 'cluster_bench')
    ours = {name: b['real_time'] / 1000 for name, b in rows.items()}  # ms to s
    tmp = tempfile.mkdtemp()
    versions = subprocess.run([PY, '-c', 'import numpy, scipy; print(numpy.__version__, scipy.__version__)'],
                              capture_output=True, text=True).stdout.split()
    rver = subprocess.run(['Rscript', '-e', 'cat(format(getRversion()))'], capture_output=True, text=True).stdout

    print(f'Clustering beside SciPy {versions[1]}, R {rver} and NumPy {versions[0]}, seconds')
    print(f"{'':36}{'TAVO':>9}{'SciPy':>9}{'R':>9}{'NumPy':>9}")
    times = {}
    for n in SIZES:
        path = save(tmp, f'points{n}', lcg(n * 10, 1))
        runs = 3 if n < 20000 else 1
        load = f"x = np.fromfile('{path}').reshape({n}, 10)\nfrom scipy.spatial.distance import pdist\n" \
               "from scipy.cluster.hierarchy import linkage\ny = pdist(x)"
        rload = f"x <- matrix(readBin('{path}', 'double', {n * 10}), ncol = 10, byrow = TRUE); d <- dist(x)"
        for method, rmethod, name in (('average', 'average', 'AVERAGELINK'), ('ward', 'ward.D2', 'WARDLINK')):
            s = scipy(f"linkage(y, '{method}')", load, runs)
            r = rscript(f"h <- hclust(d, '{rmethod}')", rload, runs) if n in (5000, 20000) else float('nan')
            t = ours[f'{name}/{n}/iterations:1']
            times[(name, n)] = (t, s)
            print(f"{name + f' of {n:,} points':36}{t:9.2f}{s:9.2f}{fmt(r) if r == r else '':>9}")
    for name in ('AVERAGELINK', 'WARDLINK'):
        (t5, s5), (t20, s20) = times[(name, 5000)], times[(name, 20000)]
        print(f'  {name}: cost grows as n^{math.log(t20 / t5) / math.log(4):.2f} from 5,000 to 20,000 points '
              f'(SciPy: n^{math.log(s20 / s5) / math.log(4):.2f})')

    path = save(tmp, 'kmeans', grouped(100000, 10, 20, 2))
    load = f"x = np.fromfile('{path}').reshape(100000, 10)\nfrom scipy.cluster.vq import kmeans2"
    s = scipy("c, l = kmeans2(x, 20, iter=10, minit='points', seed=1)", load, 3)
    rload = f"x <- matrix(readBin('{path}', 'double', 1e6), ncol = 10, byrow = TRUE); set.seed(1)"
    r = rscript('k <- kmeans(x, 20, iter.max = 10)', rload, 3)
    print(f"{'KMEANS of 10^5 points, 10 dims, k 20':36}{ours['KMEANS/iterations:1']:9.2f}{s:9.2f}{fmt(r)}")
    print(f"  TAVO's within-cluster sum of squares {rows['KMEANS/iterations:1']['error']:.6g} "
          f"(the 20 groups' own: about {100000 * 10 / 12:.6g})")

    path = save(tmp, 'prcomp', lcg(100000 * 50, 3))
    load = f"x = np.fromfile('{path}').reshape(100000, 50)"
    s = scipy('w, v = np.linalg.eigh(np.cov(x, rowvar=False))', load, 3)
    rload = f"x <- matrix(readBin('{path}', 'double', 5e6), ncol = 50, byrow = TRUE)"
    r = rscript('p <- prcomp(x)', rload, 3)
    print(f"{'PRCOMP(COV(X)), X 10^5 by 50':36}{ours['PRCOMP/iterations:1']:9.2f}{'':9}{fmt(r)}{s:9.2f}")
    with open('/proc/loadavg') as f:
        after = f.read().split()[:3]
    print(f"load average before {' '.join(before)}, after {' '.join(after)} ({os.cpu_count()} cores)")


main()
