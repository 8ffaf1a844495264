#!/usr/bin/python3
"""Serves a folder written by tools/web/build_site.py the way a real static host does, on
loopback only: the precompressed .br or .gz beside a file when the browser accepts it, the
right content types, and the headers of the site's _headers file (the security policy for every
file, caching by name: a year for content-hashed files, revalidation for the rest). It names no
server software in its answers.

    tools/web/serve.py --dir build-web/site [--port 8080]
"""

import argparse
import functools
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".pack": "application/octet-stream", ".png": "image/png", ".jpg": "image/jpeg",
         ".json": "application/json", ".webmanifest": "application/manifest+json"}


def read_rules(folder):
    """_headers as {path: [(name, value)]}: a line that starts a rule names its path ("/*" for
    every file), the indented lines under it are its headers."""
    rules, current = {}, None
    try:
        lines = open(os.path.join(folder, "_headers"), encoding="utf-8").read().splitlines()
    except FileNotFoundError:
        return rules
    for line in lines:
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if not line[0].isspace():
            current = rules.setdefault(line.strip(), [])
        elif current is not None:
            name, _, value = line.strip().partition(":")
            current.append((name.strip(), value.strip()))
    return rules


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

    def __init__(self, *args, rules, **kwargs):
        self.rules = rules
        super().__init__(*args, **kwargs)

    def send_response(self, code, message=None):
        # As the base class does, without the Server line that names this software and its version.
        self.log_request(code)
        self.send_response_only(code, message)
        self.send_header("Date", self.date_time_string())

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
        if coding:
            self.send_header("Content-Encoding", coding)
        own = self.rules.get(path, [])
        for header, value in self.rules.get("/*", []) + own:
            self.send_header(header, value)
        if not any(header.lower() == "cache-control" for header, _ in own):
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
    folder = os.path.abspath(args.dir)
    # Read once, as a host reads its configuration when the site is deployed.
    handler = functools.partial(SiteHandler, directory=folder, rules=read_rules(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("serving %s on http://127.0.0.1:%d/" % (args.dir, server.server_address[1]), file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
