#!/usr/bin/env python3
"""Checks every include under src/ against the layer table (cmake/layers.txt).

Names each include that breaks a row as FILE:LINE with the rule, lists what is allowed only for
now, and checks that no two top-level folders include each other. Exits 1 on any breach.

The build enforces the same table through per-folder include trees; this says it in words, and
also catches what a compiler cannot: an include reached by a relative path ("../app/X.h"), and a
library header included from a folder that only sees it through a folder below.

  check_layers.py --table cmake/layers.txt --src src
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


@dataclass
class Row:
    folder: str
    line: int
    uses: list = field(default_factory=list)
    libs: list = field(default_factory=list)
    # (table line, uses, libraries) of each "for now" row
    for_now: list = field(default_factory=list)


@dataclass
class Table:
    path: str
    rows: dict = field(default_factory=dict)
    libraries: dict = field(default_factory=dict)  # name -> header patterns
    errors: list = field(default_factory=list)


def cells(text):
    parts = [part.split() for part in text.split("|")]
    return parts + [[]] * (3 - len(parts))


def read_table(path):
    table = Table(path)
    pending = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].strip()
            if not text:
                continue
            if text.startswith("library "):
                name, patterns = cells(text[len("library "):])[:2]
                table.libraries[name[0]] = patterns
            elif text.startswith("for now "):
                pending.append((number, cells(text[len("for now "):])))
            else:
                folder, uses, libs = cells(text)[:3]
                if folder[0] in table.rows:
                    table.errors.append(f"{path}:{number}: {folder[0]} has two rows")
                table.rows[folder[0]] = Row(folder[0], number, uses, libs)
    for number, (folder, uses, libs) in pending:
        row = table.rows.get(folder[0])
        if row is None:
            table.errors.append(f"{path}:{number}: 'for now' names {folder[0]}, which has no row")
        else:
            row.for_now.append((number, uses, libs))
    for row in table.rows.values():
        for use in row.uses + [u for _, uses, _ in row.for_now for u in uses]:
            if use not in table.rows:
                table.errors.append(f"{path}:{row.line}: {row.folder} uses {use}, which has no row")
        for lib in row.libs + [l for _, _, libs in row.for_now for l in libs]:
            if lib not in table.libraries:
                table.errors.append(
                    f"{path}:{row.line}: {row.folder} names library {lib}, which has no 'library' line")
    cycle = find_cycle(table)
    if cycle:
        table.errors.append(f"{path}: the rows go round in a circle: {' -> '.join(cycle)}")
    return table


def find_cycle(table):
    state = {}

    def visit(folder, path):
        state[folder] = "open"
        for use in table.rows[folder].uses:
            if use not in table.rows:
                continue
            if state.get(use) == "open":
                return path[path.index(use):] + [use] if use in path else [folder, use]
            if use not in state:
                found = visit(use, path + [use])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in table.rows:
        if folder not in state:
            found = visit(folder, [folder])
            if found:
                return found
    return None


def closure(table, folder):
    seen, todo = set(), [folder]
    while todo:
        for use in table.rows[todo.pop()].uses:
            if use in table.rows and use not in seen:
                seen.add(use)
                todo.append(use)
    seen.discard(folder)
    return seen


def library_of(table, header):
    for name, patterns in table.libraries.items():
        for pattern in patterns:
            if pattern.endswith("/"):
                if header.startswith(pattern):
                    return name
            elif re.fullmatch(re.escape(pattern).replace(r"\*", ".*"), header):
                return name
    return None


@dataclass
class Report:
    breaches: list = field(default_factory=list)
    for_now: list = field(default_factory=list)
    used_for_now: set = field(default_factory=set)
    edges: dict = field(default_factory=dict)  # (top, top) -> first "file:line"
    checked: int = 0


def resolve(src, including_dir, name, quoted):
    """What the compiler finds: the including file's own folder first, then src/."""
    candidates = [os.path.join(including_dir, name)] if quoted else []
    candidates.append(os.path.join(src, name))
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.normpath(candidate), candidate is not candidates[-1]
    return None, False


