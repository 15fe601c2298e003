#!/usr/bin/env python3
"""The browser build as an app on a phone, in headless Chromium.

Serves the site with scripts/serve-web and checks what it sends (precompressed copies, types,
cache headers, nothing outside the site). Then a first start on a slow link (150 ms round
trip, 1.6 Mbit/s, throttled through DevTools) is timed to the first frame and printed, with
the loading screen seen counting bytes and no request failing (no favicon 404). Chromium
reads the manifest without errors, the first touch makes the page fullscreen, the service
worker takes control with this build cached, and with the server stopped a reload still
plays; a new build on the host is played from the start after the one that finds it.

Usage: web_app.py SITE_DIR [--screenshot FILE]
Exit status 0 on success, 1 on a failure (one line says what), 77 when there is no chromium.
"""

import argparse
import base64
import importlib.machinery
import json
import os
import shutil
import sys
import tempfile
import threading
import time
import types
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import play_by_touch as touch  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOAD_TIMEOUT = 90
STEP_TIMEOUT = 20
# The slow link of a phone: round trip in ms, bytes a second down and up.
LATENCY_MS, DOWN_BYTES, UP_BYTES = 150, 1.6e6 / 8, 0.75e6 / 8
FIRST_FRAME_AIM = 10.0  # seconds, for the printed line


def load_serve_web():
    path = os.path.join(ROOT, "scripts", "serve-web")
    # scripts/serve-web has no .py ending, so it is loaded by hand as a module.
    module = types.ModuleType("serve_web")
    module.__file__ = path
    importlib.machinery.SourceFileLoader("serve_web", path).exec_module(module)
    return module


class Server:
    def __init__(self, site, port=0):
        self.server = load_serve_web().make_server(site, port)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        if not self.thread.is_alive():
            return
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(10)


def fail(message):
    print(f"web app test: FAILED: {message}")
    return 1


def fetch(url, encodings=None):
    """(status, headers, body length) of one GET; an HTTP error is its status."""
    request = urllib.request.Request(url, headers={"Accept-Encoding": encodings or "identity"})
    try:
        with urllib.request.urlopen(request, timeout=STEP_TIMEOUT) as r:
            return r.status, r.headers, len(r.read())
    except urllib.error.HTTPError as e:
        return e.code, e.headers, 0


def check_host(base, site):
    """What serve-web sends: one line of trouble, or None."""
    version = page_version(site)
    best = "br" if os.path.exists(os.path.join(site, "index.wasm.br")) else "gzip"
    cases = [
        # path, Accept-Encoding, status, type, encoding, cache
        ("index.html", "gzip, br", 200, "text/html", best, "no-cache"),
        ("", "identity", 200, "text/html", None, "no-cache"),
        (f"index.wasm?v={version}", "gzip, deflate, br", 200, "application/wasm", best,
         "immutable"),
        (f"index.data?v={version}", "gzip", 200, "application/octet-stream", "gzip", "immutable"),
        (f"index.js?v={version}", "br;q=0, gzip", 200, "text/javascript", "gzip", "immutable"),
        ("sw.js", "identity", 200, "text/javascript", None, "no-cache"),
        ("manifest.webmanifest", "identity", 200, "application/manifest+json", None, "no-cache"),
        ("icons/icon-192.png", "gzip", 200, "image/png", None, "max-age=3600"),
        ("..%2f..%2fetc/passwd", "identity", 404, None, None, None),
        ("icons/", "identity", 404, None, None, None),
        ("no-such-file.js", "identity", 404, None, None, None),
    ]
    for path, encodings, status, kind, coding, cache in cases:
        got, headers, length = fetch(base + path, encodings)
        if got != status:
            return f"{path}: status {got}, not {status}"
        if status != 200:
            continue
        if not headers.get("Content-Type", "").startswith(kind):
            return f"{path}: type {headers.get('Content-Type')}, not {kind}"
        if headers.get("Content-Encoding") != coding:
            return f"{path} ({encodings}): encoding {headers.get('Content-Encoding')}, not {coding}"
        if cache not in headers.get("Cache-Control", ""):
            return f"{path}: Cache-Control {headers.get('Cache-Control')}, not {cache}"
        if int(headers.get("Content-Length", -1)) != length:
            return f"{path}: Content-Length {headers.get('Content-Length')} for {length} bytes"
    return None


