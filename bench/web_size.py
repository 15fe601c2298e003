#!/usr/bin/env python3
"""The download of the browser build's first start, beside its aim.

    bench/web_size.py [SITE_DIR]      (default build-web/site, made by scripts/build-web)

Lists the files a first start fetches (the page, its code, its data, the manifest and the
icons it shows) raw and as their precompressed copies (.gz, .br) that scripts/web-site writes
beside them, and the whole as a host serving the best copy sends it. scripts/build-web prints
it after each build. Exit status 1 when the compressed whole is over the aim.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The first start: the page, then its script, code and data, then what the page shows of the
# app (the loading screen's icon, the favicon, the manifest).
FIRST_LOAD = ("index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
              "icons/icon-32.png", "icons/icon-192.png")
AIM_BYTES = 1.2e6  # compressed, on the wire


def sizes(site, name):
    """(raw, gzip, brotli) bytes of one file; a missing copy counts as the raw size."""
    path = os.path.join(site, name)
    raw = os.path.getsize(path)
    copies = []
    for ending in (".gz", ".br"):
        copies.append(os.path.getsize(path + ending) if os.path.exists(path + ending) else raw)
    return raw, copies[0], copies[1]


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "site")
    missing = [n for n in FIRST_LOAD if not os.path.exists(os.path.join(site, n))]
    if missing:
        print(f"web size: no {', '.join(missing)} in {site} (scripts/build-web makes them)")
        return 2
    total = [0, 0, 0]
    print(f"{'file':24} {'raw':>12} {'gzip':>12} {'brotli':>12}")
    for name in FIRST_LOAD:
        row = sizes(site, name)
        total = [t + r for t, r in zip(total, row)]
        print(f"{name:24} {row[0]:12,} {row[1]:12,} {row[2]:12,}")
    print(f"{'first start':24} {total[0]:12,} {total[1]:12,} {total[2]:12,}")

    def verdict(size):
        return "within" if size <= AIM_BYTES else f"{(size - AIM_BYTES) / 1e6:.2f} MB over"

    print(f"web size: first start {total[0] / 1e6:.2f} MB raw, {total[1] / 1e6:.2f} MB gzip "
          f"({verdict(total[1])}), {total[2] / 1e6:.2f} MB brotli ({verdict(total[2])}); "
          f"aim: at most {AIM_BYTES / 1e6:.1f} MB compressed, as a host sends the best copy")
    return 0 if min(total[1], total[2]) <= AIM_BYTES else 1

if __name__ == "__main__":
    sys.exit(main())
