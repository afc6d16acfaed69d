#!/usr/bin/python3
"""Counts the results that differ between two builds of the program over a grid of
arguments of each elementary and special function: how many values moved, and by how
many units in the last place at most. For a change of the numerical kernels, run with
the program before and after it.
usage: lastbits.py OLD_TAVO NEW_TAVO"""
import os, struct, subprocess, sys, tempfile

# (function, grid): the grid is a TAVO expression of a column (or point matrix).
N = 20000
CASES = [
    ('EXP', f'(1:{N})/{N}*1400 - 700'), ('LOG', f'10^((1:{N})/{N}*600 - 300)'),
    ('LOG10', f'10^((1:{N})/{N}*600 - 300)'), ('SQRT', f'10^((1:{N})/{N}*600 - 300)'),
    ('SIN', f'(1:{N})/{N}*2000 - 1000'), ('COS', f'(1:{N})/{N}*2000 - 1000'),
    ('TAN', f'(1:{N})/{N}*2000 - 1000'), ('ATAN', f'(1:{N})/{N}*2000 - 1000'),
    ('GAMMA', f'(1:{N})/{N}*170 - 0.0003'), ('LOGGAMMA', f'(1:{N})/{N}*1000'),
    ('ERF', f'(1:{N})/{N}*12 - 6'), ('ERFC', f'(1:{N})/{N}*30 - 5'),
    ('IGAMMA', f'MAPPLY(P2, SHAPE({N}, 2, 0))'), ('IBETA', f'MAPPLY(P3, SHAPE({N}, 3, 0))'),
    ('SINH', f'(1:{N})/{N}*1400 - 700'), ('ASIN', f'(1:{N})/{N}*2 - 1'),
]
SETUP = ('FUNCTION P2(I, J) = (2-J)*(0.5 + MOD(I, 97)/10) + (J-1)*(I/1000)\n'
         'FUNCTION P3(I, J) = (J-2)*(J-3)/2*I/20001 - (J-1)*(J-3)*(0.5 + MOD(I, 97)/10)'
         ' + (J-1)*(J-2)/2*(0.5 + MOD(I, 89)/10)\n')

def values(binary, fn, grid):
    d = tempfile.mkdtemp()
    text = SETUP + f'M = {grid}\nR = {fn} ON M\nSAVE R IN "R"\n'
    subprocess.run([binary], input=text, cwd=d, env=dict(os.environ, HOME=d, TAVO_GRAPHICS='none'),
                   capture_output=True, text=True, timeout=600)
    raw = open(os.path.join(d, 'R.SAV'), 'rb').read()[16:]  # a matrix R: its elements from byte 16
    return struct.unpack(f'>{len(raw) // 8}d', raw)

def ulpdiff(a, b):
    ia, ib = (struct.unpack('>q', struct.pack('>d', v))[0] for v in (a, b))
    ia, ib = (i if i >= 0 else -(i & 0x7fffffffffffffff) for i in (ia, ib))
    return abs(ia - ib)

old, new = sys.argv[1], sys.argv[2]
for fn, grid in CASES:
    a, b = values(old, fn, grid), values(new, fn, grid)
    moved = [ulpdiff(x, y) for x, y in zip(a, b) if x != y]
    print(f'{fn:9s} {len(moved):6d} of {len(a)} differ; at most {max(moved, default=0)} ulp', flush=True)
