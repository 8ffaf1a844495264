"""The sixteen animals, front-facing, drawn in a 200 x 200 design box.

Each drawing is a list of layers from back to front; the layers marked for the icon make the
head-only picture. All animals share the eyes, cheeks, line weight and light direction below,
so they read as one family.
"""

from dataclasses import dataclass, field

from palette import BLUSH, OUTLINE
from svgkit import circle, el, ellipse, line, part, path, rect

MIRROR = "matrix(-1 0 0 1 200 0)"


@dataclass
class Figure:
    layers: list = field(default_factory=list)  # (svg, in_icon)
    view: tuple = (100, 80, 50)  # centre and radius of the head, framed by the icon

    def add(self, svg, icon=False):
        self.layers.append((svg, icon))


def mirror(shape):
    tag, geometry = shape
    inner = geometry.get("transform")
    return (tag, {**geometry, "transform": MIRROR + (f" {inner}" if inner else "")})


def pair(defs, shape, fill, shade=None, outline=True):
    """The shape and its mirror image about the vertical middle line."""
    return part(defs, shape, fill, shade, outline) + part(defs, mirror(shape), fill, shade, outline)


def flat(shape, fill, opacity=None):
    return el(shape, fill=fill, opacity=opacity)


def flat_pair(shape, fill, opacity=None):
    return flat(shape, fill, opacity) + flat(mirror(shape), fill, opacity)


def restroke(shape):
    return el(shape, fill="none", stroke=OUTLINE, stroke_width=3.4, stroke_linejoin="round")


def eyes(x1, x2, y, rx=5.0, ry=6.2, ring=None):
    out = []
    for x in (x1, x2):
        if ring:
            out.append(el(ellipse(x, y, rx + 3.2, ry + 3.2), fill=ring))
        out.append(el(ellipse(x, y, rx, ry), fill=OUTLINE))
        out.append(el(circle(x - rx * 0.3, y - ry * 0.36, rx * 0.42), fill="#FFFFFF"))
    return "".join(out)


def cheeks(x1, x2, y, rx=6.5, ry=3.8):
    return "".join(el(ellipse(x, y, rx, ry), fill=BLUSH, opacity=0.6) for x in (x1, x2))


def smile(x, y, w, width=2.8):
    return line(f"M{x - w},{y} q{w},{w * 0.9} {2 * w},0", width)


def mouth_w(x, y, s=4.0, width=2.6):
    return line(f"M{x - 2 * s},{y} q{s},{1.3 * s} {2 * s},0 q{s},{1.3 * s} {2 * s},0", width)


def tube(d, color, width):
    """A round stroke with an outline, for tails and thin limbs."""
    return line(d, width + 6.8, OUTLINE) + line(d, width, color)


# --- Expert (4) ------------------------------------------------------------------------------


def sloth(d):
    fur, fur_sh, face, patch = "#B9987B", "#9C7C61", "#F2E5CD", "#7A5D49"
    f = Figure(view=(100, 82, 50))
    f.add(pair(d, ellipse(82, 183, 11, 6), fur, fur_sh))
    f.add(part(d, ellipse(100, 148, 40, 36), fur, fur_sh))
    f.add(flat(ellipse(100, 152, 25, 24), face))
    arm = path("M64,124 C56,148 66,168 92,166 C104,165 103,153 93,153 C80,154 74,144 78,128 Z")
    f.add(pair(d, arm, fur, fur_sh))
    f.add("".join(line(f"M{x},{y} l4,3", 2.4) for x, y in ((88, 156), (90, 160), (93, 163))))
    f.add("".join(line(f"M{200 - x},{y} l-4,3", 2.4) for x, y in ((88, 156), (90, 160), (93, 163))))
    head = ellipse(100, 82, 46, 41)
    hair = path("M80,46 C84,34 92,38 96,42 C98,32 108,34 108,42 C114,36 122,40 120,48 Z")
    f.add(
        part(d, hair, fur, fur_sh)
        + part(d, head, fur, fur_sh)
        + flat(ellipse(100, 90, 36, 28), face)
        + flat(ellipse(82, 87, 12.5, 7.5, -24), patch)
        + flat(ellipse(118, 87, 12.5, 7.5, 24), patch)
        + eyes(85, 115, 85, 4.2, 5.2)
        + el(ellipse(100, 96, 6.5, 4.4), fill="#4A3A32")
        + smile(100, 102, 6)
        + cheeks(74, 126, 101, 5.5, 3.2),
        icon=True,
    )
    return f


