#!/usr/bin/env python3
"""A static file server for the web version, on 127.0.0.1 only.

Files go out with their right types (application/wasm included) and are revalidated
on every load, so a rebuilt game is what the next reload gets. A client that accepts
gzip gets the compressed body, as a real host would send it. --alias NAME=FILE serves
another file under a name of the site (serve-web gives the repository's tuning
document as tuning.json, so an edit of data/tuning.json reaches the next page load).
"""
import argparse
import gzip
import http.server
import io
import os

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".json": "application/json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    aliases = {}

    def translate_path(self, path):
        name = path.split("?", 1)[0].split("#", 1)[0].lstrip("/")
        if name in self.aliases:
            return self.aliases[name]
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, fmt, *args):
        if os.environ.get("MA_WEB_SERVER_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--alias", action="append", default=[], metavar="NAME=FILE")
    args = parser.parse_args()
    for alias in args.alias:
        name, sep, file = alias.partition("=")
        if not sep or not name or "/" in name:
            parser.error(f"--alias wants NAME=FILE, not {alias!r}")
        Handler.aliases[name] = os.path.abspath(file)
    handler = lambda *a, **k: Handler(*a, directory=args.root, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"serving {args.root} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
