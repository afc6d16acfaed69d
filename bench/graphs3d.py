#!/usr/bin/python3
"""A hidden-line surface as a user draws it, measured in one run: a 100 by 100
grid of z = sin(x) cos(y) with hidden lines by VIEW (headless screen) and by
PLOT to an EPS file, and gnuplot's hidden3d of the same grid to its EPS
terminal (time and size).

usage: bench/graphs3d.py BUILDDIR   (configured with -DTAVO_BENCHMARKS=ON and built)
"""
import json, math, os, statistics, subprocess, sys, tempfile, time

build = os.path.abspath(sys.argv[1])
bench = os.path.join(build, 'bench', 'graphs3d_bench')
tmp = tempfile.mkdtemp()
env = dict(os.environ, TAVO_GRAPHICS='headless', TAVO_BENCH_DIR=tmp)

# VIEW of a 3D window reads view commands until an empty line, and a VIEW in
# a do-file then waits for a key: standard input holds enough empty lines
lines = os.path.join(tmp, 'lines.txt')
with open(lines, 'w') as f:
    f.write('\n' * 1000000)
results = os.path.join(tmp, 'results.json')
with open(lines) as stdin:
    subprocess.run([bench, '--benchmark_out=' + results, '--benchmark_out_format=json', '--benchmark_repetitions=3',
                    '--benchmark_report_aggregates_only=true'], env=env, stdin=stdin, capture_output=True, text=True,
                   check=True)
with open(results) as f:
    rows = {b['run_name']: b for b in json.load(f)['benchmarks'] if b.get('aggregate_name') == 'median'}
view = rows['BM_ViewHiddenSurface100']
plot = rows['BM_PlotHiddenSurface100EPS']

# the same grid for gnuplot: one block of 100 points per x, blank lines between
n = 100
data = os.path.join(tmp, 'grid.dat')
with open(data, 'w') as f:
    for i in range(n):
        for j in range(n):
            x, y = -3 + 6.0 * i / (n - 1), -3 + 6.0 * j / (n - 1)
            f.write(f'{x:.7f} {y:.7f} {math.sin(x) * math.cos(y):.7f}\n')
        f.write('\n')
eps = os.path.join(tmp, 'gnuplot.eps')
script = (f"set terminal postscript eps color\nset output '{eps}'\nunset key\nset hidden3d\n"
          f"set view 60, 30\nsplot '{data}' with lines\n")
times = []
for _ in range(3):
    t = time.perf_counter()
    subprocess.run(['gnuplot'], input=script, text=True, check=True, capture_output=True)
    times.append(time.perf_counter() - t)
gp_ms = statistics.median(times) * 1000

print('A hidden-line surface of 100 by 100 grid points (9801 quads):')
print(f'  VIEW on the headless screen      {view["real_time"]:8.1f} ms')
print(f'  PLOT to EPS (PSCL)               {plot["real_time"]:8.1f} ms  {int(plot["bytes"]):10d} bytes')
print(f'  gnuplot hidden3d, postscript eps {gp_ms:8.1f} ms  {os.path.getsize(eps):10d} bytes'
      '  (a process: start-up and reading its data file included)')
