"""Screen furniture: backgrounds, buttons, frames, bars, badges, transition filters and house ads.

Stretchable sprites keep their rounded corners and shadows inside the 9-slice insets that the
sprite table lists, so the middle strips are plain and stretch cleanly.
"""

import math
import random

from palette import (
    CORAL,
    CORAL_DARK,
    CORAL_LIGHT,
    CREAM,
    CREAM_DEEP,
    GREEN,
    GREEN_DARK,
    GROUP_TINTS,
    NAVY,
    NAVY_SOFT,
    OUTLINE,
    SKY,
    SKY_DARK,
    WHITE,
)
from svgkit import Defs, circle, document, el, ellipse, fmt, group, line, part, path, rect, text


def _shadow(defs, shape, dy=5.0, blur=5.0, opacity=0.22):
    return el(shape, fill=NAVY, opacity=opacity, filter=defs.blur(blur), transform=f"translate(0 {fmt(dy)})")


# --- backgrounds ----------------------------------------------------------------------------


def background():
    """Cream ground with a light scatter of pastel dots (every group's tint)."""
    defs = Defs()
    rng = random.Random(7)
    dots = []
    tints = [t for t, _ in GROUP_TINTS.values()]
    for i in range(46):
        x, y = rng.uniform(0, 640), rng.uniform(0, 1136)
        r = rng.choice((6, 8, 10, 14))
        dots.append(el(circle(x, y, r), fill=tints[i % 4], opacity=0.55))
    wash = defs.linear([(0, CREAM), (1, CREAM_DEEP)])
    return document(640, 1136, el(rect(0, 0, 640, 1136), fill=wash) + "".join(dots), defs)


def result_background():
    """A festive sunburst for the reveal: soft rays around the middle, confetti at the edges."""
    defs = Defs()
    rays = []
    for i in range(24):
        a0, a1 = math.radians(i * 15), math.radians(i * 15 + 7.5)
        r = 1400
        pts = f"M320,540 L{320 + r * math.cos(a0):.1f},{540 + r * math.sin(a0):.1f} L{320 + r * math.cos(a1):.1f},{540 + r * math.sin(a1):.1f} Z"
        rays.append(el(path(pts), fill=WHITE, opacity=0.45))
    glow = defs.radial([(0, WHITE, 0.9), (0.5, WHITE, 0.25), (1, WHITE, 0)], r="50%")
    rng = random.Random(11)
    confetti = []
    colours = [CORAL, CORAL_LIGHT] + [ring for _, ring in GROUP_TINTS.values()]
    for i in range(40):
        x, y = rng.uniform(0, 640), rng.uniform(0, 1136)
        if abs(x - 320) < 200 and abs(y - 540) < 300:
            continue
        w, h = rng.uniform(8, 14), rng.uniform(14, 22)
        confetti.append(el(rect(x, y, w, h, 3, transform=f"rotate({rng.randint(0, 180)} {fmt(x)} {fmt(y)})"), fill=colours[i % len(colours)], opacity=0.8))
    body = el(rect(0, 0, 640, 1136), fill="#FDE9C8") + "".join(rays) + el(circle(320, 540, 420), fill=glow) + "".join(confetti)
    return document(640, 1136, body, defs)


def solid(colour, opacity=1.0, size=16):
    return document(size, size, el(rect(0, 0, size, size), fill=colour, opacity=opacity), Defs())


def scale_filter():
    """The circle that grows over the screen in the scale transition."""
    defs = Defs()
    return document(256, 256, el(circle(128, 128, 127), fill=CORAL), defs)


# --- buttons --------------------------------------------------------------------------------
# 200 x 112 px; face 184 x 92 at (8, 6), radius 40, a darker lip below and a soft shadow.

FACE = (8, 6, 184, 92, 40)


