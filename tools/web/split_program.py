#!/usr/bin/python3
"""Splits the browser program into the part the start runs and the part it does not.

On a phone's slow line every byte before the title is waiting time, and a good third of the
program (the questions, the results, sharing, the sound decoder, the rest of the libraries)
runs only after the title. The link writes the whole program (`mivora.wasm.orig`) and a copy
that records which functions run (`mivora.wasm`). This module has a site built around the
recording copy opened in chromium (tools/web/start_profile.mjs: a first and two repeat visits, each
to the title and its first tap), and splits the whole program by what ran: the first part is
what the page downloads before the title, the second is fetched while the title is up. A
function of the second part called before it is in has the page load it on the spot, so a
wrong guess costs time, never a failure (tools/web/wasm_placeholders.py: how the first part
asks for it).

Firefox and WebKitGTK, where installed, record their start too: their own paths through the
start would otherwise call into the second part before it is in.
The record is kept in the build folder beside the program and taken again only when the
program, its script, the page's loader, the record's own steps or the engines present change. Without chromium or the
browser tests' node modules the program ships whole, with a note.
"""

import hashlib
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile

import wasm_placeholders

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROFILER = ROOT / "tools" / "web" / "start_profile.mjs"
NODE_MODULES = ROOT / "tests" / "web" / "node_modules" / "playwright-core"
# The features the link's own wasm-split call uses (it writes the same recording copy).
FEATURES = ["--mvp-features", "--enable-exception-handling", "--enable-sign-ext", "--enable-mutable-globals"]
PROFILE_SECONDS = 300
# Besides chromium, the engines whose start is recorded where they are installed.
OTHER_ENGINES = ["firefox-esr", "WebKitWebDriver"]


def note(text):
    print("split_program: " + text, file=sys.stderr)


def can_record():
    missing = [name for name in ("chromium", "node", "wasm-split") if shutil.which(name) is None]
    if not NODE_MODULES.exists():
        missing.append("tests/web/node_modules (npm ci in tests/web)")
    if missing:
        note("the program ships whole: no " + ", ".join(missing))
    return not missing


def run_alone(command):
    """Runs the recorder in a process group of its own: one that runs out of time is ended with
    the browsers, displays and servers it started."""
    process = subprocess.Popen(command, start_new_session=True)
    try:
        code = process.wait(timeout=PROFILE_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        raise
    if code != 0:
        raise subprocess.CalledProcessError(code, command)


def record(build, write_site, profile):
    """Runs a site around the recording copy and writes the start's record to `profile`."""
    with tempfile.TemporaryDirectory(prefix="mivora-split-") as scratch:
        scratch = pathlib.Path(scratch)
        write_site(scratch / "site", (build / "mivora.wasm").read_bytes(), None)
        visits = [scratch / "first.data", scratch / "repeat.data", scratch / "slow-repeat.data"]
        engines = scratch / "engines"
        command = ["node", str(PROFILER), str(scratch / "site"), *map(str, visits), "--engines-dir", str(engines)]
        try:
            run_alone(command)
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
            # A browser that stumbled once (a slow machine, a busy port) gets a second go.
            note("the record failed (%s); once more" % error)
            run_alone(command)
        merged = scratch / "merged.data"
        visits += sorted(engines.glob("*.data"))
        subprocess.run(["wasm-split", "--merge-profiles", *map(str, visits), "-o", str(merged)], check=True)
        shutil.move(str(merged), profile)


def split(whole, profile):
    """The two parts of `whole` by the record `profile`: (first, second) bytes."""
    with tempfile.TemporaryDirectory(prefix="mivora-split-") as scratch:
        first, second = pathlib.Path(scratch) / "first.wasm", pathlib.Path(scratch) / "second.wasm"
        subprocess.run(["wasm-split", *FEATURES, "--profile=" + str(profile), str(whole),
                        "-o1", str(first), "-o2", str(second)], check=True)
        first_bytes = first.read_bytes()
        return wasm_placeholders.rewrite(first_bytes) or first_bytes, second.read_bytes()


def program(build, write_site):
    """The program as the site ships it: (first part, second part or None when it ships whole).
    `write_site(folder, program, second_part)` writes a site around a program."""
    whole = build / "mivora.wasm.orig"
    if not whole.exists():
        return (build / "mivora.wasm").read_bytes(), None
    # What the record depends on: the program, its script, the page's loader and the record's
    # own steps.
    inputs = [whole, build / "mivora.js", ROOT / "src" / "platform" / "web" / "mivora-loader.js", PROFILER]
    # ... and the engines that take part: one installed later has the record taken again.
    engines = " ".join(name for name in OTHER_ENGINES if shutil.which(name) and shutil.which("Xvfb"))
    key = hashlib.sha256(b"".join(path.read_bytes() for path in inputs) + engines.encode()).hexdigest()[:16]
    profile = build / ("start-profile.%s.data" % key)
    if not profile.exists():
        if not can_record():
            return whole.read_bytes(), None
        for old in build.glob("start-profile.*.data"):
            old.unlink()
        record(build, write_site, profile)
    return split(whole, profile)
