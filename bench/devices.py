#!/usr/bin/python3
"""Graphics devices, measured in one run: 10^5 line segments drawn into the
graphics window and flushed (headless, and X11 under Xvfb when xvfb-run is
there), and an EPS file of the same 10^5 segments next to gnuplot's EPS
terminal drawing the same polyline (time and size).

usage: bench/devices.py BUILDDIR   (configured with -DTAVO_BENCHMARKS=ON and built)
"""
import json, os, shutil, subprocess, sys, tempfile

from peerbench import time_process

build = os.path.abspath(sys.argv[1])
bench = os.path.join(build, 'bench', 'devices_bench')
tmp = tempfile.mkdtemp()


def run(filt, env, wrap=()):
    out = subprocess.run([*wrap, bench, '--benchmark_filter=' + filt, '--benchmark_format=json',
                          '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true'],
                         env=env, capture_output=True, text=True, check=True).stdout
    rows = {}
    for b in json.loads(out)['benchmarks']:
        if b.get('aggregate_name') == 'median':
            rows[b['run_name']] = b
    return rows


def polyline(n=100000):
    # the benchmark's generator: a linear congruential sequence over [0, 1)
    s, v = 12345, []
    for _ in range(2 * (n + 1)):
        s = (s * 1664525 + 1013904223) & 0xffffffff
        v.append((s >> 8) / 16777216.0)
    return v


env = dict(os.environ, TAVO_GRAPHICS='headless', TAVO_BENCH_EPS=os.path.join(tmp, 'tavo.eps'))
print('10^5 segments into the graphics window, flushed (million segments per second):')
for mode, e, wrap in [('headless', env, ())] + ([('X11 (Xvfb)', {k: v for k, v in env.items() if k != 'TAVO_GRAPHICS'},
                                                 ('xvfb-run', '-a', '-s', '-screen 0 1024x768x24'))]
                                               if shutil.which('xvfb-run') else []):
    rows = run('Window|Screen', e, wrap)
    for name, b in rows.items():
        print(f'  {mode:11s} {name.split("/")[0]:26s} {b["items_per_second"] / 1e6:7.2f}  ({b["real_time"]:.1f} ms)')

def epsrun(name):
    b = next(iter(run(name + '$', env).values()))
    return b['real_time'], int(b['bytes'])


tavo_ms, tavo_bytes = epsrun('BM_PostScriptFile')
first_ms, first_bytes = epsrun('BM_PostScriptFirstFile')

p = polyline()
data = os.path.join(tmp, 'line.dat')
with open(data, 'w') as f:
    for i in range(0, len(p), 2):
        f.write(f'{p[i]:.7f} {p[i + 1]:.7f}\n')
eps = os.path.join(tmp, 'gnuplot.eps')
script = (f"set terminal postscript eps\nset output '{eps}'\nunset key\nunset border\nunset tics\n"
          f"set xrange [0:1]\nset yrange [0:1]\nplot '{data}' with lines\n")
def gnuplot(text):
    return time_process(['gnuplot'], text, runs=5)


gp_ms, gp_bytes = gnuplot(script), os.path.getsize(eps)
# its start-up and one segment, to set the drawing apart from the process
tiny = os.path.join(tmp, 'tiny.dat')
with open(tiny, 'w') as f:
    f.write('0 0\n1 1\n')
gp_base = gnuplot(script.replace(data, tiny))
print('EPS file of the 10^5-segment polyline:')
print(f'  TAVO (PSP through the library)   {tavo_ms:8.1f} ms  {tavo_bytes:9d} bytes')
print(f'  TAVO, first plot of a run        {first_ms:8.1f} ms  {first_bytes:9d} bytes  (printed after every call)')
print(f'  gnuplot (postscript eps, process) {gp_ms:7.1f} ms  {gp_bytes:9d} bytes'
      f'  (of which {gp_base:.1f} ms start-up and a one-segment plot)')
shutil.rmtree(tmp, ignore_errors=True)
