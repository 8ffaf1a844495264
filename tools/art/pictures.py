"""Result pictures: the animal portraits, head icons, reveal stickers and the colour items."""

from animals import ANIMALS
from palette import CORAL, CORAL_DARK, GROUP_TINTS, NAVY, OUTLINE, WHITE
from svgkit import Defs, circle, document, el, ellipse, fmt, group, line, part, path, rect


def _figure(number, defs):
    drawing, grp = ANIMALS[number]
    return drawing(defs), grp


def _disc(grp, defs, r=94.0):
    tint, ring = GROUP_TINTS[grp]
    glow = defs.radial([(0, WHITE, 0.55), (1, WHITE, 0)], cx="38%", cy="32%", r="60%")
    return (
        el(circle(100, 100, r), fill=tint)
        + el(circle(100, 100, r), fill=glow)
        + el(circle(100, 100, r - 3), fill="none", stroke=ring, stroke_width=6)
    )


def portrait(number):
    """The full animal on its group's disc (result detail)."""
    defs = Defs()
    figure, grp = _figure(number, defs)
    _, ring = GROUP_TINTS[grp]
    floor = el(ellipse(100, 186, 54, 8), fill=ring, opacity=0.8)
    body = _disc(grp, defs) + floor + "".join(svg for svg, _ in figure.layers)
    return document(200, 200, body, defs)


def icon(number):
    """The head only, framed to fill the disc (result title icon)."""
    defs = Defs()
    figure, grp = _figure(number, defs)
    cx, cy, r = figure.view
    scale = 78.0 / r
    transform = f"translate(100 {fmt(104.0)}) scale({fmt(scale)}) translate({fmt(-cx)} {fmt(-cy)})"
    head = group([svg for svg, in_icon in figure.layers if in_icon], transform)
    clip = defs.clip(circle(100, 100, 97))
    body = _disc(grp, defs) + f'<g clip-path="{clip}">{head}</g>'
    return document(200, 200, body, defs)


def sticker(number):
    """The full animal without a disc, with a white sticker edge (the reveal crowd)."""
    defs = Defs()
    figure, _ = _figure(number, defs)
    fid = "sticker"
    defs.add(
        f'<filter id="{fid}" x="-10%" y="-10%" width="120%" height="125%">'
        '<feMorphology in="SourceAlpha" operator="dilate" radius="4" result="grown"/>'
        '<feGaussianBlur in="grown" stdDeviation="3" result="soft"/>'
        '<feOffset in="soft" dx="0" dy="4" result="drop"/>'
        '<feFlood flood-color="#2B3350" flood-opacity="0.22"/><feComposite in2="drop" operator="in" result="shadow"/>'
        '<feFlood flood-color="#FFFFFF"/><feComposite in2="grown" operator="in" result="edge"/>'
        '<feMerge><feMergeNode in="shadow"/><feMergeNode in="edge"/><feMergeNode in="SourceGraphic"/></feMerge>'
        "</filter>"
    )
    body = f'<g filter="url(#{fid})">' + "".join(svg for svg, _ in figure.layers) + "</g>"
    return document(200, 200, body, defs, view=(-4, -4, 208, 208))


# --- the colour items, each on a white badge so it reads on top of any icon ------------------


def _badge(defs):
    shadow = defs.blur(3)
    return el(circle(100, 106, 84), fill=NAVY, opacity=0.18, filter=shadow) + part(
        defs, circle(100, 100, 84), WHITE, "#F1ECE4", width=4
    )


def _book(d):
    left = path("M100,66 C86,56 64,56 48,62 L48,136 C64,130 86,130 100,140 Z")
    right = path("M100,66 C114,56 136,56 152,62 L152,136 C136,130 114,130 100,140 Z")
    cover = path("M42,70 L42,146 C62,138 86,140 100,150 C114,140 138,138 158,146 L158,70 Z")
    lines = "".join(line(f"M{x0},{y} Q{(x0 + x1) / 2},{y - 5} {x1},{y}", 2.6, "#B9C3D8") for y in (82, 96, 110) for x0, x1 in ((58, 90), (110, 142)))
    ribbon = path("M128,60 L140,60 L140,98 L134,92 L128,98 Z")
    return part(d, cover, "#3F6FB6", "#2F5A99") + part(d, left, WHITE, "#E9EEF6") + part(d, right, WHITE, "#E9EEF6") + lines + part(d, ribbon, CORAL, CORAL_DARK)