def check_file(table, src, path, report):
    rel = os.path.relpath(path, src)
    folder = os.path.dirname(rel).replace(os.sep, "/")
    row = table.rows.get(folder)
    if row is None:
        report.breaches.append(f"src/{rel}: its folder '{folder}' has no row in {table.path}")
        return
    allowed = closure(table, folder) | {folder}
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            report.checked += 1
            where = f"src/{rel}:{number}"
            quoted, name = match.group(1) == '"', match.group(2)
            target, relative = resolve(src, os.path.dirname(path), name, quoted)
            if target is None:
                check_library(table, row, where, name, report)
                continue
            target_rel = os.path.relpath(target, src).replace(os.sep, "/")
            if target_rel.startswith("../"):
                report.breaches.append(f"{where}: {folder} includes {name}, which lies outside src/")
                continue
            target_folder = os.path.dirname(target_rel)
            top, target_top = folder.split("/")[0], target_folder.split("/")[0]
            if top != target_top:
                report.edges.setdefault((top, target_top), []).append(where)
            if target_folder in allowed:
                continue
            how = " by a relative path, which the compiler cannot stop" if relative else ""
            line = for_now_line(table, row, target_folder, None)
            if line:
                report.used_for_now.add(line)
                report.for_now.append(f"{where}: {folder} includes {target_rel}{how} ({table.path}:{line})")
            else:
                uses = " ".join(sorted(allowed - {folder})) or "nothing"
                report.breaches.append(
                    f"{where}: {folder} may not include {target_rel}{how}; "
                    f"{folder} may use: {uses} ({table.path}:{row.line})")


def check_library(table, row, where, name, report):
    lib = library_of(table, name)
    if lib is None or lib in row.libs:
        return
    line = for_now_line(table, row, None, lib)
    if line:
        report.used_for_now.add(line)
        report.for_now.append(f"{where}: {row.folder} includes <{name}> of {lib} ({table.path}:{line})")
    else:
        libs = " ".join(row.libs) or "none"
        report.breaches.append(
            f"{where}: {row.folder} may not include <{name}>: that is {lib}; "
            f"{row.folder} may include the libraries: {libs} ({table.path}:{row.line})")


def for_now_line(table, row, target_folder, lib):
    for line, uses, libs in row.for_now:
        if lib is not None and lib in libs:
            return line
        if target_folder is not None and any(
                target_folder == use or target_folder in closure(table, use) for use in uses):
            return line
    return None


def check_tops(report):
    """A pair of top-level folders that include each other is a breach, unless one direction
    consists only of includes allowed for now."""
    for_now_places = {entry.split(": ", 1)[0] for entry in report.for_now}
    for (a, b), places in sorted(report.edges.items()):
        if a > b or (b, a) not in report.edges:
            continue
        back = report.edges[(b, a)]
        text = f"{a}/ and {b}/ include each other: {places[0]} and {back[0]}"
        if all(p in for_now_places for p in places) or all(p in for_now_places for p in back):
            report.for_now.append(text)
        else:
            report.breaches.append(text)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True)
    parser.add_argument("--src", required=True)
    args = parser.parse_args(argv)

    table = read_table(args.table)
    report = Report()
    for root, dirs, files in os.walk(args.src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                check_file(table, args.src, os.path.join(root, name), report)
    check_tops(report)

    for line in report.for_now:
        print(f"allowed for now: {line}")
    for row in table.rows.values():
        for line, _, _ in row.for_now:
            if line not in report.used_for_now:
                print(f"note: {table.path}:{line} allows {row.folder} something no include needs any more: "
                      "delete the line")
    for line in table.errors + report.breaches:
        print(line)
    failed = len(table.errors) + len(report.breaches)
    print(f"layers: {report.checked} includes checked, {failed} breaking the rules, "
          f"{len(report.for_now)} allowed for now")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
