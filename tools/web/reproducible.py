#!/usr/bin/python3
"""Checks that the site is reproducible: the same sources built again from another folder give
the same site, byte for byte, and no file of it names a folder of the machine that built it.

    tools/web/reproducible.py --site build-web/site

The site given is the one `scripts/web build` wrote from this checkout. The check copies the
checkout's files (as they are, committed or not) into a temporary folder elsewhere, builds the
site there with `scripts/web build` and the same settings, compares the two sites file by file and
removes the copy. The copy shares this checkout's dependency cache and the record of the start by
which the program is split (tools/web/split_program.py): the record is taken in a browser, whose
timing varies, and is reused only when the program it was taken of is the very same.
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]


def checkout_files():
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                            check=True, capture_output=True).stdout
    return [name for name in listed.decode().split("\0") if name and (ROOT / name).is_file()]


def copy_checkout(to):
    for name in checkout_files():
        target = to / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(ROOT / name, target)
    # The browser tests' modules (the split needs them only to take a record anew).
    modules = ROOT / "tests" / "web" / "node_modules"
    if modules.exists():
        (to / "tests" / "web" / "node_modules").symlink_to(modules)


def files(site):
    return {f.relative_to(site).as_posix(): f for f in sorted(site.rglob("*")) if f.is_file()}


def differences(first, second):
    ours, theirs = files(first), files(second)
    found = ["only in the first build: " + name for name in sorted(ours.keys() - theirs.keys())]
    found += ["only in the second build: " + name for name in sorted(theirs.keys() - ours.keys())]
    found += ["differs: " + name for name in sorted(ours.keys() & theirs.keys())
              if ours[name].read_bytes() != theirs[name].read_bytes()]
    return found


def machine_paths(site, folders):
    """The files of `site` that name one of `folders`."""
    needles = [str(folder).encode() for folder in folders]
    return ["%s names %s" % (name, needle.decode()) for name, path in files(site).items()
            for needle in needles if needle in path.read_bytes()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", type=pathlib.Path, required=True, help="the site built from this checkout")
    args = parser.parse_args()
    site = args.site.resolve()
    build = site.parent
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="mivora-rebuild-") as scratch:
        second = pathlib.Path(scratch) / "checkout"
        copy_checkout(second)
        (second / build.name).mkdir()
        for record in build.glob("start-profile.*.data"):
            shutil.copy2(record, second / build.name / record.name)
        run = subprocess.run([str(second / "scripts" / "web"), "build"], cwd=second, capture_output=True, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr[-4000:])
            raise SystemExit("reproducible: the second build failed")
        found = differences(site, second / run.stdout.strip().splitlines()[-1])
        cache = pathlib.Path(os.environ.get("XDG_CACHE_HOME", pathlib.Path.home() / ".cache"))
        found += machine_paths(site, [ROOT, second, cache])
    if found:
        raise SystemExit("reproducible: the two builds are not the same site:\n  " + "\n  ".join(found))
    print("reproducible: a second build from another folder gave the same %d files (%.0f s)"
          % (len(files(site)), time.monotonic() - started), file=sys.stderr)


if __name__ == "__main__":
    main()
