#!/usr/bin/python3
"""Serves a folder written by tools/web/build_site.py the way a real static host does, on
loopback only: the precompressed .br or .gz beside a file when the browser accepts it, the
right content types, and caching by name (a year for content-hashed files, revalidation for
the page, the service worker and the manifest).

    tools/web/serve.py --dir build-web/site [--port 8080]
"""

import argparse
import functools
import http.server
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z0-9]+$")
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".pack": "application/octet-stream", ".png": "image/png", ".json": "application/json",
         ".webmanifest": "application/manifest+json"}


def accepted(header):
    """The codings the browser takes, without those it refuses with q=0."""
    codings = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        codings.add(name.strip().lower())
    return codings


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def send_file(self, head):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        name = path.lstrip("/")
        # Only plain names inside the folder: nothing climbs out, nothing hidden is served.
        if not name or ".." in name.split("/") or any(part.startswith(".") for part in name.split("/")):
            return self.send_error(404)
        file = os.path.join(self.directory, *name.split("/"))
        if not os.path.isfile(file) or name.endswith((".br", ".gz")) or name == "_headers":
            return self.send_error(404)
        coding, body = None, file
        codings = accepted(self.headers.get("Accept-Encoding", ""))
        for candidate, suffix in (("br", ".br"), ("gzip", ".gz")):
            if candidate in codings and os.path.isfile(file + suffix):
                coding, body = candidate, file + suffix
                break
        size = os.path.getsize(body)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if coding:
            self.send_header("Content-Encoding", coding)
        if HASHED.search(name):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if not head:
            with open(body, "rb") as stream:
                self.copyfile(stream, self.wfile)

    def do_GET(self):
        self.send_file(head=False)

    def do_HEAD(self):
        self.send_file(head=True)

    def log_message(self, format, *args):
        if os.environ.get("MIVORA_WEB_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=os.path.abspath(args.dir))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("serving %s on http://127.0.0.1:%d/" % (args.dir, server.server_address[1]), file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
