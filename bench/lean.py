"""The app beside the floor: a bare SDL2 + SDL2_ttf + SDL2_image program (bench/floor) that loads
the title's main picture and draws one frame. Each row runs the app and the floor in turn, run
after run, so both see the same load; a row's figure is the median of the per-pair ratios
app / floor, and its note gives both medians.

Rows: the headless start to the first title frame (wall, and instructions under callgrind when
valgrind is there), the peak resident memory at the title, over five autoplay rounds, the growth
from the result of round 2 to that of round 10, the window start to the title presented (Xvfb)
and the shared libraries loaded by the time the title is up.
"""

import os
import re
import shutil
import statistics
import subprocess
import tempfile
import threading
import time

# Stops the app as soon as its title can be tapped: what the start costs, and nothing after.
TITLE_SCRIPT = "wait-for PlayButton 30\nquit\n"


class Measured:
    """Samples of one figure for the app and the floor, taken in pairs."""

    def __init__(self):
        self.app, self.floor = [], []

    def ratios(self):
        return [a / f for a, f in zip(self.app, self.floor) if f > 0]

    def note(self, unit, fmt="{:.1f}"):
        return (f"Mivora {fmt.format(statistics.median(self.app))} {unit}, "
                f"floor {fmt.format(statistics.median(self.floor))} {unit}")


class Floor:
    def __init__(self, build, assets):
        self.exe = os.path.join(build, "bench", "floor")
        self.assets = assets

    def available(self):
        return os.access(self.exe, os.X_OK)

    def command(self, window):
        return [self.exe, "--assets", self.assets] + ([] if window else ["--headless"])