def first_start(page, game, url):
    """Seconds from the address to the first frame on the slow link; checks the loading."""
    page.call("Network.enable")  # a new profile: nothing is in the browser's cache yet
    page.call("Network.emulateNetworkConditions", offline=False, latency=LATENCY_MS,
              downloadThroughput=DOWN_BYTES, uploadThroughput=UP_BYTES)
    start = time.monotonic()
    page.call("Page.navigate", url=url)
    counted = set()

    def first_frame():
        counted.add(page.evaluate("(() => { const l = document.getElementById('loading');"
                                  " return l ? Number(l.dataset.loaded || 0) : -1; })()"))
        return game.state().get("frame", 0) >= 1

    page.wait_for("the first frame on the slow link", first_frame, LOAD_TIMEOUT)
    seconds = time.monotonic() - start
    page.call("Network.emulateNetworkConditions", offline=False, latency=0,
              downloadThroughput=-1, uploadThroughput=-1)
    return seconds, sorted(n for n in counted if n > 0)


def run(page, base, site, screenshot_file):
    game = touch.Game(page)
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=touch.WIDTH, height=touch.HEIGHT,
              deviceScaleFactor=touch.PIXEL_RATIO, mobile=True,
              screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Emulation.setFocusEmulationEnabled", enabled=True)
    page.call("Page.bringToFront")
    url = base + "index.html?scene=Level01"

    seconds, counted = first_start(page, game, url)
    total = os.path.getsize(os.path.join(site, "index.wasm")) + os.path.getsize(
        os.path.join(site, "index.data"))
    codings = {u.split("?")[0].rsplit("/", 1)[-1]: c for u, _, c in page.responses}
    print(f"web app test: first start on a {LATENCY_MS} ms, {DOWN_BYTES * 8 / 1e6:.1f} Mbit/s "
          f"link: {seconds:.1f} s to the first frame (aim: under {FIRST_FRAME_AIM:.0f} s; "
          f"index.wasm sent as {codings.get('index.wasm') or 'is'})")
    if not any(0 < n < total for n in counted):
        return fail(f"the loading screen never showed a part of the {total} bytes: {counted}")
    failed = [(u, s) for u, s, _ in page.responses if s >= 400]
    if failed:
        return fail(f"requests failed at the start: {failed}")

    manifest = page.call("Page.getAppManifest")
    if manifest.get("errors"):
        return fail(f"the manifest has errors: {manifest['errors']}")
    if not manifest.get("url", "").endswith("manifest.webmanifest") or not manifest.get("data"):
        return fail(f"Chromium found no manifest: {manifest}")
    data = json.loads(manifest["data"])
    if data.get("display") != "fullscreen" or data.get("orientation") != "landscape":
        return fail(f"the manifest asks for {data.get('display')} / {data.get('orientation')}")
    purposes = {(i["sizes"], i.get("purpose", "any")) for i in data.get("icons", [])}
    for wanted in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
        if wanted not in purposes:
            return fail(f"the manifest has no {wanted} icon: {purposes}")

    # The first touch (here on the empty sky) asks for the whole screen.
    page.touch("touchStart", [(1, touch.WIDTH / 2, 8)])
    page.touch("touchEnd", [])
    page.wait_for("fullscreen after the first touch", lambda: page.evaluate(
        "document.fullscreenElement === document.documentElement"), STEP_TIMEOUT)

    # The worker installs once the game runs and takes this page over with the build cached.
    page.wait_for("the service worker to control the page", lambda: page.evaluate(
        "navigator.serviceWorker.ready.then(r => r.active && r.active.state === 'activated' &&"
        " navigator.serviceWorker.controller !== null)"), LOAD_TIMEOUT)
    caches = page.evaluate("caches.keys()")
    version = page.evaluate("twSite.version")
    if caches != [f"tenthwave-{version}"]:
        return fail(f"the offline copy is {caches}, not tenthwave-{version}")
    print(f"web app test: manifest read, service worker ready with cache {caches[0]}")
    return 0


