#!/usr/bin/python3
"""Packs the resources of the browser build: a copy of assets/ made lighter for the download.

PNGs are reduced to palettes with pngquant where that keeps them close to the original
(quality 80-100, kept as they were otherwise); then each picture ships as whichever is smaller,
that PNG or a lossless WebP of it (cwebp -lossless -exact: the same pixels, transparent ones
included, so the page shows what the PNG would); long sounds (the music) are encoded again at
Vorbis quality 0; the web subsets of the font take the names the font lookup expects; the demo
scene's files stay out. The desktop build never reads this copy. Without pngquant, cwebp or
sox the files are copied as they are, with a note.

    tools/web/pack_assets.py --out DIR
"""

import argparse
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
# The window icon is for desktop title bars and menus; a page has none of those.
LEFT_OUT = {ASSETS / "Fonts", ASSETS / "Images" / "Demo", ASSETS / "Sounds" / "Demo",
            ASSETS / "Images" / "Common" / "app_icon.png"}
# The title's small fonts first, the whole ones once they arrive (the font lookup prefers those).
FONTS = {"NotoSansCJKjp-Regular-web.otf": "NotoSansCJK-Regular.ttc",
         "NotoSansCJKjp-Bold-web.otf": "NotoSansCJK-Bold.ttc",
         "NotoSansCJKjp-Regular-title.otf": "Title/NotoSansCJK-Regular.ttc",
         "NotoSansCJKjp-Bold-title.otf": "Title/NotoSansCJK-Bold.ttc"}
LONG_SOUND_BYTES = 64 * 1024


def files():
    for path in sorted(ASSETS.rglob("*")):
        if path.is_file() and not any(path.is_relative_to(folder) for folder in LEFT_OUT):
            yield path


def have(program):
    return shutil.which(program) is not None


def smaller_as_webp(png):
    """Replaces `png` by a lossless WebP of it when that is smaller; True if it did."""
    webp = png.with_suffix(".webp")
    subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", str(png), "-o", str(webp)], check=True)
    if webp.stat().st_size < png.stat().st_size:
        png.unlink()
        return True
    webp.unlink()
    return False


def to_webp(pngs):
    if not have("cwebp"):
        print("pack_assets: cwebp not found; pictures stay PNG", file=sys.stderr)
        return
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        chosen = list(pool.map(smaller_as_webp, pngs))
    print("pack_assets: %d of %d pictures as WebP" % (sum(chosen), len(pngs)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    out = args.out
    if out.exists():
        shutil.rmtree(out)
    pngs, sounds = [], []
    for source in files():
        target = out / source.relative_to(ASSETS)
        target.parent.mkdir(parents=True, exist_ok=True)
        if source.suffix == ".ogg" and source.stat().st_size > LONG_SOUND_BYTES and have("sox"):
            sounds.append((source, target))
        else:
            shutil.copy2(source, target)
            if source.suffix == ".png":
                pngs.append(target)
    if pngs and have("pngquant"):
        # Exit status 98/99: a file that would grow or lose too much stays as it was.
        result = subprocess.run(["pngquant", "--force", "--skip-if-larger", "--quality=80-100", "--speed", "3",
                                 "--strip", "--ext", ".png", *map(str, pngs)])
        if result.returncode not in (0, 98, 99):
            sys.exit("pack_assets: pngquant failed")
    elif pngs:
        print("pack_assets: pngquant not found; pictures are copied as they are", file=sys.stderr)
    to_webp(pngs)
    for source, target in sounds:
        # Repeatable: the same stream serial number every time, so a build of one commit gives the
        # same bytes wherever it runs.
        subprocess.run(["sox", "-R", str(source), "-C", "0", str(target)], check=True)
    fonts = out / "Fonts"
    (fonts / "Title").mkdir(parents=True, exist_ok=True)
    for name, shipped in FONTS.items():
        shutil.copy2(ASSETS / "Fonts" / "Web" / name, fonts / shipped)
    size = sum(p.stat().st_size for p in out.rglob("*") if p.is_file())
    print("pack_assets: %d files, %d bytes in %s" % (sum(1 for _ in out.rglob("*")), size, out))


if __name__ == "__main__":
    main()
