"""cmake/Layers.cmake on small projects: what a row allows compiles, and an include the row does
not allow fails to compile, not merely to pass the include check.

Run by ctest (layers.targets), which names cmake, the compiler and cmake/Layers.cmake in CMAKE,
CXX and MIVORA_LAYERS_CMAKE."""

import os
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LAYERS_CMAKE = os.environ.get("MIVORA_LAYERS_CMAKE",
                              os.path.join(HERE, "..", "..", "cmake", "Layers.cmake"))
CMAKE = os.environ.get("CMAKE", "cmake")

PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(LayerFixture CXX)
set(MIVORA_LAYER_TABLE ${{CMAKE_SOURCE_DIR}}/layers.txt)
include({layers})
add_library(common INTERFACE)
mivora_add_layers(COMMON common)
"""

TABLE = """\
base |      |
low  | base |
high | low  |
"""

# high.cpp reaches base only through low's header: what a row allows comes with what it uses.
GOOD = {
    "base/Base.h": "#pragma once\ninline int Base() { return 1; }\n",
    "low/Low.h": '#pragma once\n#include "base/Base.h"\nint Low();\n',
    "low/Low.cpp": '#include "low/Low.h"\nint Low() { return Base() + 1; }\n',
    "high/Parts.h": "#pragma once\nconstexpr int parts = 2;\n",
    "high/High.cpp": '#include "low/Low.h"\n#include "Parts.h"\nint High() { return Low() * parts; }\n',
}


def build(files, table=TABLE):
    """Configures and builds the project; returns (step that failed or None, its output)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**files, "layers.txt": table}.items():
            path = os.path.join(root, "src", rel) if rel != "layers.txt" else os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(root, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(PROJECT.format(layers=os.path.abspath(LAYERS_CMAKE)))
        out = os.path.join(root, "build")
        steps = [("configure", [CMAKE, "-S", root, "-B", out, "-G", "Ninja"]),
                 # every file, so a file that should compile is seen to
                 ("build", [CMAKE, "--build", out, "--", "-k", "0"])]
        for step, command in steps:
            run = subprocess.run(command, capture_output=True, text=True, check=False)
            if run.returncode != 0:
                return step, run.stdout + run.stderr
        return None, ""


class LayerTargetsTest(unittest.TestCase):
    def test_what_the_rows_allow_compiles(self):
        failed, out = build(GOOD)
        self.assertIsNone(failed, out)

    def test_an_include_the_row_does_not_allow_fails_to_compile(self):
        cases = [
            ("up a layer", {"low/Bad.cpp": '#include "high/Parts.h"\n'}, TABLE),
            ("through another folder's allowance for now",
             {"low/Now.cpp": '#include "high/Parts.h"\n',
              "side/Bad.cpp": '#include "high/Parts.h"\n'},
             TABLE + "side | low |\nfor now low | high |\n"),
        ]
        for what, extra, table in cases:
            with self.subTest(what):
                failed, out = build({**GOOD, **extra}, table)
                self.assertEqual(failed, "build", out)
                self.assertRegex(
                    out, r"Bad\.cpp:1:\d+: fatal error: '?high/Parts\.h'?(: No such file| file not found)")
                self.assertNotIn("Now.cpp:1", out)

    def test_a_folder_without_a_row_stops_the_configuration(self):
        failed, out = build({**GOOD, "stray/Stray.cpp": "int Stray() { return 0; }\n"})
        self.assertEqual(failed, "configure", out)
        self.assertIn("src/stray/Stray.cpp: its folder 'stray' has no row", out)


if __name__ == "__main__":
    unittest.main()
