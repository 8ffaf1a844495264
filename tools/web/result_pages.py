#!/usr/bin/python3
"""Writes one small page per result (animal x colour) into the web site, with its card picture.

A shared result links to its page, so a LINE or social preview shows the friend's result (its
name on a 1200x630 card made from the app's own art and fonts, the preview tags of Open Graph
and of the Twitter card) and the page opens the app. The names and descriptions come from the
master data. Preview readers need absolute addresses: the preview tags are written only when
the address the site is served from is known. The cards are JPEG, which every preview reader
shows, of at most 80 KB, under names that carry a hash of their content. tools/web/build_site.py
draws the cards and writes the pages while it builds the site, and writes the pages again when
a built site is given its address.

Needs ImageMagick's convert (Debian's imagemagick).
"""

import concurrent.futures
import hashlib
import html
import json
import pathlib
import shutil
import subprocess
import sys
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
FONT_BOLD = ASSETS / "Fonts" / "Web" / "NotoSansCJKjp-Bold-web.otf"
FONT_REGULAR = ASSETS / "Fonts" / "Web" / "NotoSansCJKjp-Regular-web.otf"
FOLDER = "results"
CARD = (1200, 630)
# Preview readers fetch the card on a phone's line while the preview waits for it; some refuse
# larger pictures.
CARD_BYTES = 80 * 1024
CARD_QUALITY = 85
NAVY = "#22304a"
CORAL = "#ff7f6b"
# The page's button: white words on it need 4.5:1, which the card's coral does not give.
BUTTON_CORAL = "#c4493a"
CREAM = "#fff7ec"
APP_NAME = "ルネフィ"
# Texts the app already shows, so the fonts (cut down to the app's characters) hold them.
HEADING = "ルネフィの結果・・・"
INVITATION = "あなたもぜひ診断してみましょう！"
BUTTON = "診断スタート"


def page_name(animal_id, color_id):
    return f"{animal_id}-{color_id}"


def rows(name):
    with open(ASSETS / "MasterData" / f"{name}.json", encoding="utf-8") as f:
        return json.load(f)


def plain(text):
    """A master-data text as ImageMagick takes it literally (no escapes, no @file)."""
    return text.replace("\\", "\\\\").replace("%", "%%").lstrip("@")


def first_sentence(text):
    end = text.find("。")
    return text if end < 0 else text[: end + 1]


def fitting(words, width, largest):
    """The largest size up to `largest` at which the words (full-width, about one em each) fit
    on one line, with room to spare."""
    return min(largest, int(width * 0.9 / max(1, len(words))))


