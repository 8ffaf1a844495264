#!/usr/bin/python3
"""Makes the browser build's fonts: subsets of Noto Sans CJK JP (Regular and Bold, face 0 of
Debian's fonts-noto-cjk collections), because the whole collections weigh 19.5 MB each.

Both keep printable ASCII and exactly the characters of the app's texts: every string of the
master data and every non-ASCII character of the sources. The app draws no text that a user
types, so nothing else can appear on screen, and each kanji left out saves a phone on a slow
line about 400 bytes before the title shows. Hinting is dropped, and so are the layout and
vertical tables (GSUB, GPOS, vhea, vmtx, VORG) with the alternate glyphs only they reach: the
page's SDL_ttf has no HarfBuzz, so FreeType maps each character through cmap alone and never
reads them; they were half of each file. `mivora --check-data`
reports a master-data character that either font lacks, so a new text never shows as empty
boxes: run this tool again then.

Run with Debian's python3 (python3-fonttools):  /usr/bin/python3 tools/fonts/make_web_fonts.py
"""

import argparse
import json
import pathlib
import subprocess
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = pathlib.Path("/usr/share/fonts/opentype/noto")
OUT = ROOT / "assets" / "Fonts" / "Web"

ASCII = (0x20, 0x7E)


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


# The folders whose texts only the questions' and the results' screens show: those screens wait
# for the questions' pack, which brings the whole fonts.
LATE_SOURCES = ("question", "result")


def app_texts(with_tables=True, leave_out=()):
    chars = set()
    for table in sorted((ROOT / "assets" / "MasterData").glob("*.json")) if with_tables else []:
        for text in strings_of(json.loads(table.read_text(encoding="utf-8"))):
            chars.update(text)
    for source in sorted((ROOT / "src").rglob("*")):
        if source.relative_to(ROOT / "src").parts[0] in leave_out:
            continue
        if source.suffix in (".cpp", ".h"):
            chars.update(c for c in source.read_text(encoding="utf-8") if ord(c) > 0x7E)
    # Spaces count (the ideographic space is in the texts); control and format characters do not.
    return {c for c in chars if ord(c) >= 0x20 and unicodedata.category(c)[0] != "C"}


def base_chars():
    return {chr(code) for code in range(ASCII[0], ASCII[1] + 1)}


def subset(font, chars, out):
    unicodes = ",".join("U+%04X" % ord(c) for c in sorted(chars))
    subprocess.run(
        [sys.executable, "-m", "fontTools.subset", str(font), "--font-number=0",
         "--unicodes=" + unicodes, "--no-hinting",
         "--desubroutinize", "--layout-features=", "--drop-tables+=GSUB,GPOS,vhea,vmtx,VORG",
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
    subset(args.source / "NotoSansCJK-Regular.ttc", base_chars() | texts,
           OUT / "NotoSansCJKjp-Regular-web.otf")
    subset(args.source / "NotoSansCJK-Bold.ttc", base_chars() | texts, OUT / "NotoSansCJKjp-Bold-web.otf")
    # The browser's first download: the characters of the sources' texts (the title, its
    # windows and ads) without the tables' questions and results and without the texts of the
    # questions' and results' own screens, which all come with the whole fonts.
    screens = base_chars() | app_texts(with_tables=False, leave_out=LATE_SOURCES)
    subset(args.source / "NotoSansCJK-Regular.ttc", screens, OUT / "NotoSansCJKjp-Regular-title.otf")
    subset(args.source / "NotoSansCJK-Bold.ttc", screens, OUT / "NotoSansCJKjp-Bold-title.otf")


if __name__ == "__main__":
    main()