def _button(face, lip, edge=None, pressed=False, text_colour=None):
    defs = Defs()
    x, y, w, h, r = FACE
    drop = 2 if pressed else 6
    y += 4 if pressed else 0
    body = _shadow(defs, rect(x, y + drop, w, h, r), dy=3, blur=4, opacity=0.18 if pressed else 0.26)
    body += el(rect(x, y + drop, w, h, r), fill=lip)
    body += el(rect(x, y, w, h, r), fill=face)
    if edge:
        body += el(rect(x + 2, y + 2, w - 4, h - 4, r - 2), fill="none", stroke=edge, stroke_width=4)
    gloss = defs.linear([(0, WHITE), (1, face)])
    body += el(rect(x + 16, y + 8, w - 32, 26, 13), fill=gloss, opacity=0.35)
    return document(200, 112, body, defs)


def button(pressed=False):
    return _button(CORAL_DARK if pressed else CORAL, "#A63D25" if pressed else CORAL_DARK, pressed=pressed)


def button_sub(pressed=False):
    return _button("#F6EEE3" if pressed else WHITE, "#E2B5A6", edge=CORAL_LIGHT, pressed=pressed)


def answer_frame(pressed=False):
    return _button("#FCE9E2" if pressed else WHITE, "#D9D3E2", edge=CORAL if pressed else "#E4DFEA", pressed=pressed)


# --- frames ---------------------------------------------------------------------------------


def question_frame():
    """White card with a thin coral inner line; 240 x 200, corners radius 36."""
    defs = Defs()
    card = rect(8, 6, 224, 180, 36)
    body = _shadow(defs, card, dy=6, blur=6) + el(card, fill=WHITE)
    body += el(rect(18, 16, 204, 160, 28), fill="none", stroke=CORAL_LIGHT, stroke_width=3)
    return document(240, 200, body, defs)


def pop_frame():
    """The dialog window: white, a coral band along the top; 240 x 240."""
    defs = Defs()
    card = rect(10, 8, 220, 220, 40)
    band = defs.clip(card)
    body = _shadow(defs, card, dy=8, blur=8, opacity=0.28) + el(card, fill=WHITE)
    body += f'<g clip-path="{band}">' + el(rect(0, 0, 240, 22), fill=CORAL) + "</g>"
    body += el(rect(12, 10, 216, 216, 38), fill="none", stroke="#F0E6DA", stroke_width=3)
    return document(240, 240, body, defs)


def description_frame():
    """The result description window: warm white with a soft navy edge; 240 x 240."""
    defs = Defs()
    card = rect(8, 6, 224, 224, 32)
    body = _shadow(defs, card, dy=5, blur=5, opacity=0.18) + el(card, fill="#FFFDF8")
    body += el(rect(10, 8, 220, 220, 30), fill="none", stroke="#D8D4E4", stroke_width=4)
    return document(240, 240, body, defs)


def title_plate():
    """Behind the result names: a white plate with a coral rim; 320 x 160."""
    defs = Defs()
    card = rect(10, 8, 300, 136, 44)
    body = _shadow(defs, card, dy=6, blur=6) + el(card, fill=WHITE) + el(rect(16, 14, 288, 124, 38), fill="none", stroke=CORAL, stroke_width=5)
    return document(320, 160, body, defs)


def pill_message(label, size=34, width=480, height=96, colour=NAVY, arrow=False):
    defs = Defs()
    card = rect(8, 6, width - 16, height - 18, (height - 18) / 2)
    body = _shadow(defs, card, dy=4, blur=4) + el(card, fill=WHITE) + el(rect(11, 9, width - 22, height - 24, (height - 24) / 2), fill="none", stroke=CORAL, stroke_width=4)
    cx = width / 2 - (14 if arrow else 0)
    body += text(cx, height / 2 + size * 0.33, label, size, colour)
    if arrow:
        x = width / 2 + len(label) * size / 2 - 4
        body += el(path(f"M{fmt(x)},{height / 2 - 14:.0f} l18,12 l-18,12 Z"), fill=CORAL, stroke=CORAL, stroke_width=4, stroke_linejoin="round")
    return document(width, height, body, defs)


# --- progress bar ---------------------------------------------------------------------------


def progress_track():
    defs = Defs()
    body = el(rect(0, 2, 64, 32, 16), fill="#EADFD0") + el(rect(2, 4, 60, 28, 14), fill="#F4EBDF") + el(rect(4, 4, 56, 8, 4), fill="#DCCFBE", opacity=0.6)
    return document(64, 36, body, defs)


