#!/usr/bin/python3
"""Graphs as a user runs them, measured in one run: VIEW of a window holding a
DRAW curve of 10^6 points (headless screen), PLOT of it to an EPS file, and
gnuplot plotting the same 10^6 points to its EPS terminal (time and size).

usage: bench/graphs.py BUILDDIR   (configured with -DTAVO_BENCHMARKS=ON and built)
"""
import json, os, statistics, subprocess, sys, tempfile, time

build = os.path.abspath(sys.argv[1])
bench = os.path.join(build, 'bench', 'graphs_bench')
tmp = tempfile.mkdtemp()
env = dict(os.environ, TAVO_GRAPHICS='headless', TAVO_BENCH_DIR=tmp)

# the program prints as it runs ("PLOT file is ..."): the results go to a file
results = os.path.join(tmp, 'results.json')
subprocess.run([bench, '--benchmark_out=' + results, '--benchmark_out_format=json', '--benchmark_repetitions=3',
                '--benchmark_report_aggregates_only=true'], env=env, capture_output=True, text=True, check=True)
with open(results) as f:
    rows = {b['run_name']: b for b in json.load(f)['benchmarks'] if b.get('aggregate_name') == 'median'}
view = rows['BM_ViewMillionPoints']
plot = rows['BM_PlotMillionPointsEPS']

# the benchmark's points: x in equal steps over [0, 1], y a linear
# congruential sequence over [0, 1)
n = 1000000
data = os.path.join(tmp, 'points.dat')
with open(data, 'w') as f:
    s = 12345
    for i in range(n):
        s = (s * 1664525 + 1013904223) & 0xffffffff
        f.write(f'{i / (n - 1):.7f} {(s >> 8) / 16777216.0:.7f}\n')
eps = os.path.join(tmp, 'gnuplot.eps')
script = (f"set terminal postscript eps\nset output '{eps}'\nunset key\n"
          f"set xrange [0:1]\nset yrange [0:1]\nplot '{data}' with lines\n")
times = []
for _ in range(3):
    t = time.perf_counter()
    subprocess.run(['gnuplot'], input=script, text=True, check=True, capture_output=True)
    times.append(time.perf_counter() - t)
gp_ms = statistics.median(times) * 1000

print('A DRAW curve of 10^6 points:')
print(f'  VIEW on the headless screen      {view["real_time"]:8.1f} ms')
print(f'  PLOT to EPS (PSL)                {plot["real_time"]:8.1f} ms  {int(plot["bytes"]):10d} bytes')
print(f'  gnuplot, postscript eps          {gp_ms:8.1f} ms  {os.path.getsize(eps):10d} bytes'
      '  (a process: start-up and reading its data file included)')
