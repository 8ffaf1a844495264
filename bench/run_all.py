#!/usr/bin/env python3
"""Runs every benchmark of a Release build and prints one table.

Usage: bench/run_all.py BUILD_DIR [--runs N] [--markdown]

App-level rows start `mivora` as a new process for each run and time it from outside (the
moment the process is spawned until the line or the exit that marks the end); the Google
Benchmark programs under BUILD_DIR/bench run with N repetitions. Each row shows the median of
the runs, their min-max and the target. A row that could not be measured (the program failed,
gave no figure or did not finish) says "failed" and why instead of a figure; the table is still
printed in full, then the rows that failed are named on stderr and the exit status is 1.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import lean

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Unmeasured(Exception):
    """The row cannot be measured: what it runs failed, gave no figure or is missing here."""


class Row:
    def __init__(self, what, unit, target, samples=None, note=""):
        self.what, self.unit, self.target = what, unit, target
        self.samples, self.note = samples or [], note

    def cells(self):
        if not self.samples:
            return [self.what, "failed", "", self.target, self.note]
        fmt = lambda v: f"{v:.2f}" if v < 10 else f"{v:.1f}"
        med = statistics.median(self.samples)
        spread = f"{fmt(min(self.samples))}–{fmt(max(self.samples))}"
        return [self.what, f"{fmt(med)} {self.unit}", f"{spread} ({len(self.samples)})", self.target,
                self.note]


class App:
    def __init__(self, build):
        self.exe = os.path.join(build, "mivora")
        self.assets = os.path.join(ROOT, "assets")
        self.display = None
        self.xvfb = None
        self.autoplay_missing = None

    def fresh_dir(self):
        return tempfile.mkdtemp(prefix="mivora-bench-")

    def env(self, window):
        env = dict(os.environ)
        env.pop("MIVORA_DATABASE_URL", None)
        if window:
            env["DISPLAY"] = self.start_xvfb()
        else:
            env.pop("DISPLAY", None)
        return env

    def start_xvfb(self):
        if self.display is None:
            if not shutil.which("Xvfb"):
                raise Unmeasured("Xvfb is not installed")
            read, write = os.pipe()
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x1280x24", "-nolisten", "tcp"],
                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as f:
                self.display = ":" + f.readline().strip()
        return self.display

    def stop(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def run(self, args, window=False, until=None, limit=120.0):
        """Starts mivora and waits for it. Returns a Run: the seconds from the spawn until a
        stderr line containing `until` (or until the exit), stdout, stderr, the exit code, the
        peak resident memory of the process and its resident memory at each stdout line."""
        data = self.fresh_dir()
        cmd = [self.exe, "--data-dir", data, "--assets", self.assets] + args
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env(window),
                                text=True, errors="replace")
        result = Run()

        def drain_stderr():
            for line in proc.stderr:
                if until and result.marked is None and until in line:
                    result.marked = time.perf_counter() - start
                result.err += line

        reader = threading.Thread(target=drain_stderr)
        reader.start()
        killer = threading.Timer(limit, proc.kill)
        killer.start()
        try:
            for line in proc.stdout:
                result.out += line
                result.rss_at_lines.append(resident_mb(proc.pid))
            # wait4, not wait: it gives this one child's peak resident memory.
            _, status, usage = os.wait4(proc.pid, 0)
            result.seconds = time.perf_counter() - start
            proc.returncode = os.waitstatus_to_exitcode(status)
            result.code = proc.returncode
            result.peak_mb = usage.ru_maxrss / 1024.0
        finally:
            killer.cancel()
            reader.join()
            shutil.rmtree(data, ignore_errors=True)
        if result.code == -9:
            raise Unmeasured(f"{' '.join(args)} did not finish within {limit:.0f} s")
        if until:
            result.seconds = result.marked
        return result


class Run:
    def __init__(self):
        self.marked = None
        self.seconds = None
        self.out = ""
        self.err = ""
        self.code = None
        self.peak_mb = 0.0
        self.rss_at_lines = []


def resident_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return 0.0


def repeat(runs, measure):
    return [measure() for _ in range(runs)]


def cold_start(app, runs, window):
    def once():
        run = app.run(["--stats", "--frames", "240"] + ([] if window else ["--headless"]), window=window,
                      until="stats: first frame of Title drawn")
        if run.seconds is None:
            raise Unmeasured("no title frame was drawn (exit %s)" % run.code)
        return run.seconds * 1000.0
    return repeat(runs, once)


RESULT_LINE = re.compile(r"ColorType: .*AnimalType: ")


def autoplay(app, rounds, extra=(), window=False, limit=120.0):
    if app.autoplay_missing:
        raise Unmeasured(app.autoplay_missing)
    # The frame limit is a safety net: without autoplay the run would never end by itself.
    run = app.run(["--autoplay=%d" % rounds, "--frames", str(rounds * 60 * 180)] + list(extra)
                  + ([] if window else ["--headless"]), window=window, limit=limit)
    results = [line for line in run.out.splitlines() if RESULT_LINE.search(line)]
    if run.code != 0 or len(results) != rounds:
        app.autoplay_missing = f"autoplay gave {len(results)} of {rounds} result lines (exit {run.code})"
        raise Unmeasured(app.autoplay_missing)
    return run


def autoplay_round(app, runs):
    return repeat(runs, lambda: autoplay(app, 1).seconds)


def autoplay_memory(app, runs):
    """Five rounds headless as a user's autoplay runs them: the peak resident memory, and the
    resident memory when the result of round 5 is shown less that of round 2."""
    peaks, growths = [], []
    for _ in range(runs):
        run = autoplay(app, 5, limit=600.0)
        peaks.append(run.peak_mb)
        growths.append(run.rss_at_lines[4] - run.rss_at_lines[1])
    return peaks, growths


def steady_frames(app, runs):
    """Frame times from --stats of one whole autoplay round in a window under Xvfb, on the real
    clock: per run, the median and the 99th percentile of the question scene (questions typing
    out, answers sliding in) and of the result scene (the reveal and the detail)."""
    if app.autoplay_missing:
        raise Unmeasured(app.autoplay_missing)
    figures = {"Question": ([], []), "Result": ([], [])}
    for _ in range(runs):
        err = autoplay(app, 1, extra=["--stats"], window=True, limit=300.0).err
        for scene, (medians, p99s) in figures.items():
            match = re.search(r"stats:   in %s: (\d+) frames, median ([0-9.]+), 90%% [0-9.]+, 99%% ([0-9.]+)"
                              % scene, err)
            if not match:
                raise Unmeasured(f"no {scene} frames in the --stats report")
            medians.append(float(match.group(2)))
            p99s.append(float(match.group(3)))
    return figures


def check_data(app, runs):
    def once():
        run = app.run(["--check-data"])
        if run.code != 0:
            raise Unmeasured("--check-data failed: " + run.out.strip())
        return run.seconds * 1000.0
    return repeat(runs, once)


def google_benchmarks(build, runs):
    rows = []
    folder = os.path.join(build, "bench")
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name)
        if not (name.endswith("_bench") and os.access(path, os.X_OK)):
            continue
        run = subprocess.run([path, "--benchmark_format=json", f"--benchmark_repetitions={runs}",
                              "--benchmark_report_aggregates_only=false"],
                             capture_output=True, text=True)
        try:
            if run.returncode != 0:
                raise ValueError(f"exit {run.returncode}")
            benchmarks = json.loads(run.stdout)["benchmarks"]
        except (ValueError, KeyError) as why:
            last = run.stderr.strip().splitlines()[-1:]
            rows.append(Row(name, "", "—", note=": ".join([str(why)] + last)))
            continue
        per_bench, medians = {}, {}
        for b in benchmarks:
            if b.get("run_type") == "iteration":
                per_bench.setdefault(b["run_name"], []).append((b["real_time"], b["time_unit"]))
            elif b.get("aggregate_name") == "median":
                medians[b["run_name"]] = (b["real_time"], b["time_unit"])
        # A benchmark that fixes its own repetitions may report only its aggregates.
        for bench_name, sample in medians.items():
            per_bench.setdefault(bench_name, [sample])
        for bench_name, samples in per_bench.items():
            unit = samples[0][1]
            target = TARGETS.get(bench_name, "—")
            note = "" if len(samples) > 1 else "median reported by the benchmark itself"
            rows.append(Row(f"{name}: {bench_name}", unit, target, [v for v, _ in samples], note))
    return rows


TARGETS = {"LoadAndParseAllTables": "≤ 2 ms (2000 us)", "ReadTheQuestionScreen": "≤ 0.5 ms (500 us)"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--only", choices=["lean"], help="only the rows beside the floor program")
    opts = parser.parse_args()
    app = App(opts.build)
    runs = opts.runs
    rows = []

    def row(what, unit, target, measure, note=""):
        try:
            rows.append(Row(what, unit, target, measure(), note))
        except Unmeasured as why:
            rows.append(Row(what, unit, target, note=str(why)))
        print(f"bench: {what} done", file=sys.stderr, flush=True)

    def done(what):
        print(f"bench: {what} done", file=sys.stderr, flush=True)

    if opts.only == "lean":
        try:
            rows = lean.rows(app, opts.build, runs, Row, Unmeasured, autoplay, done)
        finally:
            app.stop()
        print_table(rows, opts.markdown)
        return report_failures(rows)

    try:
        row("cold start, headless: process start → first title frame drawn", "ms", "≤ 150 ms",
            lambda: cold_start(app, runs, window=False))
        row("cold start, window (Xvfb): process start → first title frame presented", "ms", "≤ 400 ms",
            lambda: cold_start(app, runs, window=True))
        row("one whole --autoplay round, headless (wall)", "s", "≤ 1.0 s", lambda: autoplay_round(app, runs))
        try:
            figures = steady_frames(app, runs)
            for scene, what in (("Question", "question screen while typing"), ("Result", "reveal and detail")):
                medians, p99s = figures[scene]
                rows.append(Row(f"steady frame, window (Xvfb), {what}: median", "ms", "≤ 2 ms", medians))
                rows.append(Row(f"steady frame, window (Xvfb), {what}: 99th percentile", "ms", "≤ 8 ms", p99s))
        except Unmeasured as why:
            rows.append(Row("steady frame, window (Xvfb), question screen and reveal", "ms",
                            "median ≤ 2, 99% ≤ 8 ms", note=str(why)))
        print("bench: steady frames done", file=sys.stderr, flush=True)
        try:
            peaks, growths = autoplay_memory(app, runs)
            rows.append(Row("peak resident memory over 5 autoplay rounds", "MB", "≤ 90 MB", peaks))
            rows.append(Row("resident memory growth, result of round 2 → result of round 5", "MB",
                            "no growth", growths))
        except Unmeasured as why:
            rows.append(Row("peak resident memory over 5 autoplay rounds", "MB", "≤ 90 MB", note=str(why)))
        print("bench: memory done", file=sys.stderr, flush=True)
        rows.extend(google_benchmarks(opts.build, runs))
        row("mivora --check-data on the shipped data", "ms", "≤ 100 ms", lambda: check_data(app, max(runs, 10)))
        rows.extend(lean.rows(app, opts.build, runs, Row, Unmeasured, autoplay, done))
    finally:
        app.stop()
    print_table(rows, opts.markdown)
    return report_failures(rows)


def report_failures(rows):
    """1 when any row has no figure, naming each such row and why on stderr; 0 otherwise."""
    failed = [r for r in rows if not r.samples]
    for r in failed:
        print(f"bench: FAILED: {r.what}: {r.note}", file=sys.stderr)
    if failed:
        print(f"bench: {len(failed)} of {len(rows)} rows failed", file=sys.stderr)
    return 1 if failed else 0


def print_table(rows, markdown):
    header = ["what", "median", "min–max (runs)", "target", "note"]
    table = [header] + [r.cells() for r in rows]
    if markdown:
        for i, cells in enumerate(table):
            print("| " + " | ".join(cells) + " |")
            if i == 0:
                print("|" + " --- |" * len(cells))
        return
    widths = [max(len(r[i]) for r in table) for i in range(len(header))]
    for i, cells in enumerate(table):
        print("  ".join(c.ljust(w) for c, w in zip(cells, widths)).rstrip())
        if i == 0:
            print("  ".join("-" * w for w in widths))


if __name__ == "__main__":
    sys.exit(main())