def card_command(animal, color, out):
    """One convert run: the result screen's background, the animal and its item, the names."""
    width, height = CARD
    animal_png = ASSETS / "Images" / "03_Result" / "01_Animal" / f"03_01_{animal['Id']}.png"
    item_png = ASSETS / "Images" / "03_Result" / "03_Item" / f"03_03_icon_item_{color['Id']}.png"
    background = ASSETS / "Images" / "Result" / "background.png"

    def text(font, size, colour, box, words, gravity="West"):
        return ["(", "-background", "none", "-fill", colour, "-font", str(font), "-gravity", gravity,
                "-size", box] + (["-pointsize", str(size)] if size else []) + [f"label:{plain(words)}", ")"]

    def place(x, y):
        return ["-gravity", "NorthWest", "-geometry", f"+{x}+{y}", "-composite"]

    return (["convert", str(background), "-resize", f"{width}x", "-gravity", "Center",
             "-crop", f"{width}x{height}+0+0", "+repage",
             # A soft plate behind the animal keeps it readable over any background.
             "(", "-size", "500x500", "xc:none", "-fill", "#ffffffcc", "-draw", "circle 250,250 250,10", ")"]
            + place(60, 65)
            + ["(", str(animal_png), "-resize", "440x440", ")"] + place(90, 95)
            + ["(", str(item_png), "-resize", "150x150", ")"] + place(420, 420)
            + text(FONT_REGULAR, 34, NAVY, "540x60", HEADING) + place(600, 110)
            + text(FONT_BOLD, fitting(color["MColorName"], 540, 64), NAVY, "540x90", color["MColorName"])
            + place(600, 185)
            + text(FONT_BOLD, fitting(animal["MAnimalName"], 540, 112), CORAL, "540x140", animal["MAnimalName"])
            + place(600, 270)
            + ["(", "-size", "540x6", "xc:" + CORAL, ")"] + place(600, 420)
            + text(FONT_REGULAR, 30, NAVY, "540x60", INVITATION) + place(600, 450)
            + text(FONT_BOLD, 28, NAVY, "540x50", APP_NAME) + place(600, 530)
            # The best quality up to CARD_QUALITY whose file fits CARD_BYTES.
            + ["-strip", "-sampling-factor", "4:2:0", "-quality", str(CARD_QUALITY),
               "-define", "jpeg:extent=%dKB" % (CARD_BYTES // 1024), str(out)])


def site_icons(site):
    """The site's own favicon and home-screen icon (their names carry a hash), as the pages, one
    folder down, reach them; none when the site has none."""
    links = []
    for rel, stem, extra in (("icon", "favicon-32", ' type="image/png" sizes="32x32"'),
                             ("apple-touch-icon", "apple-touch-icon", "")):
        found = sorted(site.glob(f"{stem}.*.png"))
        if found:
            links.append(f'<link rel="{rel}"{extra} href="../{html.escape(found[0].name, quote=True)}">')
    return "\n".join(links)


def page(animal, color, base, app_address, card, icons=""):
    """The result's page around its card (a file name beside it). Without `base` it has no
    preview picture, no canonical address: those need absolute addresses."""
    name = page_name(animal["Id"], color["Id"])
    result = color["MColorName"] + animal["MAnimalName"]
    title = f"{APP_NAME}の結果：{result}"
    summary = f"わたしは「{result}」でした！ {first_sentence(color['Description'])}"
    e = lambda text: html.escape(text, quote=True)
    tags = [
        ("property", "og:type", "website"),
        ("property", "og:site_name", APP_NAME),
        ("property", "og:title", title),
        ("property", "og:description", summary),
    ]
    if base:
        address = base + f"{FOLDER}/{name}.html"
        picture = base + f"{FOLDER}/{card}"
        tags += [
            ("property", "og:url", address),
            ("property", "og:image", picture),
            ("property", "og:image:type", "image/jpeg"),
            ("property", "og:image:width", str(CARD[0])),
            ("property", "og:image:height", str(CARD[1])),
            ("property", "og:image:alt", f"{result}（{APP_NAME}）"),
        ]
    tags += [
        ("property", "og:locale", "ja_JP"),
        ("name", "twitter:card", "summary_large_image" if base else "summary"),
        ("name", "twitter:title", title),
        ("name", "twitter:description", summary),
    ]
    if base:
        tags.append(("name", "twitter:image", picture))
    tags.append(("name", "description", summary))
    meta = "\n".join(f'<meta {kind}="{e(key)}" content="{e(value)}">' for kind, key, value in tags)
    canonical = f'\n<link rel="canonical" href="{e(address)}">' if base else ""
    return f"""<!doctype html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<title>{e(title)}</title>
{meta}{canonical}
{icons}
<style>
  body {{ margin: 0; background: {CREAM}; color: {NAVY}; text-align: center; line-height: 1.7;
    font-family: "Noto Sans CJK JP", "Hiragino Sans", sans-serif;
    padding: max(16px, env(safe-area-inset-top)) max(16px, env(safe-area-inset-right))
      max(24px, env(safe-area-inset-bottom)) max(16px, env(safe-area-inset-left)); }}
  main {{ max-width: 640px; margin: 0 auto; }}
  img {{ width: 100%; height: auto; border-radius: 16px; }}
  h1 {{ font-size: 26px; margin: 20px 0 8px; }}
  p {{ font-size: 16px; text-align: left; margin: 8px 4px; }}
  a.start {{ display: inline-block; margin: 24px 0; padding: 16px 40px; border-radius: 32px;
    background: {BUTTON_CORAL}; color: #fff; font-weight: bold; font-size: 20px; text-decoration: none; }}
</style>
</head>
<body>
<main>
<img src="{e(card)}" width="{CARD[0]}" height="{CARD[1]}" alt="{e(result)}">
<h1>わたしは「{e(result)}」でした！</h1>
<p>{e(color['Description'])}</p>
<p>{e(animal['Description'])}</p>
<a class="start" href="{e(app_address)}">{e(BUTTON)}</a>
</main>
</body>
</html>
"""


def base_address(text):
    """The site's address as the pages write it: an http(s) folder address ending in '/'."""
    parts = urllib.parse.urlsplit(text)
    if parts.scheme not in ("https", "http") or not parts.netloc or parts.query or parts.fragment:
        raise SystemExit(f"result_pages: the site's address must be the http(s) address of its folder: {text}")
    return text if text.endswith("/") else text + "/"


def hashed(card):
    """Renames the card to carry a hash of its content; its new name."""
    data = card.read_bytes()
    if len(data) > CARD_BYTES:
        raise SystemExit(f"result_pages: {card.name} is {len(data)} bytes, more than {CARD_BYTES}")
    target = card.with_name("%s.%s%s" % (card.stem, hashlib.sha256(data).hexdigest()[:10], card.suffix))
    card.rename(target)
    return target.name


def results():
    return [(animal, color) for animal in rows("MAnimalResults") for color in rows("MColorResults")]


def draw(site, jobs):
    """Draws every result's card into `site`/results: {page name: the card's file name}."""
    if shutil.which("convert") is None:
        raise SystemExit("result_pages: ImageMagick's convert is needed (apt-get install imagemagick)")
    out = site / FOLDER
    out.mkdir(parents=True, exist_ok=True)
    cards = {page_name(animal["Id"], color["Id"]): (animal, color) for animal, color in results()}
    commands = [card_command(animal, color, out / f"{name}.jpg") for name, (animal, color) in cards.items()]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for run in pool.map(lambda c: subprocess.run(c, capture_output=True, text=True), commands):
            if run.returncode != 0:
                sys.stderr.write(run.stderr)
                raise SystemExit(f"result_pages: a card could not be drawn ({run.args[-1]})")
    return {name: hashed(out / f"{name}.jpg") for name in cards}


def drawn(site):
    """The cards already in `site`/results: {page name: the card's file name}."""
    return {card.name.split(".")[0]: card.name for card in (site / FOLDER).glob("*.jpg")}


def write_pages(site, base, cards):
    """Writes every result's page around its card into `site`/results: the pages written. `base`
    is the site's address, or None when it is not known."""
    base = base_address(base) if base else None
    pages = []
    icons = site_icons(site)
    for animal, color in results():
        name = page_name(animal["Id"], color["Id"])
        pages.append(site / FOLDER / f"{name}.html")
        pages[-1].write_text(page(animal, color, base, "../", cards[name], icons), encoding="utf-8")
    return pages
