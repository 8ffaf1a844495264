#!/usr/bin/env python3
"""Writes every picture of the app as SVG, rasterises it to assets/Images/<path>.png, writes
the sprite table in tools/art/README.md and the contact sheet docs/art-contact-sheet.png.

Usage: make_art.py [--only SUBSTRING] [--no-sheet]
Needs rsvg-convert (librsvg2-bin) and the Noto Sans CJK fonts; montage (imagemagick) for the
contact sheet; optipng, when present, to shrink the PNG files.
"""

import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from functools import partial
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import pictures  # noqa: E402
import ui  # noqa: E402
from palette import NAVY, WHITE  # noqa: E402

ROOT = HERE.parents[1]
ASSETS = ROOT / "assets"
SHEET = ROOT / "docs" / "art-contact-sheet.png"


@dataclass
class Sprite:
    path: str  # resource path, without ".png"
    make: object  # () -> SVG text
    size: tuple  # pixels
    shown: str  # intended size on the 640 x 1136 canvas, in units
    slices: str = ""  # 9-slice insets left, top, right, bottom in pixels, for stretchable ones
    use: str = ""


ANIMAL_NAMES = {
    1: "ナマケモノ", 2: "ハシビロコウ", 3: "フェネック", 4: "ネコ", 5: "オコジョ", 6: "オカピ",
    7: "バッファロー", 8: "イヌ", 9: "サル", 10: "クジラ", 11: "イルカ", 12: "ペンギン",
    13: "カメ", 14: "キツネ", 15: "カモノハシ", 16: "スズメ",
}
ITEM_NAMES = {1: "book", 2: "glasses", 3: "heart", 4: "parka", 5: "barbell", 6: "sun"}
BUTTON = "48, 46, 48, 54"


def sprites():
    out = [
        Sprite("Images/Common/background", ui.background, (640, 1136), "640 × 1136", use="cream ground of the title and question screens (BackgroudPath)"),
        Sprite("Images/Common/button", ui.button, (200, 112), "any size ≥ 96 × 100 (e.g. 400 × 120)", BUTTON, "primary coral button, e.g. the play button (ButtonPath); label white Bold 30–36"),
        Sprite("Images/Common/button_pressed", partial(ui.button, True), (200, 112), "as button", BUTTON, "pressed state of button"),
        Sprite("Images/Common/button_sub", ui.button_sub, (200, 112), "as button", BUTTON, "secondary button (review dialog: later / no); label navy"),
        Sprite("Images/Common/button_sub_pressed", partial(ui.button_sub, True), (200, 112), "as button", BUTTON, "pressed state of button_sub"),
        Sprite("Images/Common/answer_frame", ui.answer_frame, (200, 112), "two-button 270 × 150, four-button 560 × 104, grid 144 × 144", BUTTON, "answer buttons of all three layouts (AnswerFramePath); label navy Bold 30"),
        Sprite("Images/Common/answer_frame_pressed", partial(ui.answer_frame, True), (200, 112), "as answer_frame", BUTTON, "pressed state of answer_frame"),
        Sprite("Images/Common/question_frame", ui.question_frame, (240, 200), "560 × 220", "52, 50, 52, 58", "behind the typed question (QuestionFramePath)"),
        Sprite("Images/Common/pop_frame", ui.pop_frame, (240, 240), "560 × 480 (message window, review dialog)", "56, 56, 56, 64", "dialog windows (PopFramePath)"),
        Sprite("Images/Common/close_button", ui.close_button, (88, 88), "88 × 88", use="close button of the message window"),
        Sprite("Images/Common/scale_filter", ui.scale_filter, (256, 256), "160 × 160, scaled to 12×", use="ScalePanel filter (coral circle)"),
        Sprite("Images/Common/fade_filter", partial(ui.solid, NAVY), (16, 16), "640 × 1136", "0, 0, 0, 0", "FadePanel filter (navy); stretch to the screen"),
        Sprite("Images/Common/white", partial(ui.solid, WHITE), (16, 16), "any", "0, 0, 0, 0", "plain white for tinted blocks (touch blocker, touch area)"),
        Sprite("Images/Diagnosis/overlay", partial(ui.solid, NAVY, 0.55), (16, 16), "640 × 1136", "0, 0, 0, 0", "dim layer behind open dialogs (DiagnosisOverlayPath)"),
        Sprite("Images/Title/title_logo", ui.title_logo, (560, 300), "560 × 300", use="title logo ルネフィ with its subtitle (TitleLogoPath)"),
        Sprite("Images/Title/title_illust", pictures.title_illust, (560, 320), "560 × 320", use="animals peeking over a hill under the logo"),
    ]
    for kind in ("help", "playguide", "policy", "twitter", "blog"):
        out.append(Sprite(f"Images/Title/icon_{kind}", partial(ui.round_icon, kind), (96, 96), "96 × 96", use=f"title {kind} button"))
    out += [
        Sprite("Images/Question/progress_track", ui.progress_track, (64, 36), "520 × 36", "18, 18, 18, 18", "progress bar background"),
        Sprite("Images/Question/progress_fill", ui.progress_fill, (64, 36), "0–520 × 36", "18, 18, 18, 18", "progress bar fill (the slider's fill rectangle)"),
        Sprite("Images/Question/progress_handle", ui.progress_handle, (80, 80), "80 × 80", use="progress bar handle knob (always shown; it shakes)"),
    ]
    for n, name in enumerate(("seed", "sprout", "bud", "flower"), start=1):
        out.append(Sprite(f"Images/Question/progress_stage_{n}", partial(ui.stage_picture, n), (96, 96), "72 × 72 on the knob", use=f"catfoodSprites[{n - 1}]: {name} (stage boundary {n})"))
    out += [
        Sprite("Images/Result/background", ui.result_background, (640, 1136), "640 × 1136", use="festive ground of the result screen"),
        Sprite("Images/Result/tap_message", partial(ui.pill_message, "タップして結果を見る！"), (480, 96), "480 × 96", use="the blinking tap message"),
        Sprite("Images/Result/touch_area", partial(ui.pill_message, "タップでくわしく見る", arrow=True), (480, 96), "480 × 96", use="hint inside the touch area that opens the detail"),
        Sprite("Images/Result/title_plate", ui.title_plate, (320, 160), "520 × 170", "56, 54, 56, 62", "plate behind the colour and animal names"),
        Sprite("Images/Result/description_frame", ui.description_frame, (240, 240), "560 × 520", "48, 46, 48, 54", "message window of the result detail"),
    ]
    for kind in ("home", "twitter", "line"):
        out.append(Sprite(f"Images/Result/button_{kind}", partial(ui.result_button, kind), (112, 112), "112 × 112", use=f"result detail {kind} button"))
    for n in range(1, 17):
        out.append(Sprite(f"Images/03_Result/01_Animal/03_01_{n}", partial(pictures.portrait, n), (480, 480), "400 × 400", use=f"{ANIMAL_NAMES[n]}, full figure (detail)"))
    for n in range(1, 17):
        out.append(Sprite(f"Images/03_Result/02_Icon/03_02_icon_{n}", partial(pictures.icon, n), (320, 320), "320 × 320", use=f"{ANIMAL_NAMES[n]}, head (result icon)"))
    for n in range(1, 7):
        out.append(Sprite(f"Images/03_Result/03_Item/03_03_icon_item_{n}", partial(pictures.item, n), (192, 192), "96–128", use=f"colour item {n}: {ITEM_NAMES[n]}"))
    for n in range(1, 17):
        big = n == 10
        out.append(Sprite(f"Images/03_Result/04_Reveal/03_04_reveal_{n}", partial(pictures.sticker, n), (640, 640) if big else (256, 256), "600 × 600" if big else "220 × 220", use=f"{ANIMAL_NAMES[n]}, reveal crowd" + (" (the big one that swims away last)" if big else "")))
    out += [
        Sprite("Images/Ads/house_banner", pictures.house_banner, (640, 100), "640 × 100", use="desktop house ad: bottom banner"),
        Sprite("Images/Ads/house_interstitial", pictures.house_interstitial, (640, 1136), "640 × 1136", use="desktop house ad: full-screen card"),
        Sprite("Images/Ads/close_button", partial(ui.close_button, "#5F6684", 72), (72, 72), "72 × 72", use="close button on the full-screen house ad"),
    ]
    return out