def _glasses(d):
    lens = "#CFE8F8"
    out = line("M70,92 Q100,78 130,92", 6)
    for cx in (66, 134):
        out += part(d, circle(cx, 106, 27), lens, "#A9D2EE", width=7)
        out += line(f"M{cx - 14},{98} q6,-8 14,-8", 4, WHITE)
    out += line("M39,100 L26,92", 6) + line("M161,100 L174,92", 6)
    return out


def _heart(d):
    heart = path("M100,152 C70,130 44,110 44,84 C44,64 60,52 76,52 C88,52 96,60 100,68 C104,60 112,52 124,52 C140,52 156,64 156,84 C156,110 130,130 100,152 Z")
    return part(d, heart, "#F1677A", "#D44C62") + el(ellipse(72, 80, 10, 7, -35), fill=WHITE, opacity=0.7)


def _parka(d):
    teal, teal_sh, lining = "#52B2A6", "#3E978C", "#FDEBD3"
    body = path("M64,78 L44,96 L36,148 L56,150 L60,120 L60,160 L140,160 L140,120 L144,150 L164,148 L156,96 L136,78 Z")
    hood = path("M70,82 C68,56 82,44 100,44 C118,44 132,56 130,82 C122,90 78,90 70,82 Z")
    return (
        part(d, body, teal, teal_sh)
        + part(d, hood, teal, teal_sh)
        + el(path("M80,80 C80,62 90,56 100,56 C110,56 120,62 120,80 C112,84 88,84 80,80 Z"), fill=lining)
        + line("M100,86 V160", 3)
        + line("M92,88 v18 M108,88 v18", 2.6, WHITE)
        + part(d, rect(74, 124, 52, 24, 8), teal_sh, None, width=2.8)
    )


def _barbell(d):
    plate, plate_sh = "#3A4466", "#283050"
    out = part(d, rect(30, 96, 140, 12, 6), "#C7CCD8", "#A5ACBD", width=3)
    for x, h in ((44, 64), (60, 80)):
        out += part(d, rect(x - 8, 102 - h / 2, 16, h, 6), plate, plate_sh, width=3)
        out += part(d, rect(200 - x - 8, 102 - h / 2, 16, h, 6), plate, plate_sh, width=3)
    out += part(d, rect(84, 94, 32, 16, 5), CORAL, CORAL_DARK, width=3)
    return out


def _sun(d):
    rays = "".join(
        f'<path d="M100,34 L110,56 L90,56 Z" fill="#F7B63A" stroke="{OUTLINE}" stroke-width="3" '
        f'stroke-linejoin="round" transform="rotate({a} 100 100)"/>'
        for a in range(0, 360, 45)
    )
    face = (
        el(circle(88, 96, 4.4), fill=OUTLINE)
        + el(circle(112, 96, 4.4), fill=OUTLINE)
        + line("M88,110 Q100,120 112,110", 3.4)
        + el(ellipse(80, 108, 6, 3.6), fill="#F4928C", opacity=0.7)
        + el(ellipse(120, 108, 6, 3.6), fill="#F4928C", opacity=0.7)
    )
    return rays + part(d, circle(100, 100, 34), "#FFD34D", "#F2B533") + face


ITEMS = {1: _book, 2: _glasses, 3: _heart, 4: _parka, 5: _barbell, 6: _sun}


def item(number):
    defs = Defs()
    body = _badge(defs) + ITEMS[number](defs)
    return document(200, 200, body, defs)


# --- compositions that show several animals --------------------------------------------------


