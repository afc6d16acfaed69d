#!/usr/bin/python3
"""Graphs as a user runs them, measured in one run: VIEW of a window holding a
DRAW curve of 10^6 points (headless screen), PLOT of it to an EPS file, and
gnuplot plotting the same 10^6 points to its EPS terminal (time and size).

usage: bench/graphs.py BUILDDIR   (configured with -DTAVO_BENCHMARKS=ON and built)
"""
import os, sys

from peerbench import run_benchmark, time_process

rows, tmp = run_benchmark(sys.argv[1], 'graphs_bench')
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
gp_ms = time_process(['gnuplot'], script)

print('A DRAW curve of 10^6 points:')
print(f'  VIEW on the headless screen      {view["real_time"]:8.1f} ms')
print(f'  PLOT to EPS (PSL)                {plot["real_time"]:8.1f} ms  {int(plot["bytes"]):10d} bytes')
print(f'  gnuplot, postscript eps          {gp_ms:8.1f} ms  {os.path.getsize(eps):10d} bytes'
      '  (a process: start-up and reading its data file included)')
