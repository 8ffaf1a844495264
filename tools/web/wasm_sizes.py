#!/usr/bin/python3
"""What the browser program's code is made of: its functions' bodies summed by the library
they come from, raw and brotli-compressed (each library's code compressed alone).

    tools/web/wasm_sizes.py --build build-web [--top LIBRARY N]

The program is linked once more with its function names kept (--profiling-funcs; the
optimisations are the same) into a temporary folder, and every function is given to the
archive that defines it: the dependency cache's libraries, emscripten's C and C++ libraries,
the app. The app's own functions (the archives list their names mangled, the name section
demangled) are those in its namespace; other C++ functions that mention it (instances of
library templates made for the app's types) count as its "templates", the rest as libc++.
"""

import argparse
import collections
import os
import pathlib
import re
import shlex
import subprocess
import tempfile

LIBRARIES = [
    ("SDL", ["libSDL2.a"]), ("SDL_mixer", ["libSDL2_mixer.a"]), ("SDL_image", ["libSDL2_image.a"]),
    ("SDL_ttf", ["libSDL2_ttf.a"]), ("FreeType", ["libfreetype.a"]), ("libpng", ["libpng16.a"]), ("zlib", ["libz.a"]),
    ("Vorbis", ["libvorbis.a", "libvorbisfile.a", "libogg.a"]), ("SQLite", ["libsqlite3.a"]),
    ("SQLiteCpp", ["libSQLiteCpp.a"]),
]
SYSTEM = [
    ("libc++", ["libc++-except.a", "libc++abi-except.a", "libc++.a", "libc++abi.a"]),
    ("libc", ["libc-optz.a", "libc.a", "libcompiler_rt.a", "libdlmalloc.a", "libGL.a", "libfetch.a", "libhtml5.a"]),
]


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def imported_functions(section):
    count, at = leb(section, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, at = leb(section, at)
            at += length
        kind = section[at]
        at += 1
        if kind == 0:
            _, at = leb(section, at)
            functions += 1
        elif kind == 1:  # table: element type, limits
            at += 1
            flags, at = leb(section, at)
            _, at = leb(section, at)
            if flags & 1:
                _, at = leb(section, at)
        elif kind == 2:  # memory: limits
            flags, at = leb(section, at)
            _, at = leb(section, at)
            if flags & 1:
                _, at = leb(section, at)
        elif kind == 3:  # global: type, mutability
            at += 2
        elif kind == 4:  # tag: attribute, type
            at += 1
            _, at = leb(section, at)
    return functions


def functions(path):
    """[(name, body)] of every function defined in the module."""
    data = pathlib.Path(path).read_bytes()
    imported, bodies, names = 0, [], {}
    for kind, section in sections(data):
        if kind == 2:
            imported = imported_functions(section)
        elif kind == 10:
            count, at = leb(section, 0)
            for _ in range(count):
                size, at = leb(section, at)
                bodies.append(section[at:at + size])
                at += size
        elif kind == 0:
            length, at = leb(section, 0)
            if section[at:at + length] != b"name":
                continue
            at += length
            while at < len(section):
                sub = section[at]
                size, at = leb(section, at + 1)
                end = at + size
                if sub == 1:
                    count, at = leb(section, at)
                    for _ in range(count):
                        index, at = leb(section, at)
                        length, at = leb(section, at)
                        names[index] = section[at:at + length].decode("utf-8", "replace")
                        at += length
                at = end
    return [(names.get(imported + i, "?"), body) for i, body in enumerate(bodies)]


def defined_symbols(archive):
    listing = subprocess.run(["llvm-nm", "--defined-only", "-j", str(archive)], capture_output=True, text=True)
    return [line.strip() for line in listing.stdout.splitlines() if line.strip() and not line.endswith(":")]


def owners(deps, app_archive):
    owner = {}
    sysroot = pathlib.Path(subprocess.run(["em-config", "CACHE"], capture_output=True, text=True).stdout.strip())
    sysroot = sysroot / "sysroot" / "lib" / "wasm32-emscripten"
    groups = [(name, [deps / "lib" / a for a in archives]) for name, archives in LIBRARIES]
    groups += [("app", [app_archive])] + [(name, [sysroot / a for a in archives]) for name, archives in SYSTEM]
    for name, archives in groups:
        for archive in archives:
            if archive.exists():
                for symbol in defined_symbols(archive):
                    owner.setdefault(symbol, name)
    return owner


def group_of(name, owner):
    if name in owner:
        return owner[name]
    if "nlohmann" in name:
        return "JSON"
    if "SQLite::" in name:
        return "SQLiteCpp"
    if name.startswith("mivora::") or name.startswith("(anonymous namespace)::") and "mivora" in name:
        return "app"
    if "mivora" in name:
        return "app (templates)"
    if "std::" in name or "__cxa" in name or "__cxxabiv1" in name or "itanium_demangle" in name:
        return "libc++"
    return "other"


def brotli_size(data):
    return len(subprocess.run(["brotli", "-c", "-q", "11"], input=data, capture_output=True, check=True).stdout)


def relink_with_names(build, out):
    """The program's link command from the build's ninja file, with the names kept."""
    commands = subprocess.run(["ninja", "-C", str(build), "-t", "commands", "mivora"], capture_output=True,
                              text=True, check=True).stdout.strip().splitlines()
    link = commands[-1]
    link = re.sub(r"^: && ", "", link)
    link = re.sub(r" && :$", "", link)
    target = out / "mivora.html"
    if " -o mivora.html " not in link:
        raise SystemExit("wasm_sizes: the last command of the build is not the program's link")
    link = link.replace(" -o mivora.html ", " --profiling-funcs -o %s " % shlex.quote(str(target)))
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run(link, shell=True, cwd=build, check=True, env=env)
    # A link for a split program writes the whole program beside the copy that records a start.
    whole = out / "mivora.wasm.orig"
    return whole if whole.exists() else out / "mivora.wasm"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=pathlib.Path, required=True, help="the emscripten build folder")
    parser.add_argument("--top", nargs=2, metavar=("LIBRARY", "N"), help="also list a library's N largest functions")
    args = parser.parse_args()
    build = args.build.resolve()
    deps = None
    for line in (build / "CMakeCache.txt").read_text().splitlines():
        if line.startswith("MIVORA_WEB_DEPS:PATH="):
            deps = pathlib.Path(line.split("=", 1)[1])
    if deps is None:
        raise SystemExit("wasm_sizes: %s is not a browser build" % build)
    with tempfile.TemporaryDirectory(prefix="mivora-names-") as temporary:
        named = relink_with_names(build, pathlib.Path(temporary))
        bodies = functions(named)
    owner = owners(deps, build / "libmivora_lib.a")
    grouped = collections.defaultdict(list)
    for name, body in bodies:
        grouped[group_of(name, owner)].append((name, body))
    rows = []
    for group, members in grouped.items():
        code = b"".join(body for _, body in members)
        rows.append((len(code), brotli_size(code), group, len(members)))
    rows.sort(reverse=True)
    print("%-16s %10s %10s %9s" % ("code of", "bytes", "brotli", "functions"))
    for raw, compressed, group, count in rows:
        print("%-16s %10d %10d %9d" % (group, raw, compressed, count))
    print("%-16s %10d %10d %9d" % ("all", sum(r[0] for r in rows), sum(r[1] for r in rows), len(bodies)))
    if args.top:
        library, count = args.top
        for name, body in sorted(grouped[library], key=lambda member: -len(member[1]))[:int(count)]:
            print("%8d  %s" % (len(body), name[:150]))


if __name__ == "__main__":
    main()
