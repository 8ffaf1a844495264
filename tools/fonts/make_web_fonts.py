#!/usr/bin/python3
"""Makes the browser build's fonts: subsets of Noto Sans CJK JP (Regular and Bold, face 0 of
Debian's fonts-noto-cjk collections), because the whole collections weigh 19.5 MB each.

Regular keeps ASCII, kana, Japanese punctuation and full-width forms, the 2,965 kanji of JIS
level 1 and every character of the app's texts; Bold is used for titles, buttons and names only,
so it keeps ASCII, kana, punctuation and the app's texts. Hinting is dropped and only the
layout features that text shaping uses by default are kept (kerning, ligatures, ...). The app's texts are every string of
the master data and every non-ASCII character of the sources. `mivora --check-data` reports a
master-data character that either font lacks, so a new text never shows as empty boxes.

Run with Debian's python3 (python3-fonttools):  /usr/bin/python3 tools/fonts/make_web_fonts.py
"""

import argparse
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = pathlib.Path("/usr/share/fonts/opentype/noto")
OUT = ROOT / "assets" / "Fonts" / "Web"

RANGES = [
    (0x20, 0x7E),  # ASCII
    (0xA0, 0xFF),  # Latin-1 signs (×, ©, ・ neighbours)
    (0x2010, 0x203B),  # dashes, quotes, ellipsis, ※
    (0x2190, 0x2193),  # arrows
    (0x2460, 0x2473),  # circled numbers
    (0x25A0, 0x25CF),  # squares, triangles, circles
    (0x2605, 0x2606),  # stars
    (0x266A, 0x266A),  # ♪
    (0x3000, 0x303F),  # Japanese punctuation and brackets
    (0x3040, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF5E),  # full-width forms
    (0xFF61, 0xFF9F),  # half-width katakana
]


def jis_level1():
    """The kanji of JIS X 0208 rows 16 to 47, read through the EUC-JP codec."""
    chars = set()
    for row in range(16, 48):
        for cell in range(1, 95):
            try:
                chars.add(bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    return chars


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def app_texts():
    chars = set()
    for table in sorted((ROOT / "assets" / "MasterData").glob("*.json")):
        for text in strings_of(json.loads(table.read_text(encoding="utf-8"))):
            chars.update(text)
    for source in sorted((ROOT / "src").rglob("*")):
        if source.suffix in (".cpp", ".h"):
            chars.update(c for c in source.read_text(encoding="utf-8") if ord(c) > 0x7E)
    return {c for c in chars if c.isprintable() and ord(c) >= 0x20}


def base_chars():
    chars = set()
    for first, last in RANGES:
        chars.update(chr(code) for code in range(first, last + 1))
    return chars


def subset(font, chars, out):
    unicodes = ",".join("U+%04X" % ord(c) for c in sorted(chars))
    subprocess.run(
        [sys.executable, "-m", "fontTools.subset", str(font), "--font-number=0",
         "--unicodes=" + unicodes, "--no-hinting",
         "--desubroutinize",
         "--name-IDs=*", "--output-file=" + str(out)],
        check=True)
    print("%s: %d characters, %d bytes" % (out.relative_to(ROOT), len(chars), out.stat().st_size))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", type=pathlib.Path, default=SOURCE,
                        help="folder with NotoSansCJK-Regular.ttc and NotoSansCJK-Bold.ttc")
    args = parser.parse_args()
    OUT.mkdir(parents=True, exist_ok=True)
    texts = app_texts()
    subset(args.source / "NotoSansCJK-Regular.ttc", base_chars() | jis_level1() | texts,
           OUT / "NotoSansCJKjp-Regular-web.otf")
    subset(args.source / "NotoSansCJK-Bold.ttc", base_chars() | texts, OUT / "NotoSansCJKjp-Bold-web.otf")


if __name__ == "__main__":
    main()