def head(number, defs, cx, cy, size, disc=True):
    """An animal's icon (disc and head) placed with its centre at (cx, cy), `size` wide."""
    figure, grp = _figure(number, defs)
    vx, vy, r = figure.view
    s = 78.0 / r
    inner = group([svg for svg, in_icon in figure.layers if in_icon], f"translate(100 104) scale({fmt(s)}) translate({fmt(-vx)} {fmt(-vy)})")
    clip = defs.clip(circle(100, 100, 97))
    content = (_disc(grp, defs) if disc else "") + f'<g clip-path="{clip}">{inner}</g>'
    return group([content], f"translate({fmt(cx - size / 2)} {fmt(cy - size / 2)}) scale({fmt(size / 200)})")


def title_illust():
    """Five friends peeking over a hill, one from each corner of the diagnosis."""
    defs = Defs()
    shadow = defs.blur(4)
    placed = [(14, 92, 170, 150), (4, 470, 170, 150), (8, 190, 130, 170), (12, 372, 130, 170), (10, 280, 110, 196)]
    body = ""
    for number, x, y, size in placed:
        body += el(circle(x, y + 6, size / 2 - 4), fill=NAVY, opacity=0.15, filter=shadow)
        body += head(number, defs, x, y, size)
    hill = path("M0,260 C120,200 220,214 280,214 C340,214 440,200 560,260 L560,320 L0,320 Z")
    body += el(hill, fill="#F6E3C4") + el(path("M0,260 C120,200 220,214 280,214 C340,214 440,200 560,260"), fill="none", stroke="#EBCFA5", stroke_width=6)
    for x, c in ((70, "#F4CF73"), (160, "#A8DDBB"), (400, "#A9CDEE"), (490, "#CDBDEC")):
        body += el(circle(x, 272, 7), fill=c) + el(circle(x + 14, 284, 5), fill=c)
    return document(560, 320, body, defs)


def house_banner():
    """The desktop stand-in's bottom banner: our own app, clearly marked as an ad."""
    defs = Defs()
    from svgkit import text

    bg = defs.linear([(0, "#2B3350"), (1, "#3B4670")], x2="100%", y2="0%")
    body = el(rect(0, 0, 640, 100), fill=bg)
    for i, number in enumerate((8, 4, 10)):
        body += head(number, defs, 52 + i * 58, 50, 76)
    body += text(226, 44, "ルネフィ", 30, WHITE, anchor="start")
    body += text(226, 80, "友だちのどうぶつタイプもチェック！", 22, "#FCE4A2", weight=400, anchor="start")
    body += el(rect(596, 8, 36, 22, 6), fill=WHITE, opacity=0.9) + text(614, 25, "PR", 15, NAVY)
    return document(640, 100, body, defs)


def house_interstitial():
    """The full-screen house ad: all sixteen animals and an invitation to compare results."""
    defs = Defs()
    from palette import CORAL_LIGHT, CREAM
    from svgkit import text

    body = el(rect(0, 0, 640, 1136), fill="#E6DCF6")
    card = rect(40, 120, 560, 900, 48)
    body += el(card, fill=NAVY, opacity=0.2, filter=defs.blur(10), transform="translate(0 10)") + el(card, fill=CREAM)
    body += text(320, 236, "ルネフィ", 76, CORAL, weight=900, stroke=WHITE, stroke_width=10)
    body += text(320, 296, "どうぶつ性格診断", 32, NAVY, spacing=4)
    for i in range(16):
        r, c = divmod(i, 4)
        body += head(i + 1, defs, 140 + c * 120, 392 + r * 120, 108)
    body += text(320, 882, "16の動物 × 6つのタイプ", 34, NAVY)
    body += text(320, 928, "友だちと診断して、結果をくらべよう！", 28, NAVY, weight=400)
    pill = rect(150, 950, 340, 56, 28)
    body += el(pill, fill=CORAL_DARK, transform="translate(0 5)") + el(pill, fill=CORAL) + text(320, 988, "いますぐ診断する", 28, WHITE)
    body += el(rect(60, 136, 52, 30, 8), fill=NAVY) + text(86, 158, "PR", 18, WHITE)
    return document(640, 1136, body, defs)
