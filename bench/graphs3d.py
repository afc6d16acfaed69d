#!/usr/bin/python3
"""A hidden-line surface as a user draws it, measured in one run: a 100 by 100
grid of z = sin(x) cos(y) with hidden lines by VIEW (headless screen) and by
PLOT to an EPS file, and gnuplot's hidden3d of the same grid to its EPS
terminal (time and size).

usage: bench/graphs3d.py BUILDDIR   (configured with -DTAVO_BENCHMARKS=ON and built)
"""
import math, os, sys, tempfile

from peerbench import run_benchmark, time_process

# VIEW of a 3D window reads view commands until an empty line, and a VIEW in
# a do-file then waits for a key: standard input holds enough empty lines
with tempfile.TemporaryFile('w+') as stdin:
    stdin.write('\n' * 1000000)
    stdin.seek(0)
    rows, tmp = run_benchmark(sys.argv[1], 'graphs3d_bench', stdin=stdin)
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
gp_ms = time_process(['gnuplot'], script)

print('A hidden-line surface of 100 by 100 grid points (9801 quads):')
print(f'  VIEW on the headless screen      {view["real_time"]:8.1f} ms')
print(f'  PLOT to EPS (PSCL)               {plot["real_time"]:8.1f} ms  {int(plot["bytes"]):10d} bytes')
print(f'  gnuplot hidden3d, postscript eps {gp_ms:8.1f} ms  {os.path.getsize(eps):10d} bytes'
      '  (a process: start-up and reading its data file included)')
