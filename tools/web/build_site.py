#!/usr/bin/python3
"""Writes the browser app as a static site that any static host or CDN serves as it is.

    tools/web/build_site.py --build build-web --out build-web/site [--settings FILE] [--base URL]
                            [--review-url URL]
    tools/web/build_site.py --site build-web/site [--settings FILE] [--base URL] [--review-url URL]
                            (new settings, address or review page for a built site)

Every file but the page, the service worker and the manifest carries a hash of its content in
its name, so a host may keep it for a year and a new version can never mix with an old one.
The program ships in two parts, what its start runs and the rest (tools/web/split_program.py).
The packed resources (the build's package/ folder) are split into packs: the boot pack (the
master data the start checks) is loaded before the app starts, the title's pack right after the
program (the program opens its window and stores meanwhile), the others while the title is
already up, each only waited for by the scenes that show it. Beside every file lie its brotli (.br) and gzip (.gz) forms for
hosts that serve precompressed files. The page carries the list of files and their sizes, so
its progress bar can follow the bytes as they arrive.

Every file of the site can be downloaded by anyone. The page's settings file (mivora-settings.json)
therefore holds addresses and ids only: a settings file that names a secret is refused. The
site's security headers (_headers, which tools/web/serve.py applies as well) allow the page to
run its own scripts only (the inline ones by their hashes) and to connect to its own origin and
to the database and analytics relay its settings name, nothing else.
"""

import argparse
import base64
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import urllib.parse

import result_pages
import split_program

ROOT = pathlib.Path(__file__).resolve().parents[2]
WEB = ROOT / "src" / "platform" / "web"
HASH_LENGTH = 10
HASHED = re.compile(r"\.[0-9a-f]{%d}\.[a-z0-9]+$" % HASH_LENGTH)

# The packs in the order they are downloaded; "when" says when the page asks for each: before
# the program starts (boot), beside it (start) or once the title is up (late). A file goes into
# the first pack whose folders or files name it; everything else is the title's.
# What the program reads before its first scene; it starts once this pack is in.
BOOT_PACK = {"name": "boot", "when": "boot", "scenes": [], "folders": ["MasterData/"], "files": []}
# The common scene's and the title's resources, with the title's fonts: the program opens its
# window and stores while they arrive, and the first scenes wait for them.
TITLE_PACK = {"name": "title", "when": "start", "scenes": ["Common", "Title"]}
# The frames only the questions draw, and the pressed states no screen asks for: the title
# does without them.
QUESTION_FRAMES = ["Images/Common/answer_frame.png", "Images/Common/answer_frame_pressed.png",
                   "Images/Common/question_frame.png", "Images/Common/button_pressed.png",
                   "Images/Common/button_sub_pressed.png"]
# The first question comes minutes before the first result. Home music joins the questions'
# pack: a browser plays no sound before the first touch anyway, and the title asks for it again
# when it is next shown. The result screen's own effects come with its pack: the effects player
# asks for a clip again when it first plays one that was not there yet.
# The whole fonts come with the questions too: the title draws with small subsets of them
# that hold only the characters of the app's own screens (Fonts/Title).
LATE_PACKS = [
    {"name": "question", "when": "late", "scenes": ["Question"],
     "folders": ["Images/Question/"], "files": ["Sounds/bgm_question.ogg", "Sounds/bgm_home.ogg",
                                                "Fonts/NotoSansCJK-Regular.ttc", "Fonts/NotoSansCJK-Bold.ttc",
                                                *QUESTION_FRAMES]},
    {"name": "result", "when": "late", "scenes": ["Result", "Advertisement"],
     "folders": ["Images/03_Result/", "Images/Result/"],
     "files": ["Sounds/bgm_result.ogg", "Images/Ads/house_interstitial.png", "Sounds/se_gasagasa.ogg",
               "Sounds/se_whale.ogg", "Sounds/se_medal.ogg"]},
]
PICTURES = (".png", ".webp")
ICONS = ["favicon-32.png", "icon-192.png", "icon-512.png", "maskable-192.png", "maskable-512.png",
         "apple-touch-icon.png"]