def fennec(d):
    fur, fur_sh, inner, cream, tip = "#F2D4A2", "#D9B277", "#F5B3A6", "#FFF8EE", "#8A6748"
    f = Figure(view=(100, 66, 66))
    f.add(part(d, path("M122,168 C154,170 172,146 162,116 C158,106 150,104 148,112 C154,132 146,148 122,150 Z"), fur, fur_sh))
    f.add(part(d, ellipse(155, 112, 7, 9, -20), tip))
    f.add(part(d, ellipse(100, 146, 31, 33), fur, fur_sh))
    f.add(flat(ellipse(100, 151, 18, 22), cream))
    f.add(pair(d, rect(83, 160, 13, 24, 6.5), fur, fur_sh))
    ear = path("M70,74 C52,56 36,34 30,12 C54,16 82,34 96,54 Z")
    ear_in = path("M72,64 C60,52 48,36 43,24 C60,28 78,40 88,54 Z")
    f.add(pair(d, ear, fur, fur_sh) + flat_pair(ear_in, inner), icon=True)
    head = path("M100,54 C124,54 138,68 136,84 C134,101 117,113 100,115 C83,113 66,101 64,84 C62,68 76,54 100,54 Z")
    f.add(
        part(d, head, fur, fur_sh)
        + el(path("M82,98 C88,92 96,92 100,96 C104,92 112,92 118,98 C114,108 106,114 100,114 C94,114 86,108 82,98 Z"), fill=cream)
        + restroke(head)
        + eyes(85, 115, 82, 5.6, 7.0)
        + el(path("M95,95 Q100,92 105,95 Q103,100 100,100 Q97,100 95,95 Z"), fill=OUTLINE)
        + mouth_w(100, 102, 3.0)
        + cheeks(74, 126, 95),
        icon=True,
    )
    return f


def cat(d):
    fur, fur_sh, stripe, white, pink = "#A8AFC0", "#8991A7", "#6C7690", "#FFFFFF", "#F3A8B0"
    f = Figure(view=(100, 74, 54))
    tail = path("M130,166 C162,166 168,134 156,116 C152,110 144,114 148,122 C156,138 150,152 128,152 Z")
    f.add(part(d, tail, fur, fur_sh) + line("M156,126 l-8,3", 3, stripe) + line("M158,138 l-9,0", 3, stripe))
    f.add(part(d, ellipse(100, 148, 36, 34), fur, fur_sh))
    f.add(flat(ellipse(100, 153, 20, 22), white))
    f.add(pair(d, ellipse(87, 180, 11, 7), white, "#E3E6EE"))
    ear = path("M60,72 C56,54 56,38 62,26 C72,30 86,40 94,50 Z")
    ear_in = path("M66,62 C64,52 64,42 67,35 C74,39 81,44 86,50 Z")
    f.add(pair(d, ear, fur, fur_sh) + flat_pair(ear_in, pink), icon=True)
    head = ellipse(100, 80, 44, 38)
    f.add(
        part(d, head, fur, fur_sh)
        + line("M92,45 q2,7 0,12", 3.4, stripe)
        + line("M100,43 v14", 3.4, stripe)
        + line("M108,45 q-2,7 0,12", 3.4, stripe)
        + line("M57,78 h10", 3.2, stripe)
        + line("M58,86 h9", 3.2, stripe)
        + line("M143,78 h-10", 3.2, stripe)
        + line("M142,86 h-9", 3.2, stripe)
        + flat_pair(ellipse(93, 95, 10, 8), white)
        + eyes(84, 116, 78, 5.2, 6.6)
        + el(path("M95,88 L105,88 L100,94 Z"), fill=pink, stroke=OUTLINE, stroke_width=1.6, stroke_linejoin="round")
        + mouth_w(100, 95, 3.4)
        + line("M80,94 L63,91", 1.8)
        + line("M80,99 L64,101", 1.8)
        + line("M120,94 L137,91", 1.8)
        + line("M120,99 L136,101", 1.8)
        + cheeks(72, 128, 92),
        icon=True,
    )
    return f


