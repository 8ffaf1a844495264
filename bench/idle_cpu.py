#!/usr/bin/env python3
"""CPU that the window costs on static screens and while animating, under Xvfb.

Usage: bench/idle_cpu.py [BUILD_DIR or EXECUTABLE] [--runs N] [--size WxH] [--display :N]

Plays one diagnosis in a real window through a script, waits on each static screen (the title,
a question after its typing, the result after the reveal, the detail) and on the reveal while it
moves, and reads the process's CPU time (all threads, from /proc) over a window of each phase.
Phases are placed by the log lines the app prints (scene awakes, taps, the capture). Prints one
line per phase: the median share of one core over the runs, its min-max, and the target.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")

# Long waits on every static screen, so each measuring window sits well inside one.
SCRIPT = """
wait-for PlayButton
wait 8
tap PlayButton
wait-log "OnSceneAwake QuestionScene"
wait 8
tap AnswerTwo/Answer1
wait 2.5
tap AnswerTwelve/Answer11
wait 2.5
tap AnswerFour/Answer3
{answers}
wait-for MessageWindow/CloseButton
wait 1
tap MessageWindow/CloseButton
wait-for TapMessage 20
wait 1.5
tap TapMessage
wait-for TouchArea 30
wait 8
tap TouchArea
wait 8
quit
"""

# (phase, marker line, seconds after the marker where the window opens, its length, target)
PHASES = [
    ("title", "OnSceneAwake TitleScene", 4.0, 3.0, "≤ 2 %"),
    ("question after its typing", "OnSceneAwake QuestionScene", 4.0, 3.0, "≤ 2 %"),
    ("reveal (animating)", "/TapMessage", 0.3, 2.5, "as before or better"),
    ("result after the reveal", "Capture path", 3.5, 3.0, "≤ 2 %"),
    ("detail", "/TouchArea", 3.5, 3.0, "≤ 2 %"),
]


def answers():
    # The axis, group and animal questions: the first answer each time, whatever they ask.
    lines = []
    for _ in range(12):
        lines += ["wait 2.5", "tap AnswerTwo/Answer0"]
    for _ in range(8):
        lines += ["wait 2.5", "tap AnswerFour/Answer0"]
    return "\n".join(lines)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def start_xvfb(display, size):
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    if xvfb.poll() is not None:
        # Another server holds that display: measuring there would disturb whoever uses it.
        sys.exit(f"Xvfb could not start on {display} (in use?): pick another with --display")
    return xvfb


def one_run(exe, display, window_size):
    data = tempfile.mkdtemp(prefix="mivora-idle-")
    script = os.path.join(data, "idle.script")
    with open(script, "w") as f:
        f.write(SCRIPT.format(answers=answers()))
    env = dict(os.environ, DISPLAY=display, MIVORA_ADS_FILL="house")
    env.pop("MIVORA_DATABASE_URL", None)
    args = [exe, "--data-dir", data, "--assets", os.path.join(ROOT, "assets"), "--script", script,
            "--window-size", window_size]
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    markers = []
    samples = []

    def read_log():
        for line in proc.stderr:
            markers.append((time.monotonic(), line))

    reader = threading.Thread(target=read_log, daemon=True)
    reader.start()
    while proc.poll() is None:
        try:
            samples.append((time.monotonic(), cpu_seconds(proc.pid)))
        except (OSError, IndexError):
            break
        time.sleep(0.05)
    reader.join(timeout=2)
    shutil.rmtree(data, ignore_errors=True)
    if proc.returncode != 0:
        tail = "".join(line for _, line in markers[-5:])
        raise RuntimeError(f"the run ended with {proc.returncode}:\n{tail}")
    return markers, samples


def cpu_between(samples, start, end):
    before = [s for s in samples if s[0] <= start]
    after = [s for s in samples if s[0] >= end]
    if not before or not after:
        return None
    (t0, c0), (t1, c1) = before[-1], after[0]
    return 100.0 * (c1 - c0) / (t1 - t0)


def phase_shares(markers, samples):
    shares = {}
    for name, marker, offset, length, _ in PHASES:
        hits = [t for t, line in markers if marker in line]
        if hits:
            shares[name] = cpu_between(samples, hits[0] + offset, hits[0] + offset + length)
    return shares


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--size", default="450x800", help="the window's size")
    parser.add_argument("--display", default=":17")
    args = parser.parse_args()
    exe = args.build if os.path.isfile(args.build) else os.path.join(args.build, "mivora")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed")
    xvfb = start_xvfb(args.display, "1920x1080")
    try:
        results = {name: [] for name, *_ in PHASES}
        for _ in range(args.runs):
            markers, samples = one_run(exe, args.display, args.size)
            for name, share in phase_shares(markers, samples).items():
                if share is not None:
                    results[name].append(share)
    finally:
        xvfb.terminate()
        xvfb.wait()
    print(f"| CPU, window {args.size} (Xvfb), share of one core | median | min–max (runs) | target |")
    print("| --- | --- | --- | --- |")
    for name, *_, target in PHASES:
        values = results[name]
        if not values:
            print(f"| {name} | not reached | | {target} |")
            continue
        print(f"| {name} | {statistics.median(values):.1f} % | {min(values):.1f}–{max(values):.1f} % "
              f"({len(values)}) | {target} |")


if __name__ == "__main__":
    main()