# Written into the page at its markers.
SITE_MARKER = "/*MIVORA_SITE*/null"
SCRIPT_TAG = '<script async type="text/javascript" src="mivora.js"></script>'
# The loader is written into the page: one request fewer before the first byte of the program.
# So are the picture decoders, which then start with the page and take each picture as its
# bytes arrive, whether or not the program's script is in yet.
INLINE_SCRIPTS = {'<script src="pictures.js"></script>': "pictures.js",
                  '<script src="mivora-loader.js"></script>': "mivora-loader.js"}
# The browser asks for what the start needs as soon as the page's first bytes are in, before the
# page is parsed and its scripts run (which take a while on a slow phone).
PRELOAD_MARKER = "<!--MIVORA_PRELOAD-->"

SETTINGS_FILE = "mivora-settings.json"
# What the page reads from its settings file (src/platform/web/settings.js).
PAGE_SETTINGS = ("databaseUrl", "analyticsRelayUrl", "analyticsAppId", "adsFill", "shareUrl", "reviewUrl")
# What a public file must never hold: the page sends results without a token (the database's
# rules allow it) and analytics through the deployer's relay, which keeps the secret.
SECRETS = ("databaseAuth", "analyticsSecret")
# The settings that name where the page connects to: its security policy lets those origins through.
CONNECTED = ("databaseUrl", "analyticsRelayUrl")
LOOPBACK = re.compile(r"^(localhost|\[::1\]|127\.\d+\.\d+\.\d+)$")
# The browser features the app never uses, turned off for the page and anything it could embed
# (only names every current browser knows: an unknown one is an error on the console).
UNUSED_FEATURES = ("accelerometer", "camera", "display-capture", "geolocation", "gyroscope", "hid",
                   "magnetometer", "microphone", "midi", "payment", "serial", "usb", "xr-spatial-tracking")
INLINE = {"script": re.compile(r"<script(?![^>]*\ssrc=)[^>]*>(.*?)</script>", re.S),
          "style": re.compile(r"<style[^>]*>(.*?)</style>", re.S)}