def timed(cmd, env, until, limit=60.0):
    """Runs cmd; the seconds from the spawn to a stderr line containing `until`, its peak
    resident memory in MB (wait4) and its stderr."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True,
                            errors="replace")
    marked, err = None, ""
    killer = threading.Timer(limit, proc.kill)
    killer.start()
    try:
        for line in proc.stderr:
            if marked is None and until and until in line:
                marked = time.perf_counter() - start
            err += line
        _, status, usage = os.wait4(proc.pid, 0)
    finally:
        killer.cancel()
    code = os.waitstatus_to_exitcode(status)
    return marked, usage.ru_maxrss / 1024.0, err, code


def callgrind_instructions(cmd, env):
    """Instructions the whole run executes, counted by callgrind; None without valgrind."""
    if not shutil.which("valgrind"):
        return None
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + cmd, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
    match = re.search(r"Collected : (\d+)", run.stderr)
    return int(match.group(1)) if match else None


def libraries_loaded(cmd, env):
    """Shared objects the dynamic loader initialised during the run (dlopen included)."""
    env = dict(env, LD_DEBUG="files")
    run = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         errors="replace")
    return len(set(re.findall(r"calling init: (\S+)", run.stderr)))


class Lean:
    def __init__(self, app, build, runs, unmeasured):
        self.app, self.runs, self.Unmeasured = app, runs, unmeasured
        self.floor = Floor(build, app.assets)
        self.script = tempfile.NamedTemporaryFile("w", suffix=".script", delete=False)
        self.script.write(TITLE_SCRIPT)
        self.script.close()

    def close(self):
        os.unlink(self.script.name)

    def need_floor(self):
        if not self.floor.available():
            raise self.Unmeasured(f"no floor program at {self.floor.exe}")

    def app_command(self, data, args):
        return [self.app.exe, "--data-dir", data, "--assets", self.app.assets] + args

    def pair(self, measure_app, measure_floor):
        figures = Measured()
        for _ in range(self.runs):
            figures.app.append(measure_app())
            figures.floor.append(measure_floor())
        return figures

    def start(self, window):
        """Spawn to the first title frame drawn (headless) or presented (window), in ms; and the
        peak resident memory of the same runs, which end once the title is up."""
        self.need_floor()
        env = self.app.env(window)
        memory = Measured()

        def app_once():
            data = tempfile.mkdtemp(prefix="mivora-bench-")
            try:
                seconds, peak, err, code = timed(
                    self.app_command(data, ["--stats", "--script", self.script.name]
                                     + ([] if window else ["--headless"])),
                    env, "stats: first frame of Title drawn")
            finally:
                shutil.rmtree(data, ignore_errors=True)
            if seconds is None or code != 0:
                raise self.Unmeasured(f"the app drew no title (exit {code}): {err.strip()[-200:]}")
            memory.app.append(peak)
            return seconds * 1000.0

        def floor_once():
            seconds, peak, err, code = timed(self.floor.command(window), env, "floor: frame drawn")
            if seconds is None or code != 0:
                raise self.Unmeasured(f"the floor drew nothing (exit {code}): {err.strip()[-200:]}")
            memory.floor.append(peak)
            return seconds * 1000.0

        return self.pair(app_once, floor_once), memory

    def instructions(self):
        self.need_floor()
        env = self.app.env(False)
        data = tempfile.mkdtemp(prefix="mivora-bench-")
        try:
            app = callgrind_instructions(self.app_command(data, ["--headless", "--script", self.script.name]),
                                         env)
        finally:
            shutil.rmtree(data, ignore_errors=True)
        floor = callgrind_instructions(self.floor.command(False), env)
        if not app or not floor:
            raise self.Unmeasured("valgrind is not installed or counted nothing")
        figures = Measured()
        figures.app, figures.floor = [app / 1e6], [floor / 1e6]
        return figures

    def libraries(self):
        self.need_floor()
        env = self.app.env(False)
        data = tempfile.mkdtemp(prefix="mivora-bench-")
        try:
            app = libraries_loaded(self.app_command(data, ["--headless", "--script", self.script.name]), env)
        finally:
            shutil.rmtree(data, ignore_errors=True)
        figures = Measured()
        figures.app, figures.floor = [app], [libraries_loaded(self.floor.command(False), env)]
        return figures

    def rounds(self, autoplay):
        """Five rounds' peak against the floor's peak; the growth from the result of round 2 to
        that of round 10 (MB, no floor)."""
        self.need_floor()
        env = self.app.env(False)
        peaks, growth = Measured(), []
        for _ in range(self.runs):
            peaks.app.append(autoplay(self.app, 5, limit=600.0).peak_mb)
            peaks.floor.append(timed(self.floor.command(False), env, None)[1])
            ten = autoplay(self.app, 10, limit=900.0)
            growth.append(ten.rss_at_lines[9] - ten.rss_at_lines[1])
        return peaks, growth


def rows(app, build, runs, Row, Unmeasured, autoplay, report):
    """The rows of the comparison; `report` is called after each group."""
    lean = Lean(app, build, runs, Unmeasured)
    out = []

    def ratio_row(what, target, figures, unit, fmt="{:.1f}"):
        out.append(Row(what, "×", target, figures.ratios(), figures.note(unit, fmt)))

    def failed(what, target, why):
        out.append(Row(what, "×", target, note=str(why)))

    try:
        try:
            start, memory = lean.start(window=False)
            ratio_row("floor ratio: headless start → first title frame (wall)", "≤ 1.5×", start, "ms")
            ratio_row("floor ratio: peak resident memory at the title", "≤ 1.5×", memory, "MB")
        except Unmeasured as why:
            failed("floor ratio: headless start and memory at the title", "≤ 1.5×", why)
        try:
            ratio_row("floor ratio: instructions, headless start → title (callgrind)", "—", lean.instructions(),
                      "M")
        except Unmeasured as why:
            failed("floor ratio: instructions, headless start → title (callgrind)", "—", why)
        try:
            ratio_row("floor ratio: shared libraries loaded up to the title", "—", lean.libraries(), "",
                      "{:.0f}")
        except Unmeasured as why:
            failed("floor ratio: shared libraries loaded up to the title", "—", why)
        report("floor ratios at the title")
        try:
            peaks, growth = lean.rounds(autoplay)
            ratio_row("floor ratio: peak resident memory over 5 autoplay rounds", "≤ 2×", peaks, "MB")
            out.append(Row("resident memory growth, result of round 2 → result of round 10", "MB", "≤ 1 MB",
                           growth))
        except Unmeasured as why:
            failed("floor ratio: peak resident memory over 5 autoplay rounds", "≤ 2×", why)
        report("floor ratios over rounds")
        try:
            window, _ = lean.start(window=True)
            ratio_row("floor ratio: window start → title presented (Xvfb)", "≤ 1.3×", window, "ms")
        except Unmeasured as why:
            failed("floor ratio: window start → title presented (Xvfb)", "≤ 1.3×", why)
        report("floor ratio in a window")
    finally:
        lean.close()
    return out