def progress_fill():
    defs = Defs()
    body = el(rect(2, 4, 60, 28, 14), fill=CORAL) + el(rect(10, 8, 44, 8, 4), fill=WHITE, opacity=0.4)
    return document(64, 36, body, defs)


def progress_handle():
    defs = Defs()
    knob = circle(40, 38, 32)
    body = _shadow(defs, knob, dy=4, blur=3.5) + el(knob, fill=WHITE) + el(circle(40, 38, 29), fill="none", stroke=CORAL, stroke_width=6)
    return document(80, 80, body, defs)


def _soil(d):
    return part(d, path("M40,164 C52,140 148,140 160,164 Z"), "#B07D55", "#93643F")


def _leaf(d, x, y, rot):
    return part(d, path(f"M{x},{y} C{x - 30},{y - 6} {x - 44},{y - 30} {x - 40},{y - 44} C{x - 16},{y - 40} {x},{y - 26} {x},{y} Z", transform=f"rotate({rot} {x} {y})"), "#7CC46A", "#5EA84E")


def stage_picture(n):
    """Seed, sprout, bud and flower: the handle's picture at each stage boundary."""
    d = Defs()
    body = _soil(d)
    if n == 1:
        body += part(d, ellipse(100, 134, 20, 14, -20), "#A8703F", "#885628") + line("M92,130 q8,-6 16,-2", 2.6, "#D9A777")
    else:
        top = {2: 110, 3: 80, 4: 80}[n]
        body += line(f"M100,150 V{top}", 7, "#4F9A45")
        body += _leaf(d, 100, 132, 0) + part(d, path("M100,132 C130,126 144,102 140,88 C116,92 100,106 100,132 Z"), "#7CC46A", "#5EA84E")
        if n == 3:
            body += part(d, path("M100,44 C118,58 120,78 100,88 C80,78 82,58 100,44 Z"), "#F7A0B0", "#E57F95") + part(d, path("M88,80 C92,90 108,90 112,80 C108,86 92,86 88,80 Z"), "#7CC46A")
        if n == 4:
            petals = ""
            for a in range(0, 360, 60):
                petals += part(d, ("ellipse", {"cx": 100, "cy": 46, "rx": 15, "ry": 22, "transform": f"rotate({a} 100 70)"}), "#F7A68F", "#EC8A70")
            body += petals + part(d, circle(100, 70, 15), "#FFD34D", "#F2B533")
    return document(200, 200, body, d)


# --- round icon buttons ---------------------------------------------------------------------


def _round(defs, face=WHITE, ring="#E9E2D8", size=96):
    c = size / 2
    knob = circle(c, c - 2, c - 8)
    return _shadow(defs, knob, dy=4, blur=3.5) + el(knob, fill=face) + el(circle(c, c - 2, c - 10), fill="none", stroke=ring, stroke_width=3)


def _glyph_book(colour):
    return (
        el(path("M48,34 C40,29 30,29 22,32 L22,62 C30,59 40,59 48,64 Z"), fill="none", stroke=colour, stroke_width=5, stroke_linejoin="round")
        + el(path("M48,34 C56,29 66,29 74,32 L74,62 C66,59 56,59 48,64 Z"), fill="none", stroke=colour, stroke_width=5, stroke_linejoin="round")
    )


def _glyph_shield(colour):
    return el(path("M48,22 L72,30 C72,52 64,66 48,74 C32,66 24,52 24,30 Z"), fill=colour) + line("M37,47 l8,8 l14,-16", 5, WHITE)


def _glyph_chick(colour, eye):
    """A round little bird of our own (the maker's profile link)."""
    return (
        el(circle(46, 50, 22), fill=colour)
        + el(path("M66,44 L78,49 L66,54 Z"), fill="#F3A23F")
        + el(circle(56, 44, 3.4), fill=eye)
        + el(path("M30,52 C34,62 44,64 50,58 C44,58 38,56 30,52 Z"), fill=eye, opacity=0.5)
        + el(path("M40,28 C42,22 48,22 48,28"), fill="none", stroke=colour, stroke_width=4, stroke_linecap="round")
    )