def okapi(d):
    brown, brown_sh, cheek, cheek_sh = "#6B4737", "#543628", "#EADFCF", "#D2C2AC"
    ear_in, hoof = "#D8C4AE", "#3B2820"
    f = Figure(view=(100, 74, 56))
    f.add(part(d, rect(88, 110, 24, 30, 8), brown, brown_sh))
    f.add(part(d, ellipse(100, 148, 36, 27), brown, brown_sh))
    for x in (80, 106):
        leg = rect(x, 156, 14, 28, 6)
        bands = "".join(flat(rect(x + 1.7, y, 10.6, 3.6), brown) for y in (163, 170, 177))
        f.add(part(d, leg, "#FFFFFF", "#E3E0DA") + bands + restroke(leg) + part(d, rect(x, 181, 14, 6, 3), hoof))
    ear = ellipse(60, 64, 21, 10, -22)
    ossicone = rect(86, 28, 7, 16, 3.5)
    f.add(
        pair(d, ossicone, brown, brown_sh)
        + flat_pair(circle(89.5, 29, 3.5), hoof)
        + pair(d, ear, brown, brown_sh)
        + flat_pair(ellipse(62, 64, 13, 5, -22), ear_in),
        icon=True,
    )
    head = path("M100,38 C124,38 132,58 130,80 C128,100 118,118 100,118 C82,118 72,100 70,80 C68,58 76,38 100,38 Z")
    f.add(
        part(d, head, cheek, cheek_sh)
        + flat(path("M100,40 C112,40 117,54 113,70 C110,82 107,92 107,102 L93,102 C93,92 90,82 87,70 C83,54 88,40 100,40 Z"), brown)
        + part(d, ellipse(100, 106, 16, 11), brown, hoof)
        + restroke(head)
        + el(ellipse(94, 106, 2.4, 3), fill=hoof)
        + el(ellipse(106, 106, 2.4, 3), fill=hoof)
        + eyes(83, 117, 74, 5, 6.2)
        + cheeks(80, 120, 90),
        icon=True,
    )
    return f


# --- Craftsman (3) ---------------------------------------------------------------------------


def stoat(d):
    coat, coat_sh, white, tip, pink, ear_in = "#C9935F", "#AA7645", "#FFFFFF", "#2F3038", "#F2A0A6", "#F6C6C6"
    f = Figure(view=(100, 78, 46))
    tail = path("M116,172 C142,178 158,166 160,146 C161,138 153,136 151,144 C148,158 136,162 118,160 Z")
    f.add(part(d, tail, coat, coat_sh) + part(d, ellipse(156, 142, 7, 10, 15), tip))
    f.add(pair(d, ellipse(89, 184, 10, 5.5), coat, coat_sh))
    body = ellipse(100, 146, 27, 40)
    f.add(part(d, body, coat, coat_sh) + flat(ellipse(100, 142, 15, 34), white) + restroke(body))
    f.add(pair(d, ellipse(80, 132, 6, 10, 25), coat, coat_sh))
    f.add(pair(d, circle(71, 60, 10.5), coat, coat_sh) + flat_pair(circle(71, 60, 5.2), ear_in), icon=True)
    head = ellipse(100, 82, 37, 30)
    lower = path("M64,86 C68,104 84,112 100,112 C116,112 132,104 136,86 C126,92 114,90 108,84 C104,88 96,88 92,84 C86,90 74,92 64,86 Z")
    f.add(
        part(d, head, coat, coat_sh)
        + el(lower, fill=white)
        + restroke(head)
        + eyes(86, 114, 78, 4.8, 5.8)
        + el(ellipse(100, 89, 4.8, 3.5), fill=pink, stroke=OUTLINE, stroke_width=1.6)
        + mouth_w(100, 93, 3)
        + line("M82,95 L68,93 M82,99 L69,101 M118,95 L132,93 M118,99 L131,101", 1.6)
        + cheeks(75, 125, 91),
        icon=True,
    )
    return f