def digest(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def hashed_name(name, data):
    stem, dot, suffix = name.rpartition(".")
    return "%s.%s.%s" % (stem, digest(data), suffix)


def resource(path):
    """The path without its extension: a picture is listed by name, packed as PNG or WebP."""
    return path.rsplit(".", 1)[0]


def pack_of(path):
    for pack in [BOOT_PACK] + LATE_PACKS:
        if resource(path) in map(resource, pack["files"]) or any(path.startswith(folder) for folder in pack["folders"]):
            return pack["name"]
    return TITLE_PACK["name"]


def download_order(file):
    """Pictures first, the largest first: each is decoded as soon as its bytes are in, while the
    fonts and sounds after them, which need no decoding, still arrive."""
    picture = file.suffix in PICTURES
    return (not picture, -file.stat().st_size if picture else 0, file.as_posix())


def make_packs(package):
    """The resource files in packs, in the order they are downloaded:
    [{name, scenes, data, files: [[path, offset, size]]}]."""
    packs = [{"name": p["name"], "when": p["when"], "scenes": p["scenes"], "chunks": [], "files": []}
             for p in [BOOT_PACK, TITLE_PACK] + LATE_PACKS]
    by_name = {p["name"]: p for p in packs}
    for file in sorted((f for f in package.rglob("*") if f.is_file()), key=download_order):
        path = file.relative_to(package).as_posix()
        pack = by_name[pack_of(path)]
        data = file.read_bytes()
        offset = sum(len(c) for c in pack["chunks"])
        pack["files"].append([path, offset, len(data)])
        pack["chunks"].append(data)
    for pack in packs:
        pack["data"] = b"".join(pack.pop("chunks"))
    return [p for p in packs if p["files"]]


def write_hashed(out, name, data):
    target = hashed_name(name, data)
    (out / target).write_bytes(data)
    return target


def served(site):
    """The site's files as a host serves them, in a fixed order: neither their compressed forms
    nor the host's _headers."""
    return sorted(f for f in site.rglob("*") if f.is_file() and f.suffix not in (".br", ".gz")
                  and f.name != "_headers")


def compress(files):
    """The .br and .gz beside each file; not beside a JPEG, which would not get smaller."""
    for file in files:
        if file.suffix == ".jpg":
            continue
        data = file.read_bytes()
        file.with_name(file.name + ".gz").write_bytes(gzip.compress(data, 9, mtime=0))
        subprocess.run(["brotli", "--force", "--quality=11", "--output=" + str(file) + ".br", str(file)], check=True)


def origin(key, url):
    """The origin of a settings address, which must be https (or http to this machine), as the
    program itself requires."""
    parts = urllib.parse.urlsplit(url)
    authority = parts.netloc.lower()
    host = authority.partition("]")[0] + "]" if authority.startswith("[") else authority.partition(":")[0]
    plain = not any(ord(c) <= 0x20 or c in "#\\\x7f" for c in url) and "@" not in authority
    allowed = parts.scheme == "https" or (parts.scheme == "http" and LOOPBACK.match(host))
    if not plain or not host or not allowed:
        raise SystemExit("build_site: %s must be an https address (http only to this machine): %s" % (key, url))
    return "%s://%s" % (parts.scheme, authority)


def page_settings(given, source="the settings"):
    """The deployer's settings as the page's settings file holds them: addresses and ids only."""
    if not isinstance(given, dict):
        raise SystemExit("build_site: %s must be a JSON object" % source)
    named = [key for key in SECRETS if key in given]
    if named:
        raise SystemExit("build_site: %s names %s: every file of the site is public, so the page takes no "
                         "secret. The database's rules (packaging/cloud/database.rules.json) let visitors add "
                         "results without a token; analytics goes through analyticsRelayUrl." %
                         (source, " and ".join(named)))
    settings = {}
    for key, value in given.items():
        if key not in PAGE_SETTINGS:
            print("build_site: %s in %s is not read by the page; it is left out" % (key, source))
        elif not isinstance(value, str):
            raise SystemExit("build_site: %s in %s must be a string" % (key, source))
        else:
            settings[key] = value
    for key in CONNECTED:
        if settings.get(key):
            origin(key, settings[key])
    return settings


def with_links(settings, given, base, review_url):
    """`settings` with the shared link pointing at the result pages where the site's address is
    known (unless the deployer's own settings name a link), and the review page where one is named."""
    settings = dict(settings)
    if base and "shareUrl" not in given:
        settings["shareUrl"] = result_pages.base_address(base) + result_pages.FOLDER + "/{animal}-{color}.html"
    if review_url is not None:
        settings["reviewUrl"] = review_url
    return settings


def inline_hashes(site, kind):
    """The hash sources of every inline script or style of the site's pages, as the policy lists them."""
    found = set()
    for page_file in sorted(site.rglob("*.html")):
        for text in INLINE[kind].findall(page_file.read_text(encoding="utf-8")):
            found.add("'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode())
    return sorted(found)


def security_policy(site, settings):
    connect = ["'self'"] + sorted({origin(key, settings[key]) for key in CONNECTED if settings.get(key)})
    directives = [
        ("default-src", ["'self'"]),
        ("script-src", ["'self'", "'wasm-unsafe-eval'"] + inline_hashes(site, "script")),
        ("style-src", ["'self'"] + inline_hashes(site, "style")),
        ("img-src", ["'self'", "data:", "blob:"]),
        ("connect-src", connect),
        ("worker-src", ["'self'", "blob:"]),
        ("object-src", ["'none'"]),
        ("base-uri", ["'none'"]),
        ("frame-ancestors", ["'none'"]),
    ]
    return "; ".join(name + " " + " ".join(sources) for name, sources in directives)


def manifest(icons):
    def icon(name, size, purpose):
        return {"src": icons[name], "sizes": "%dx%d" % (size, size), "type": "image/png", "purpose": purpose}

    return {
        "id": "./",
        "name": "ルネフィ",
        "short_name": "ルネフィ",
        "description": "どうぶつ性格診断",
        "lang": "ja",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": "#fff8ee",
        "background_color": "#fff8ee",
        "icons": [icon("icon-192.png", 192, "any"), icon("icon-512.png", 512, "any"),
                  icon("maskable-192.png", 192, "maskable"), icon("maskable-512.png", 512, "maskable")],
    }


def preloads(site):
    """The program, its script and the boot pack, asked for by the page's first bytes. The loader's
    own requests for them (fetch, a script element) then take these answers instead of asking
    again: `crossorigin` gives the preload the same mode and credentials as a plain fetch."""
    links = ['<link rel="preload" href="%s" as="script">' % site["script"],
             '<link rel="preload" href="%s" as="fetch" type="application/wasm" crossorigin>' % site["wasm"]]
    links += ['<link rel="preload" href="%s" as="fetch" crossorigin>' % pack["url"]
              for pack in site["packs"] if pack["when"] == "boot"]
    return "\n".join(links)


def page(build, site, icons):
    html = (build / "mivora.html").read_text(encoding="utf-8")
    for marker in (SITE_MARKER, SCRIPT_TAG, PRELOAD_MARKER, *INLINE_SCRIPTS):
        if marker not in html:
            raise SystemExit("build_site: the page lacks %r" % marker)
    html = html.replace(SCRIPT_TAG, "").replace(SITE_MARKER, json.dumps(site, ensure_ascii=False,
                                                                      separators=(",", ":")))
    for tag, script in INLINE_SCRIPTS.items():
        html = html.replace(tag, "<script>\n" + (WEB / script).read_text(encoding="utf-8") + "</script>")
    html = html.replace(PRELOAD_MARKER, preloads(site))
    html = html.replace("favicon-32.png", icons["favicon-32.png"])
    return html.replace("apple-touch-icon.png", icons["apple-touch-icon.png"])


def headers(site, settings):
    """The security headers for every file and the caching rules, in the form several static
    hosts read: one caching rule per file (a year for hashed names, revalidation for the rest), so
    no host's wildcard syntax is needed beyond "/*". tools/web/serve.py applies the same."""
    security = ["Content-Security-Policy: " + security_policy(site, settings),
                "Referrer-Policy: strict-origin-when-cross-origin",
                "Permissions-Policy: " + ", ".join(feature + "=()" for feature in UNUSED_FEATURES),
                "X-Content-Type-Options: nosniff"]
    rules = ["/*\n" + "".join("  %s\n" % line for line in security)]
    names = [""] + [f.relative_to(site).as_posix() for f in served(site)]
    for name in names:
        cache = "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache"
        rules.append("/%s\n  Cache-Control: %s\n" % (name, cache))
    return "".join(rules)


def configure(site, settings):
    """Writes the page's settings file and the headers that follow from it and from the pages."""
    (site / SETTINGS_FILE).write_text(json.dumps(settings, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    (site / "_headers").write_text(headers(site, settings), encoding="utf-8")


def write_site(build, out, program, rest=None, deployment=None):
    """Writes the site into `out` around `program` (the whole program, or the part the start
    runs) and `rest` (the part fetched while the title is up, or None). `deployment` (the page's
    settings, the site's address or None, the jobs for the result cards) makes it the site that
    ships: with its result pages, and every file compressed."""
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    script = write_hashed(out, "mivora.js", (build / "mivora.js").read_bytes())
    wasm = write_hashed(out, "mivora.wasm", program)
    packs = []
    for pack in make_packs(build / "package"):
        url = write_hashed(out, pack["name"] + ".pack", pack["data"])
        packs.append({"name": pack["name"], "when": pack["when"], "url": url, "bytes": len(pack["data"]),
                      "scenes": pack["scenes"], "files": pack["files"]})
    icons = {name: write_hashed(out, name, (WEB / "icons" / name).read_bytes()) for name in ICONS}
    (out / "manifest.webmanifest").write_text(json.dumps(manifest(icons), ensure_ascii=False, indent=1),
                                              encoding="utf-8")

    versioned = [script, wasm] + [p["url"] for p in packs] + list(icons.values())
    site = {"script": script, "scriptBytes": (out / script).stat().st_size,
            "wasm": wasm, "wasmBytes": len(program), "packs": packs}
    if rest is not None:
        site["rest"] = write_hashed(out, "mivora.rest.wasm", rest)
        versioned.append(site["rest"])
    version = digest("\n".join(versioned).encode())
    site = {"version": version, **site}
    (out / "index.html").write_text(page(build, site, icons), encoding="utf-8")
    worker = (WEB / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace('"__VERSION__"', json.dumps(version))
    worker = worker.replace("[/*PRECACHE*/]", json.dumps(["./", "manifest.webmanifest"] + versioned))
    (out / "sw.js").write_text(worker, encoding="utf-8")
    if deployment is None:
        configure(out, {})
        return
    result_pages.write_pages(out, deployment["base"], result_pages.draw(out, deployment["jobs"]))
    configure(out, deployment["settings"])
    compress(served(out))


def read_settings(path):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise SystemExit("build_site: %s cannot be read: %s" % (path, error))


def reconfigure(site, path, base, review_url):
    """New settings, a new address or review page for a built site. New settings replace the
    old ones but for the shared link and the review page, which stay unless the file names them."""
    settings = read_settings(site / SETTINGS_FILE)
    given = {}
    if path:
        given = page_settings(read_settings(path), str(path))
        settings = {**{key: settings[key] for key in ("shareUrl", "reviewUrl") if key in settings}, **given}
    settings = with_links(settings, given, base, review_url)
    changed = [site / SETTINGS_FILE]
    if base:
        changed += result_pages.write_pages(site, base, result_pages.drawn(site))
    configure(site, settings)
    compress(changed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=pathlib.Path, help="the emscripten build folder")
    parser.add_argument("--out", type=pathlib.Path, help="where the site goes")
    parser.add_argument("--site", type=pathlib.Path,
                        help="a built site that takes new --settings, --base or --review-url")
    parser.add_argument("--settings", type=pathlib.Path,
                        help="the page's settings as JSON: " + ", ".join(PAGE_SETTINGS))
    parser.add_argument("--base", help="the address the site is served from (preview cards need it)")
    parser.add_argument("--review-url", help="the store page the review prompt opens (default: none)")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("MIVORA_JOBS", "4")))
    args = parser.parse_args()
    if args.site:
        return reconfigure(args.site, args.settings, args.base, args.review_url)
    if not args.build or not args.out:
        parser.error("--build and --out are needed")
    build, out = args.build, args.out
    given = page_settings(read_settings(args.settings), str(args.settings)) if args.settings else {}
    settings = with_links(given, given, args.base, args.review_url)
    program, rest = split_program.program(
        build, lambda folder, whole, second: write_site(build, folder, whole, second))
    write_site(build, out, program, rest, {"settings": settings, "base": args.base, "jobs": args.jobs})
    if not args.base:
        print("without MIVORA_WEB_BASE_URL a shared result links to its page beside wherever the site is "
              "served, but that page shows no preview card: preview readers need the site's address")

    print("%-34s %10s %10s %10s" % ("file", "bytes", "gzip", "brotli"))
    for file in sorted(f for f in out.iterdir() if f.is_file() and f.suffix not in (".br", ".gz")):
        size = lambda suffix: (out / (file.name + suffix)).stat().st_size if (out / (file.name + suffix)).exists() else 0
        print("%-34s %10d %10d %10d" % (file.name, file.stat().st_size, size(".gz"), size(".br")))


if __name__ == "__main__":
    main()