def _glyph_share(colour):
    """Three linked dots: hand the result to another app."""
    return (
        line("M34,48 L62,32 M34,48 L62,64", 5, colour)
        + el(circle(32, 48, 10), fill=colour)
        + el(circle(64, 30, 10), fill=colour)
        + el(circle(64, 66, 10), fill=colour)
    )


def _glyph_pencil(colour):
    return el(path("M28,68 L32,54 L62,24 L72,34 L42,64 Z"), fill=colour) + el(path("M28,68 L32,54 L42,64 Z"), fill="#F2C9A0") + line("M56,30 l10,10", 3, WHITE)


def _glyph_house(colour):
    return el(path("M48,24 L76,48 L68,48 L68,72 L54,72 L54,58 L42,58 L42,72 L28,72 L28,48 L20,48 Z"), fill=colour, stroke=colour, stroke_width=3, stroke_linejoin="round")


def _glyph_bubble(colour):
    bubble = path("M48,24 C66,24 78,34 78,47 C78,60 66,70 48,70 C44,70 40,69 36,68 L24,76 L27,63 C21,59 18,53 18,47 C18,34 30,24 48,24 Z")
    dots = "".join(el(circle(x, 47, 4), fill=GREEN) for x in (36, 48, 60))
    return el(bubble, fill=colour) + dots


def round_icon(kind):
    defs = Defs()
    glyphs = {
        "help": text(48, 60, "？", 40, NAVY),
        "playguide": _glyph_book(NAVY),
        "policy": _glyph_shield(NAVY),
        "twitter": _glyph_chick(SKY, WHITE),
        "blog": _glyph_pencil(NAVY),
    }
    return document(96, 96, _round(defs) + group([glyphs[kind]], "translate(0 -2)"), defs)


def result_button(kind):
    """Big round buttons of the result detail: home (white), share (sky), LINE (green)."""
    defs = Defs()
    face, ring, glyph = {
        "home": (WHITE, "#E9E2D8", _glyph_house(NAVY)),
        "twitter": (SKY, SKY_DARK, _glyph_share(WHITE)),
        "line": (GREEN, GREEN_DARK, _glyph_bubble(WHITE)),
    }[kind]
    body = _round(defs, face, ring, 112) + group([glyph], "translate(8 6)")
    return document(112, 112, body, defs)


def close_button(face=NAVY, size=88):
    defs = Defs()
    c = size / 2
    knob = circle(c, c - 2, c - 8)
    body = _shadow(defs, knob, dy=3, blur=3) + el(knob, fill=face) + el(circle(c, c - 2, c - 11), fill="none", stroke=WHITE, stroke_width=3, opacity=0.5)
    k = size * 0.16
    body += line(f"M{c - k},{c - 2 - k} L{c + k},{c - 2 + k} M{c + k},{c - 2 - k} L{c - k},{c - 2 + k}", size * 0.08, WHITE)
    return document(size, size, body, defs)


# --- title ----------------------------------------------------------------------------------


def title_logo():
    defs = Defs()
    sparkle = "M0,-16 C2,-4 4,-2 16,0 C4,2 2,4 0,16 C-2,4 -4,2 -16,0 C-4,-2 -2,-4 0,-16 Z"
    stars = "".join(
        el(path(sparkle), fill=c, transform=f"translate({x} {y}) scale({s})")
        for x, y, s, c in ((30, 48, 1.1, "#F4CF73"), (532, 40, 1.0, "#A8DDBB"), (510, 226, 0.8, "#CDBDEC"), (52, 234, 0.8, "#A9CDEE"))
    )
    word = "ルネフィ"
    logo = (
        text(280, 168, word, 120, NAVY, stroke=NAVY, stroke_width=28)
        + text(280, 168, word, 120, WHITE, stroke=WHITE, stroke_width=14)
        + text(280, 168, word, 120, CORAL)
    )
    ribbon = rect(110, 214, 340, 64, 32)
    sub = _shadow(defs, ribbon, dy=4, blur=3) + el(ribbon, fill=NAVY) + text(280, 258, "どうぶつ性格診断", 36, WHITE, spacing=4)
    return document(560, 300, stars + logo + sub, defs)