def penguin(d):
    black, black_sh, white, white_sh, beak, beak_sh = "#343C58", "#252B42", "#FFFFFF", "#E1E7F1", "#F3A23F", "#D9862A"
    f = Figure(view=(100, 78, 48))
    flipper = path("M62,120 C46,134 44,154 50,164 C60,158 66,144 66,128 Z")
    f.add(pair(d, flipper, black, black_sh))
    f.add(pair(d, ellipse(86, 182, 12, 5.5), beak, beak_sh))
    f.add(part(d, ellipse(100, 142, 42, 41), black, black_sh) + flat(ellipse(100, 147, 29, 32), white))
    face = path("M100,64 C106,54 124,52 130,66 C136,82 126,104 100,110 C74,104 64,82 70,66 C76,52 94,54 100,64 Z")
    f.add(
        part(d, ellipse(100, 78, 43, 39), black, black_sh)
        + el(face, fill=white)
        + eyes(87, 113, 78, 4.8, 6)
        + part(d, path("M90,89 Q100,86 110,89 L100,101 Z"), beak, beak_sh)
        + cheeks(76, 124, 94),
        icon=True,
    )
    return f


def turtle(d):
    skin, skin_sh, shell, shell_sh, plate = "#90CB79", "#70AF5D", "#5F9A52", "#4B8042", "#7DB86A"
    belly, belly_sh = "#F3E4A6", "#E0CB80"
    f = Figure(view=(100, 86, 56))
    dome = ellipse(100, 118, 68, 54)
    plates = [(58, 108, 15, 13), (142, 108, 15, 13), (72, 80, 13, 10), (128, 80, 13, 10), (48, 134, 8, 10), (152, 134, 8, 10)]
    f.add(part(d, dome, shell, shell_sh) + "".join(flat(ellipse(*p), plate) for p in plates), icon=True)
    f.add(pair(d, ellipse(74, 178, 14, 9), skin, skin_sh))
    plastron = ellipse(100, 144, 40, 34)
    f.add(part(d, plastron, belly, belly_sh) + line("M68,138 H132", 2.4, belly_sh) + line("M72,156 H128", 2.4, belly_sh) + line("M100,112 V176", 2.4, belly_sh) + restroke(plastron))
    f.add(pair(d, ellipse(52, 150, 15, 10, -25), skin, skin_sh))
    f.add(
        part(d, ellipse(100, 82, 34, 30), skin, skin_sh)
        + eyes(87, 113, 80, 4.8, 6)
        + smile(100, 92, 7)
        + cheeks(77, 123, 90),
        icon=True,
    )
    return f


