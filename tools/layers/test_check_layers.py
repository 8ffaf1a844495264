"""The include checker on small trees: quiet on a tree that keeps its rows, and naming the file,
the line and the rule for each kind of breach."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

TABLE = """\
base |      |
low  | base | json
high | low  | sdl
library sdl  | SDL.h SDL_*.h
library json | nlohmann/
"""

# A tree that keeps the table: rooted, same-folder and library includes of allowed layers.
GOOD = {
    "base/Base.h": "#pragma once\n",
    "low/Low.h": '#pragma once\n#include "base/Base.h"\n#include <nlohmann/json.hpp>\n',
    "low/Low.cpp": '#include "low/Low.h"\n#include <vector>\n',
    "high/High.h": '#pragma once\n#include "low/Low.h"\n',
    "high/High.cpp": '#include "High.h"\n#include <SDL.h>\n#include <SDL_ttf.h>\n',
}


def check(files, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for rel, text in files.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        table_path = os.path.join(root, "layers.txt")
        with open(table_path, "w", encoding="utf-8") as f:
            f.write(table)
        run = subprocess.run([sys.executable, CHECKER, "--table", table_path, "--src", src],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stdout.replace(table_path, "layers.txt")


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_its_rows_passes(self):
        code, out = check(GOOD)
        self.assertEqual(code, 0, out)
        self.assertIn("layers: 8 includes checked, 0 breaking the rules, 0 allowed for now", out)

    def test_each_breach_is_named_with_its_place_and_rule(self):
        cases = [
            ("an include up a layer",
             {"low/Bad.cpp": '#include "low/Low.h"\n#include "high/High.h"\n'}, TABLE,
             "src/low/Bad.cpp:2: low may not include high/High.h; low may use: base (layers.txt:2)"),
            ("a relative path the compiler cannot stop",
             {"low/Bad.cpp": '#include "../high/High.h"\n'}, TABLE,
             "src/low/Bad.cpp:1: low may not include high/High.h by a relative path"),
            ("a library header of another layer",
             {"low/Bad.cpp": "#  include <SDL_image.h>\n"}, TABLE,
             "src/low/Bad.cpp:1: low may not include <SDL_image.h>: that is sdl; "
             "low may include the libraries: json (layers.txt:2)"),
            ("a library seen only through a layer below",
             {"high/Bad.cpp": "#include <nlohmann/json.hpp>\n"}, TABLE,
             "src/high/Bad.cpp:1: high may not include <nlohmann/json.hpp>: that is json"),
            ("a folder without a row",
             {"stray/Stray.cpp": '#include "base/Base.h"\n'}, TABLE,
             "src/stray/Stray.cpp: its folder 'stray' has no row in layers.txt"),
            ("an include outside src/",
             {"low/Bad.cpp": '#include "../../layers.txt"\n'}, TABLE,
             "src/low/Bad.cpp:1: low includes ../../layers.txt, which lies outside src/"),
            ("rows that go round in a circle",
             {}, TABLE.replace("base |      |", "base | high |"),
             "the rows go round in a circle: base -> high -> low -> base"),
            ("a row naming a folder without a row",
             {}, TABLE + "top | middle |\n",
             "layers.txt:6: top uses middle, which has no row"),
            ("two top-level folders that include each other, each include allowed by its row",
             {"a/one/One.h": '#include "b/B.h"\n', "b/B.h": '#include "a/two/Two.h"\n',
              "a/two/Two.h": ""},
             "a/two | |\nb | a/two |\na/one | b |\n",
             "a/ and b/ include each other: src/a/one/One.h:1 and src/b/B.h:1"),
        ]
        for what, extra, table, expected in cases:
            with self.subTest(what):
                code, out = check({**GOOD, **extra}, table)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_for_now_line_lets_a_breach_pass_until_it_is_deleted(self):
        breach = {**GOOD, "low/Bad.cpp": '#include "high/High.h"\n#include <SDL.h>\n'}
        allowing = TABLE + "for now low | high |\nfor now low | | sdl\n"
        code, out = check(breach, allowing)
        self.assertEqual(code, 0, out)
        self.assertIn("allowed for now: src/low/Bad.cpp:1: low includes high/High.h (layers.txt:6)", out)
        self.assertIn("allowed for now: src/low/Bad.cpp:2: low includes <SDL.h> of sdl (layers.txt:7)", out)
        self.assertIn("allowed for now: high/ and low/ include each other: "
                      "src/high/High.h:2 and src/low/Bad.cpp:1", out)
        self.assertIn("0 breaking the rules, 3 allowed for now", out)

        code, out = check(breach)
        self.assertEqual(code, 1, out)
        self.assertIn("src/low/Bad.cpp:1: low may not include high/High.h", out)
        self.assertIn("high/ and low/ include each other", out)
        self.assertIn("3 breaking the rules, 0 allowed for now", out)

    def test_a_for_now_line_allows_its_own_folder_only(self):
        tree = {**GOOD, "base/Up.cpp": '#include "high/High.h"\n',
                "side/Side.cpp": '#include "high/High.h"\n'}
        code, out = check(tree, TABLE + "side | base |\nfor now base | high |\n")
        self.assertEqual(code, 1, out)
        self.assertIn("allowed for now: src/base/Up.cpp:1: base includes high/High.h", out)
        self.assertIn("src/side/Side.cpp:1: side may not include high/High.h; side may use: base", out)

    def test_a_for_now_line_nothing_needs_is_pointed_out(self):
        code, out = check(GOOD, TABLE + "for now base | low |\n")
        self.assertEqual(code, 0, out)
        self.assertIn("note: layers.txt:6 allows base something no include needs any more: "
                      "delete the line", out)


if __name__ == "__main__":
    unittest.main()
