#!/usr/bin/env python3
"""Draws rough mock screens from the committed sprites and the longest master-data texts, to
check by eye that answers fit their buttons at the sizes the layout aims for (question 34,
answers 30, descriptions 26 units). Writes docs/mock-screens.png. Not used by the app.
"""

import base64
import json
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from palette import NAVY, WHITE  # noqa: E402
from svgkit import text  # noqa: E402

ROOT = HERE.parents[1]
IMAGES = ROOT / "assets" / "Images"
DATA = ROOT / "assets" / "MasterData"
OUT = ROOT / "docs" / "mock-screens.png"


def png(path):
    data = base64.b64encode((IMAGES / f"{path}.png").read_bytes()).decode()
    return f"data:image/png;base64,{data}"


def size_of(path):
    raw = (IMAGES / f"{path}.png").read_bytes()
    return int.from_bytes(raw[16:20], "big"), int.from_bytes(raw[20:24], "big")


def image(path, x, y, w, h):
    return f'<image href="{png(path)}" x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none"/>'


def nine(path, x, y, w, h, insets):
    """A 9-slice sprite stretched to w x h, corners kept at their pixel size."""
    sw, sh = size_of(path)
    left, top, right, bottom = insets
    xs = [(0, left, x, left), (left, sw - left - right, x + left, w - left - right), (sw - right, right, x + w - right, right)]
    ys = [(0, top, y, top), (top, sh - top - bottom, y + top, h - top - bottom), (sh - bottom, bottom, y + h - bottom, bottom)]
    href = png(path)
    out = []
    for sx, swid, dx, dwid in xs:
        for sy, shgt, dy, dhgt in ys:
            out.append(
                f'<svg x="{dx}" y="{dy}" width="{dwid}" height="{dhgt}" viewBox="{sx} {sy} {swid} {shgt}" preserveAspectRatio="none">'
                f'<image href="{href}" width="{sw}" height="{sh}"/></svg>'
            )
    return "".join(out)


def wrapped(content, x, y, size, per_line, colour=NAVY, weight=700, gap=1.35):
    lines = [content[i : i + per_line] for i in range(0, len(content), per_line)]
    top = y - (len(lines) - 1) * size * gap / 2
    return "".join(text(x, top + i * size * gap + size * 0.35, ln, size, colour, weight) for i, ln in enumerate(lines))


def longest(rows, key="Description"):
    return max(rows, key=lambda r: len(r[key]))


BUTTON = (48, 46, 48, 54)


def screen(body):
    return image("Common/background", 0, 0, 640, 1136) + body


def progress(count):
    fill = int(520 * count / 23)
    return (
        nine("Question/progress_track", 60, 60, 520, 36, (18, 18, 18, 18))
        + nine("Question/progress_fill", 60, 60, max(fill, 36), 36, (18, 18, 18, 18))
        + image("Question/progress_handle", 60 + fill - 40, 38, 80, 80)
        + image("Question/progress_stage_2", 60 + fill - 34, 42, 68, 68)
    )


def question_screen(question, answers, four):
    body = progress(12 if four else 6) + nine("Common/question_frame", 40, 150, 560, 240, (52, 50, 52, 58))
    body += wrapped(question, 320, 266, 34, 14, weight=400)
    if four:
        for i, a in enumerate(answers):
            y = 440 + i * 118
            body += nine("Common/answer_frame", 40, y, 560, 104, BUTTON) + text(320, y + 48 + 11, a, 30, NAVY)
    else:
        for i, a in enumerate(answers):
            x = 40 + i * 290
            body += nine("Common/answer_frame", x, 470, 270, 150, BUTTON) + wrapped(a, x + 135, 470 + 71, 30, 7)
    body += image("Ads/house_banner", 0, 1036, 640, 100)
    return screen(body)


def title_screen():
    body = image("Title/title_logo", 40, 110, 560, 300) + image("Title/title_illust", 40, 420, 560, 320)
    body += nine("Common/button", 120, 790, 400, 120, BUTTON) + text(320, 858, "診断スタート", 36, WHITE)
    body += image("Title/icon_help", 514, 40, 96, 96)
    return screen(body + image("Ads/house_banner", 0, 1036, 640, 100))


def detail_screen(animal, colour):
    body = image("Result/background", 0, 0, 640, 1136) + image("03_Result/01_Animal/03_01_" + str(animal["Id"]), 170, 40, 300, 300)
    body += text(320, 392, animal["MAnimalName"], 44, NAVY)
    body += nine("Result/description_frame", 40, 420, 560, 520, (48, 46, 48, 54))
    story = f"あなたは{colour['MColorName']}{animal['MAnimalName']}！ タイプ：{colour['MColorName']} {colour['Description']} 動物：{animal['MAnimalName']} {animal['Description']}"
    per_line = 19
    lines = [story[i : i + per_line] for i in range(0, len(story), per_line)][:14]
    body += "".join(text(72, 470 + i * 33, ln, 24, NAVY, 400, anchor="start") for i, ln in enumerate(lines))
    for i, kind in enumerate(("home", "twitter", "line")):
        body += image(f"Result/button_{kind}", 144 + i * 130, 970, 112, 112)
    return body


def main():
    questions = json.loads((DATA / "MQuestions.json").read_text(encoding="utf-8"))
    answers = json.loads((DATA / "MAnswers.json").read_text(encoding="utf-8"))
    animals = json.loads((DATA / "MAnimalResults.json").read_text(encoding="utf-8"))
    colours = json.loads((DATA / "MColorResults.json").read_text(encoding="utf-8"))
    two = [a for a in answers if a["MQuestionId"] < 200]
    four = [a for a in answers if a["MQuestionId"] >= 200]
    q_two = longest([q for q in questions if q["Id"] < 200])
    q_four = longest([q for q in questions if q["Id"] >= 200])
    long_two = sorted(two, key=lambda a: -len(a["Description"]))[:2]
    long_four = sorted(four, key=lambda a: -len(a["Description"]))[:4]
    screens = [
        title_screen(),
        question_screen(q_two["Description"], [a["Description"] for a in long_two], False),
        question_screen(q_four["Description"], [a["Description"] for a in long_four], True),
        detail_screen(longest(animals), longest(colours)),
    ]
    body = "".join(f'<g transform="translate({i * 660} 0)">{s}</g>' for i, s in enumerate(screens))
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{660 * 4 - 20}" height="1136">{body}</svg>'
    tmp = OUT.with_suffix(".svg")
    tmp.write_text(svg, encoding="utf-8")
    try:
        subprocess.run(["rsvg-convert", "-z", "0.5", str(tmp), "-o", str(OUT)], check=True)
    finally:
        tmp.unlink()
    print(f"wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