def platypus(d):
    brown, brown_sh, bill, bill_sh, belly = "#9B6C4C", "#7C5238", "#4F5A72", "#3C4459", "#CFA683"
    f = Figure(view=(100, 82, 50))
    f.add(part(d, ellipse(146, 166, 28, 12, -24), "#8A5D41", "#6E4730") + line("M132,168 l20,-10 M136,176 l22,-12", 2, "#6E4730"))
    f.add(pair(d, path("M64,176 l-8,8 q10,4 24,0 l-4,-10 Z"), bill, bill_sh))
    f.add(part(d, ellipse(100, 146, 40, 34), brown, brown_sh) + flat(ellipse(100, 153, 26, 22), belly))
    f.add(pair(d, ellipse(64, 140, 9, 14, 30), brown, brown_sh))
    head = ellipse(100, 80, 38, 34)
    beak = path("M64,94 C64,82 82,80 100,82 C118,80 136,82 136,94 C136,106 120,112 100,110 C80,112 64,106 64,94 Z")
    f.add(
        part(d, head, brown, brown_sh)
        + eyes(85, 115, 68, 4.4, 5.4)
        + cheeks(70, 130, 80, 5, 3)
        + part(d, beak, bill, bill_sh)
        + el(ellipse(94, 89, 2.2, 1.6), fill="#23283A")
        + el(ellipse(106, 89, 2.2, 1.6), fill="#23283A")
        + line("M80,100 Q100,107 120,100", 2.4, "#7A86A0"),
        icon=True,
    )
    return f


# --- King (1) --------------------------------------------------------------------------------


def shoebill(d):
    grey, grey_sh, dark, bill, bill_sh, eye = "#95A5BA", "#75859C", "#62718A", "#DCCB9E", "#BCA87A", "#F3E27E"
    f = Figure(view=(100, 78, 50))
    f.add(pair(d, rect(85, 172, 8, 14, 3), "#4C556A"))
    f.add(line("M78,187 h20 M102,187 h20", 3.4))
    f.add(part(d, ellipse(100, 140, 38, 42), grey, grey_sh))
    f.add(pair(d, ellipse(68, 140, 14, 32, 10), dark, "#4F5D74"))
    f.add(part(d, path("M98,48 C96,36 104,30 112,32 C108,36 106,42 108,48 Z"), grey, grey_sh), icon=True)
    head = ellipse(100, 74, 36, 33)
    shoe = path("M85,70 C83,88 84,104 91,113 Q100,120 109,113 C116,104 117,88 115,70 Q100,63 85,70 Z")
    f.add(
        part(d, head, grey, grey_sh)
        + "".join(el(circle(x, 68, 7.5), fill=eye, stroke=OUTLINE, stroke_width=2.2) + el(circle(x, 68, 2.8), fill=OUTLINE) for x in (78, 122))
        + line("M69,61 L87,63", 3.2)
        + line("M131,61 L113,63", 3.2)
        + part(d, shoe, bill, bill_sh)
        + line("M100,71 L100,108", 2.2, bill_sh)
        + part(d, path("M95,112 Q100,121 105,112 Z"), "#8C7A58")
        + cheeks(72, 128, 84, 5.5, 3.2),
        icon=True,
    )
    return f


def buffalo(d):
    brown, brown_sh, mane, muzzle, horn, horn_sh = "#7B533B", "#5E3D2A", "#4F3425", "#B58F74", "#F0E7D4", "#D2C4A9"
    f = Figure(view=(100, 78, 60))
    body = path("M54,182 C48,150 60,124 100,122 C140,124 152,150 146,182 Z")
    f.add(pair(d, rect(68, 170, 18, 16, 5), brown, brown_sh) + pair(d, rect(68, 180, 18, 7, 3), "#3D2A20"))
    f.add(part(d, body, brown, brown_sh) + flat(ellipse(100, 136, 30, 14), mane))
    horn_shape = path("M70,66 C50,70 36,60 34,40 C44,50 56,52 72,50 Z")
    f.add(pair(d, horn_shape, horn, horn_sh) + pair(d, ellipse(62, 76, 11, 6, 20), brown, brown_sh), icon=True)
    head = path("M100,46 C128,46 138,64 136,84 C134,104 120,118 100,118 C80,118 66,104 64,84 C62,64 72,46 100,46 Z")
    tuft = path("M70,62 C70,42 88,36 100,40 C112,36 130,42 130,62 C122,54 114,56 108,50 C104,57 96,57 92,50 C86,56 78,54 70,62 Z")
    f.add(
        part(d, head, brown, brown_sh)
        + part(d, tuft, mane, "#3A261B")
        + eyes(83, 117, 78, 4.6, 5.6, ring="#F4EADB")
        + part(d, ellipse(100, 100, 24, 15), muzzle, "#9A745A")
        + el(ellipse(92, 99, 3.2, 4.2), fill="#3E2A20")
        + el(ellipse(108, 99, 3.2, 4.2), fill="#3E2A20")
        + smile(100, 106, 5, 2.4),
        icon=True,
    )
    return f


