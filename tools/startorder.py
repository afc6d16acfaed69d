#!/usr/bin/python3
"""Writes tools/startorder.ld: the functions and the writable objects that a
start of the program touches, gathered where the linker puts them together.

usage: tools/startorder.py BUILD/bin/tavo   (a build with -ffunction-sections
-fdata-sections, as the program's own build is; needs valgrind and nm)

A start (the banner, INIT.SAV, one statement and the exit) runs some 220
functions; laid out as the compiler leaves them they lie in half of the
program's 64 KB windows of code, and every window is a page fault of its
own. Gathered, they take two. The objects written at the start likewise
share as few pages as they can. The file only orders sections: a function or
an object it names that no longer exists is passed over, and one it does not
name stays where it was, so an outdated list costs time and nothing else.
Rerun this after a change to what the start does.
"""
import bisect, os, re, subprocess, sys, tempfile

BIN = os.path.abspath(sys.argv[1])
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'startorder.ld')
INPUT = 'X = 1\n'


NAME = re.compile(r'[A-Za-z_][\w.$]*$')  # a name a linker script can give as it is


def under_valgrind(tool_args, output, read):
    """read(path) of the tool's output file after a start of the program under it."""
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(['valgrind', '-q'] + tool_args + [BIN], input=INPUT, cwd=d, env=dict(os.environ, HOME=d),
                       capture_output=True, text=True, check=True)
        return read(os.path.join(d, output))


def symbols():
    """(type, address, size, name) of the program's defined symbols with names a script can give."""
    out = subprocess.run(['nm', '-S', '--defined-only', BIN], capture_output=True, text=True, check=True).stdout
    syms = []
    for line in out.splitlines():
        p = line.split()
        if len(p) == 4 and NAME.match(p[3]):
            syms.append((p[2], int(p[0], 16), int(p[1], 16), p[3]))
        elif len(p) == 3 and NAME.match(p[2]):
            syms.append((p[1], int(p[0], 16), 0, p[2]))
    return syms


def functions(syms):
    """Mangled names of the program's functions that a start runs, first run first."""
    text = {s[3] for s in syms if s[0] in 'tTwW'}

    def read(path):
        fns, names = {}, []
        for line in open(path):
            m = re.match(r'c?fn=\((\d+)\)(?: (.*))?', line)
            if m:
                if m.group(2):
                    fns[m.group(1)] = m.group(2).strip()
                if fns.get(m.group(1)) in text:
                    names.append(fns[m.group(1)])
        return list(dict.fromkeys(names))

    return under_valgrind(['--tool=callgrind', '--demangle=no', '--callgrind-out-file=cg.out'], 'cg.out', read)


def objects(syms):
    """Names of the writable objects that a start reads or writes."""
    data = sorted((s[1], s[2], s[3]) for s in syms if s[0] in 'bBdD' and s[2] > 0)
    lo, hi = data[0][0], data[-1][0] + data[-1][1]

    def read(path):
        touched = set()
        for line in open(path):
            if len(line) > 3 and line[1] in 'SLM':
                a = int(line[3:].split(',')[0], 16)
                if lo <= a < hi:
                    touched.add(a)
        return touched

    touched = under_valgrind(['--tool=lackey', '--trace-mem=yes', '--log-file=trace.out'], 'trace.out', read)
    starts = [s[0] for s in data]
    names = set()
    for a in touched:
        i = bisect.bisect_right(starts, a) - 1
        if i >= 0 and a < data[i][0] + data[i][1]:
            names.add(data[i][2])
    # the small ones first: a large table of which the start reads only the
    # first entries then adds one page, not one page for each of its pages
    return list(dict.fromkeys(s[2] for s in sorted(data, key=lambda s: s[1]) if s[2] in names))


def main():
    syms = symbols()
    fn, ob = functions(syms), objects(syms)
    lines = ['/* The sections that a start of the program touches, gathered (written by',
             '   tools/startorder.py; see there). */', 'SECTIONS', '{', '  .text.tavostart : {']
    # a complete-object constructor or destructor (C1, D1) is an alias in the
    # section of the base-object one (C2, D2)
    fn += [re.sub(r'([CD])1(E|I)', r'\g<1>2\2', n) for n in fn if re.search(r'[CD]1(E|I)', n)]
    lines += ['    *crt1.o(.text)']  # the entry point
    lines += [f'    *(.text.{n} .text.*.{n})' for n in dict.fromkeys(fn)]
    lines += ['  }', '}', 'INSERT BEFORE .text;', '', 'SECTIONS', '{', '  .data.tavostart : {']
    lines += [f'    *(.data.{n})' for n in ob]
    lines += ['  }', '}', 'INSERT BEFORE .data;', '', 'SECTIONS', '{', '  .bss.tavostart (NOLOAD) : {']
    lines += [f'    *(.bss.{n})' for n in ob]
    lines += ['  }', '}', 'INSERT BEFORE .bss;', '']
    open(OUT, 'w').write('\n'.join(lines))
    print(f'{OUT}: {len(fn)} functions, {len(ob)} objects')


main()