def rasterise(sprite, workdir):
    svg = workdir / (sprite.path.replace("/", "__") + ".svg")
    svg.write_text(sprite.make(), encoding="utf-8")
    png = ASSETS / (sprite.path + ".png")
    png.parent.mkdir(parents=True, exist_ok=True)
    w, h = sprite.size
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), str(svg), "-o", str(png)], check=True)
    if shutil.which("optipng"):
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", str(png)], check=True)
    return png


def contact_sheet(all_sprites):
    SHEET.parent.mkdir(parents=True, exist_ok=True)
    args = ["montage", "-background", "#DCD6CC", "-fill", NAVY, "-font", "Noto-Sans-CJK-JP", "-pointsize", "11"]
    for s in all_sprites:
        args += ["-label", s.path.rsplit("/", 1)[-1], str(ASSETS / (s.path + ".png"))]
    args += ["-geometry", "150x150>+8+8", "-tile", "10x", "-depth", "8", str(SHEET)]
    subprocess.run(args, check=True)
    if shutil.which("optipng"):
        subprocess.run(["optipng", "-quiet", "-o1", "-strip", "all", str(SHEET)], check=True)


def readme(all_sprites):
    rows = "\n".join(
        f"| `{s.path}` | {s.size[0]} × {s.size[1]} | {s.shown} | {s.slices or '–'} | {s.use} |" for s in all_sprites
    )
    text = (HERE / "README.template.md").read_text(encoding="utf-8").replace("{{SPRITES}}", rows)
    (HERE / "README.md").write_text(text, encoding="utf-8")


def main(argv):
    only = argv[argv.index("--only") + 1] if "--only" in argv else None
    chosen = [s for s in sprites() if only is None or only in s.path]
    with tempfile.TemporaryDirectory() as tmp:
        for sprite in chosen:
            rasterise(sprite, Path(tmp))
    readme(sprites())
    if "--no-sheet" not in argv and only is None:
        contact_sheet(sprites())
    total = sum((ASSETS / (s.path + ".png")).stat().st_size for s in sprites() if (ASSETS / (s.path + ".png")).exists())
    print(f"{len(chosen)} sprite(s) written; all pictures {total / 1e6:.2f} MB")


if __name__ == "__main__":
    main(sys.argv[1:])