def whale(d):
    blue, blue_sh, belly, belly_sh, spout = "#5D90D7", "#4574BA", "#E2EEFA", "#C4D8EF", "#8FC8F2"
    f = Figure(view=(100, 108, 66))
    fluke = path("M136,82 C142,70 146,60 144,50 C136,46 128,48 122,52 C130,40 144,36 152,44 C160,34 176,36 182,46 C174,44 164,48 158,54 C154,64 150,76 146,88 Z")
    f.add(part(d, fluke, blue, blue_sh))
    f.add(pair(d, ellipse(44, 144, 10, 20, 40), blue, blue_sh))
    body = path("M100,62 C140,62 164,90 160,124 C156,156 132,172 100,172 C68,172 44,156 40,124 C36,90 60,62 100,62 Z")
    under = path("M48,130 C56,160 80,171 100,171 C120,171 144,160 152,130 C134,140 116,144 100,144 C84,144 66,140 48,130 Z")
    f.add(
        part(d, body, blue, blue_sh)
        + flat(under, belly)
        + line("M68,150 Q100,160 132,150", 2.4, belly_sh)
        + line("M78,161 Q100,168 122,161", 2.4, belly_sh)
        + restroke(body)
        + eyes(70, 130, 110, 5.2, 6.4)
        + line("M78,126 Q100,140 122,126", 3)
        + cheeks(60, 140, 124, 7, 4),
        icon=True,
    )
    f.add(
        line("M100,58 C98,46 90,38 80,38", 5, spout)
        + line("M100,58 C102,46 110,38 120,38", 5, spout)
        + line("M100,58 V40", 5, spout)
        + el(circle(76, 40, 4), fill=spout)
        + el(circle(124, 40, 4), fill=spout)
        + el(circle(100, 33, 4.5), fill=spout),
        icon=True,
    )
    return f


def fox(d):
    orange, orange_sh, white, tip, inner = "#EA8A3E", "#CC6C26", "#FFF6EA", "#5B3A2E", "#FBD8B6"
    f = Figure(view=(100, 74, 58))
    tail = path("M122,170 C150,174 174,156 172,126 C170,110 160,102 150,104 C158,124 150,148 122,152 Z")
    f.add(part(d, tail, orange, orange_sh) + el(path("M150,104 C160,102 170,110 172,126 C166,124 158,118 152,112 Z"), fill=white) + restroke(tail))
    f.add(pair(d, rect(82, 166, 15, 19, 7), tip, "#432A21"))
    f.add(part(d, ellipse(100, 148, 32, 31), orange, orange_sh) + flat(ellipse(100, 142, 17, 17), white))
    ear = path("M64,62 C58,44 58,28 62,16 C74,22 88,34 94,46 Z")
    ear_tip = path("M62,16 C69,19 75,23 80,28 C73,29 66,31 60.5,33 C60,27 60.5,21 62,16 Z")
    ear_in = path("M68,54 C65,44 65,36 67,30 C74,34 82,40 86,46 Z")
    f.add(pair(d, ear, orange, orange_sh) + flat_pair(ear_in, inner) + flat_pair(ear_tip, tip) + restroke(ear) + restroke(mirror(ear)), icon=True)
    head = path("M100,44 C124,44 138,58 140,76 L151,92 L132,96 C124,110 112,116 100,116 C88,116 76,110 68,96 L49,92 L60,76 C62,58 76,44 100,44 Z")
    mask = path("M49,92 L68,96 C76,110 88,116 100,116 C112,116 124,110 132,96 L151,92 C141,87 128,83 118,85 C110,87 104,93 100,99 C96,93 90,87 82,85 C72,83 59,87 49,92 Z")
    f.add(
        part(d, head, orange, orange_sh)
        + el(mask, fill=white)
        + restroke(head)
        + eyes(85, 115, 76, 4.8, 6)
        + el(ellipse(100, 101, 5.4, 4), fill=OUTLINE)
        + mouth_w(100, 106, 2.8, 2.2)
        + cheeks(74, 126, 98, 5.5, 3.2),
        icon=True,
    )
    return f