def offline_reload(page, server, screenshot_file):
    game = touch.Game(page)
    server.close()
    page.evaluate("window.twOldPage = true")
    page.call("Page.reload", ignoreCache=False)
    page.wait_for("Level01 offline", lambda: page.evaluate("typeof twOldPage === 'undefined'")
                  and game.state().get("scene") == "Level01" and game.frame() > 30,
                  LOAD_TIMEOUT)
    shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
    if screenshot_file:
        with open(screenshot_file, "wb") as out:
            out.write(shot)
    colours = touch.png_colours(shot)
    if colours < 8:
        return fail(f"offline, the screenshot is blank ({colours} colours)")
    print(f"web app test: with the server stopped a reload plays ({game.frame()} frames)")
    return 0


def another_build(site, folder):
    """A copy of the site as a new build would be: the same files under another version."""
    old = page_version(site)
    new = "%016x" % (int(old, 16) ^ 0xFFFF)
    shutil.copytree(site, folder)
    for name in ("index.html", "sw.js"):
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            text = f.read().replace(old, new)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        for ending in (".gz", ".br"):
            if os.path.exists(path + ending):
                os.remove(path + ending)
    return old, new


def page_version(site):
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        return json.loads(f.read().split("var twSite = ", 1)[1].split(";\n", 1)[0])["version"]


def new_build_on_next_start(page, port, site):
    """A new build on the host: the start that finds it still plays the cached one (no wait
    for the network), the worker takes the new one meanwhile, and the next start plays it."""
    game = touch.Game(page)
    with tempfile.TemporaryDirectory(prefix="tw-site-") as scratch:
        old, new = another_build(site, os.path.join(scratch, "site"))
        server = Server(os.path.join(scratch, "site"), port)
        try:
            versions = []
            for _ in range(2):
                page.evaluate("window.twOldPage = true")
                page.call("Page.reload", ignoreCache=False)
                page.wait_for("the game after a reload", lambda: page.evaluate(
                    "typeof twOldPage === 'undefined'") and game.frame() > 10, LOAD_TIMEOUT)
                versions.append(page.evaluate("twSite.version"))
                page.wait_for("the new build's cache", lambda: page.evaluate(
                    "caches.keys()") == [f"tenthwave-{new}"], LOAD_TIMEOUT)
        finally:
            server.close()
    if versions != [old, new]:
        return fail(f"the starts after a new build played {versions}, not {[old, new]}")
    print(f"web app test: a new build ({new}) is taken at the start after the one that finds it")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--screenshot")
    options = parser.parse_args()
    chromium = devtools.find_chromium()
    if not chromium:
        print("web app test: skipped (no chromium on PATH; scripts/bootstrap installs it)")
        return 77
    site = os.path.realpath(options.site)
    for name in ("index.html", "sw.js", "manifest.webmanifest"):
        if not os.path.isfile(os.path.join(site, name)):
            return fail(f"no {site}/{name} (scripts/build-web makes it)")
    server = Server(site)
    browser = page = None
    status = 1
    try:
        trouble = check_host(server.base, site)
        if trouble:
            return fail(f"scripts/serve-web: {trouble}")
        print("web app test: scripts/serve-web sends compressed copies with types and caching")
        browser = devtools.Browser(chromium, touch.WIDTH, touch.HEIGHT)
        page = browser.first_page()
        status = run(page, server.base, site, options.screenshot)
        if status == 0:
            status = offline_reload(page, server, options.screenshot)
        if status == 0:
            status = new_build_on_next_start(page, server.server.server_address[1], site)
    except devtools.DevToolsError as e:
        status = fail(str(e))
    finally:
        if page and status != 0:
            devtools.print_console_tail(page, "web app test")
        if browser:
            browser.close()
        server.close()
    if status == 0:
        print("web app test: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
