"""Support of the benchmark scripts that set the program beside a peer: the
program's Google Benchmark binary run once with its results read back, and a
peer's command timed over a few runs."""
import json, os, statistics, subprocess, tempfile, time


def run_benchmark(build, name, stdin=None):
    """Runs bench/NAME of the build (3 repetitions, headless graphics, files in
    a fresh folder) and returns (rows, folder): the median row of each
    benchmark by name. The program prints as it runs, so the results go
    through a file."""
    bench = os.path.join(os.path.abspath(build), 'bench', name)
    tmp = tempfile.mkdtemp()
    env = dict(os.environ, TAVO_GRAPHICS='headless', TAVO_BENCH_DIR=tmp)
    results = os.path.join(tmp, 'results.json')
    subprocess.run([bench, '--benchmark_out=' + results, '--benchmark_out_format=json', '--benchmark_repetitions=3',
                    '--benchmark_report_aggregates_only=true'], env=env, stdin=stdin, capture_output=True, text=True,
                   check=True)
    with open(results) as f:
        rows = {b['run_name']: b for b in json.load(f)['benchmarks'] if b.get('aggregate_name') == 'median'}
    return rows, tmp


def time_process(argv, input_text, runs=3):
    """The median wall time in ms of RUNS runs of ARGV fed INPUT_TEXT."""
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        subprocess.run(argv, input=input_text, text=True, check=True, capture_output=True)
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000


def best(f, args, passes=7):
    """The shortest wall time in seconds of PASSES calls f(*args): on a shared
    machine the figure least disturbed by other work."""
    t = []
    for _ in range(passes):
        t0 = time.perf_counter()
        f(*args)
        t.append(time.perf_counter() - t0)
    return min(t)