# --- Soldier (2) -----------------------------------------------------------------------------


def dog(d):
    tan, tan_sh, cream, inner = "#E3A35E", "#C88645", "#FFF6E8", "#F8D6B4"
    f = Figure(view=(100, 76, 52))
    f.add(part(d, ellipse(146, 134, 15, 13), tan, tan_sh) + flat(ellipse(147, 134, 6.5, 5.5), cream))
    f.add(part(d, ellipse(100, 150, 36, 32), tan, tan_sh) + flat(ellipse(100, 146, 20, 18), cream))
    f.add(pair(d, ellipse(86, 178, 11, 7), cream, "#EADBC5"))
    ear = path("M66,60 C62,46 62,36 66,26 C76,30 86,38 92,48 Z")
    ear_in = path("M70,52 C68,44 68,38 70,32 C76,36 81,40 85,46 Z")
    f.add(pair(d, ear, tan, tan_sh) + flat_pair(ear_in, inner), icon=True)
    head = ellipse(100, 80, 44, 39)
    lower = path("M60,86 C64,108 84,118 100,118 C116,118 136,108 140,86 C128,93 116,91 110,84 C106,89 94,89 90,84 C84,91 72,93 60,86 Z")
    f.add(
        part(d, head, tan, tan_sh)
        + el(lower, fill=cream)
        + restroke(head)
        + flat_pair(ellipse(85, 64, 4.6, 2.8), cream)
        + eyes(86, 114, 76, 4.8, 6.2)
        + el(ellipse(100, 92, 6.4, 4.6), fill="#2F2A2E")
        + mouth_w(100, 97, 3.4)
        + cheeks(70, 130, 94),
        icon=True,
    )
    return f


def monkey(d):
    fur, fur_sh, face, face_sh = "#9A6A4D", "#7E533A", "#F5CCAB", "#E5AC88"
    f = Figure(view=(100, 78, 58))
    f.add(tube("M126,166 C152,172 162,150 152,136 C146,128 152,118 162,124", fur, 7))
    f.add(pair(d, ellipse(86, 180, 11, 6.5), face, face_sh))
    f.add(part(d, ellipse(100, 148, 32, 32), fur, fur_sh) + flat(ellipse(100, 153, 18, 20), face))
    f.add(pair(d, ellipse(70, 146, 8, 18, 18), fur, fur_sh))
    f.add(pair(d, circle(56, 80, 13), face, face_sh) + flat_pair(circle(56, 80, 6.5), face_sh), icon=True)
    face_shape = path("M100,62 C108,51 127,51 131,66 C135,80 129,96 121,104 C112,113 88,113 79,104 C71,96 65,80 69,66 C73,51 92,51 100,62 Z")
    f.add(
        part(d, ellipse(100, 78, 42, 38), fur, fur_sh)
        + el(face_shape, fill=face)
        + line("M95,41 q5,-9 10,-2", 3)
        + eyes(87, 113, 74, 4.8, 6)
        + el(ellipse(96, 89, 1.8, 1.4), fill=OUTLINE)
        + el(ellipse(104, 89, 1.8, 1.4), fill=OUTLINE)
        + smile(100, 95, 9, 3)
        + cheeks(78, 122, 92),
        icon=True,
    )
    return f


