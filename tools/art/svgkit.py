"""A very small SVG writer: shapes as (tag, attributes) pairs, shading, text and documents.

Shapes stay data until they are written, so the same outline can be filled, clipped for the
shade and stroked without repeating its coordinates.
"""

from itertools import count
from xml.sax.saxutils import escape

from palette import LIGHT, LINE, OUTLINE

_ids = count(1)


def new_id(prefix):
    return f"{prefix}{next(_ids)}"


def fmt(value):
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return text if text not in ("-0", "") else "0"
    return str(value)


def attrs(mapping):
    parts = []
    for key, value in mapping.items():
        if value is None:
            continue
        parts.append(f'{key.rstrip("_").replace("_", "-")}="{escape(fmt(value), {chr(34): "&quot;"})}"')
    return " ".join(parts)


def el(shape, **style):
    tag, geometry = shape
    return f"<{tag} {attrs({**geometry, **style})}/>"


def circle(cx, cy, r, transform=None):
    return ("circle", {"cx": cx, "cy": cy, "r": r, "transform": transform})


def ellipse(cx, cy, rx, ry, rotate=0.0):
    transform = f"rotate({fmt(rotate)} {fmt(cx)} {fmt(cy)})" if rotate else None
    return ("ellipse", {"cx": cx, "cy": cy, "rx": rx, "ry": ry, "transform": transform})


def rect(x, y, w, h, r=0.0, transform=None):
    return ("rect", {"x": x, "y": y, "width": w, "height": h, "rx": r, "ry": r, "transform": transform})


def path(d, transform=None):
    return ("path", {"d": d, "transform": transform})


def moved(shape, dx, dy):
    tag, geometry = shape
    inner = geometry.get("transform")
    transform = f"translate({fmt(dx)} {fmt(dy)})" + (f" {inner}" if inner else "")
    return (tag, {**geometry, "transform": transform})


class Defs:
    """Collects clip paths, gradients and filters for one document."""

    def __init__(self):
        self.items = []

    def add(self, text):
        self.items.append(text)

    def clip(self, shape):
        cid = new_id("c")
        self.add(f'<clipPath id="{cid}">{el(shape)}</clipPath>')
        return f"url(#{cid})"

    def blur(self, deviation):
        fid = new_id("f")
        self.add(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{fmt(deviation)}"/></filter>'
        )
        return f"url(#{fid})"

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
        gid = new_id("g")
        body = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
        self.add(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{body}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx="50%", cy="50%", r="50%"):
        gid = new_id("g")
        body = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops
        )
        self.add(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{body}</radialGradient>')
        return f"url(#{gid})"

    def text(self):
        return f"<defs>{''.join(self.items)}</defs>" if self.items else ""


def part(defs, shape, fill, shade=None, outline=True, width=LINE, light=LIGHT):
    """A flat shape lit from the upper left: the lower-right rim takes the shade colour."""
    out = []
    if shade:
        out.append(el(shape, fill=shade))
        out.append(el(shape, fill=fill, clip_path=defs.clip(moved(shape, -light, -light))))
    else:
        out.append(el(shape, fill=fill))
    if outline:
        out.append(el(shape, fill="none", stroke=OUTLINE, stroke_width=width, stroke_linejoin="round"))
    return "".join(out)


def line(d, width=LINE, color=OUTLINE, cap="round"):
    return el(path(d), fill="none", stroke=color, stroke_width=width, stroke_linecap=cap, stroke_linejoin="round")


def group(children, transform=None, opacity=None):
    return f"<g {attrs({'transform': transform, 'opacity': opacity})}>{''.join(children)}</g>"


def text(x, y, content, size, color, weight=700, anchor="middle", stroke=None, stroke_width=0, spacing=0):
    style = {
        "x": x,
        "y": y,
        "font-family": "Noto Sans CJK JP",
        "font-weight": weight,
        "font-size": size,
        "text-anchor": anchor,
        "fill": color,
        "letter-spacing": spacing or None,
    }
    if stroke:
        style.update({"stroke": stroke, "stroke-width": stroke_width, "stroke-linejoin": "round", "paint-order": "stroke"})
    pairs = " ".join(f'{k}="{fmt(v)}"' for k, v in style.items() if v is not None)
    return f"<text {pairs}>{escape(content)}</text>"


def document(width, height, body, defs, view=None):
    box = view or (0, 0, width, height)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
        f'viewBox="{" ".join(fmt(v) for v in box)}">{defs.text()}{body}</svg>\n'
    )