def dolphin(d):
    blue, blue_sh, belly, snout = "#8CBBDE", "#6C9DC6", "#EEF6FB", "#A8CEEA"
    f = Figure(view=(100, 72, 56))
    fluke = path("M100,166 C92,176 80,180 70,178 C78,188 94,191 100,182 C106,191 122,188 130,178 C120,180 108,176 100,166 Z")
    f.add(part(d, fluke, blue, blue_sh))
    body = path("M74,108 C68,138 82,164 100,172 C118,164 132,138 126,108 Z")
    f.add(part(d, body, blue, blue_sh) + flat(path("M88,118 C86,140 92,158 100,166 C108,158 114,140 112,118 Z"), belly) + restroke(body))
    f.add(pair(d, ellipse(70, 132, 8, 19, 35), blue, blue_sh))
    f.add(part(d, path("M104,46 C110,30 120,22 130,20 C124,32 120,42 120,54 Z"), blue, blue_sh), icon=True)
    head = path("M100,44 C128,44 140,66 138,88 C136,106 122,116 100,116 C78,116 64,106 62,88 C60,66 72,44 100,44 Z")
    f.add(
        part(d, head, blue, blue_sh)
        + flat(ellipse(100, 104, 24, 11), belly)
        + restroke(head)
        + part(d, ellipse(100, 94, 15, 9), snout, blue_sh)
        + line("M86,100 Q100,110 114,100", 2.8)
        + eyes(80, 120, 78, 4.8, 6)
        + cheeks(74, 126, 92),
        icon=True,
    )
    return f


def sparrow(d):
    brown, brown_sh, wing, cap, white, black = "#B9844F", "#9A6636", "#A06F40", "#A35B37", "#FFFFFF", "#2F3038"
    belly, belly_sh = "#F1E7D7", "#DDCFB8"
    f = Figure(view=(100, 80, 46))
    f.add(line("M90,178 v9 M85,188 h10 M110,178 v9 M105,188 h10", 3, "#B07A58"))
    f.add(part(d, ellipse(100, 140, 48, 42), brown, brown_sh) + flat(ellipse(100, 151, 32, 28), belly))
    streaks = line("M56,128 l6,10 M54,142 l6,10", 2.6, "#6E4A2C")
    f.add(pair(d, ellipse(58, 142, 14, 26, 15), wing, "#85592F") + streaks + line("M144,128 l-6,10 M146,142 l-6,10", 2.6, "#6E4A2C"))
    head = ellipse(100, 80, 42, 37)
    crown = path("M58,86 C56,58 76,43 100,43 C124,43 144,58 142,86 C132,80 122,82 112,90 C106,86 94,86 88,90 C78,82 68,80 58,86 Z")
    f.add(
        part(d, head, white, "#E6E8EE")
        + part(d, crown, cap, "#84462A", outline=False)
        + restroke(head)
        + flat_pair(ellipse(70, 98, 8, 6.5), black)
        + el(ellipse(100, 107, 8, 5.5), fill=black)
        + eyes(84, 116, 80, 4.8, 6, ring="#F6EEE4")
        + el(path("M94,87 L106,87 L100,97 Z"), fill="#3C3C48", stroke=OUTLINE, stroke_width=2, stroke_linejoin="round"),
        icon=True,
    )
    return f


# AnimalTypes number -> (drawing, group)
ANIMALS = {
    1: (sloth, 4),
    2: (shoebill, 1),
    3: (fennec, 4),
    4: (cat, 4),
    5: (stoat, 3),
    6: (okapi, 4),
    7: (buffalo, 1),
    8: (dog, 2),
    9: (monkey, 2),
    10: (whale, 1),
    11: (dolphin, 2),
    12: (penguin, 3),
    13: (turtle, 3),
    14: (fox, 1),
    15: (platypus, 3),
    16: (sparrow, 2),
}
