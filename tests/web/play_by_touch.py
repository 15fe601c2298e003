#!/usr/bin/env python3
"""The browser build played by touch in a phone-sized headless Chromium.

Serves build-web/site on 127.0.0.1, opens Level01 in a landscape phone viewport with touch
emulation, and by touch alone: closes the tutorial, holds the move stick right with one finger
while a second finger holds the fire button, and checks through the page's state query that
the hero moved right and shots flew. Then a screenshot must show a picture (not one colour),
and after a reload the settings written on the first start must still be there. Then it plays
once more on a 20:9 phone, its fingers where a 16:9 picture would have left black bars: the
game fills the whole screen, and its stick and fire button stand there. Last, the settings
panel of the pause menu turns the controls left-handed (the stick on the right, the fire
button on the left), and the hero must move and shoot the same way again.

Usage: play_by_touch.py SITE_DIR [--screenshot FILE]
Exit status 0 on success, 1 on a failure (one line says what), 77 when there is no chromium.
"""

import argparse
import base64
import functools
import http.server
import json
import os
import sys
import threading
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

# A common phone held sideways, in CSS pixels, at a phone's pixel ratio.
WIDTH, HEIGHT, PIXEL_RATIO = 844, 390, 2
# A tall 20:9 phone held sideways.
WIDE_WIDTH, WIDE_HEIGHT, WIDE_PIXEL_RATIO = 915, 412, 2.6
# Seconds any one wait may take; a healthy run needs a fraction of each.
LOAD_TIMEOUT = 60
STEP_TIMEOUT = 20
# Frames the two fingers hold on (the game runs at the display's rate).
HOLD_FRAMES = 90
# Frames after which a first start shows its tutorial for sure (it waits two seconds).
TUTORIAL_CHECK_FRAMES = 240

WIDGETS = ["TutorialCloseButton", "MoveJoystick", "ShootButton", "PauseButton", "SettingsButton",
           "HandLeft", "SettingsCloseButton", "ResumeButton"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Site:
    """A static server of the site folder on 127.0.0.1 and a free port, in a thread."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(10)


def png_colours(data, limit=64):
    """How many different colours a PNG screenshot holds (counted up to `limit`)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, chunks, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour_type = header[8], header[9]
    if depth != 8 or colour_type not in (2, 6):
        raise ValueError(f"unexpected PNG format {depth}/{colour_type}")
    bpp = 3 if colour_type == 2 else 4
    raw = zlib.decompress(chunks)
    stride = width * bpp
    previous = bytearray(stride)
    colours = set()
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xFF
        previous = line
        if y % 8 == 0:
            for x in range(0, width, 8):
                colours.add(bytes(line[x * bpp:x * bpp + 3]))
                if len(colours) >= limit:
                    return len(colours)
    return len(colours)


def fit_view(width, height):
    """The game's view in a page of this size, as engine/render/view_mapping's FitView puts
    it: the whole page from 4:3 to 21:9, bars beyond. (left, top, width, height) in CSS px."""
    w, h = width, height
    if w > h * 21 / 9:
        w = h * 21 / 9
    elif h > w * 3 / 4:
        h = w * 3 / 4
    return (width - w) / 2, (height - h) / 2, w, h


class Game:
    """The page of the game, read through window.twState (engine/platform/web/page_state)."""

    def __init__(self, page, width=WIDTH, height=HEIGHT):
        self.page = page
        self.width, self.height = width, height

    def state(self):
        # Until the page's script has run there is no state to read.
        return self.page.evaluate(f"typeof twState === 'function' ? "
                                  f"twState('Player', {json.dumps(WIDGETS)}) : {{}}")

    def frame(self):
        return self.state().get("frame", 0)

    def css_point(self, widget, dx=0.0):
        """CSS pixels of a widget's centre (moved by `dx` of its width) in the game's view."""
        left, top, w, h = fit_view(self.width, self.height)
        return left + (widget["x"] + dx * widget["w"]) * w, top + widget["y"] * h

    def wait_frames(self, frames):
        target = self.frame() + frames
        return self.page.wait_for(f"frame {target}", lambda: self.frame() >= target and self.state(),
                                  STEP_TIMEOUT)

    def stored_settings(self):
        """settings.json as the browser's IndexedDB holds it (the copy a reload starts from)."""
        return self.page.evaluate("""new Promise((resolve, reject) => {
            const open = indexedDB.open('/data');
            open.onerror = () => reject(String(open.error));
            open.onsuccess = () => {
              const request = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')
                                  .get('/data/settings.json');
              request.onerror = () => reject(String(request.error));
              request.onsuccess = () => resolve(request.result && request.result.contents
                  ? new TextDecoder().decode(request.result.contents) : null);
            };
          })""")


def fail(message):
    print(f"browser test: FAILED: {message}")
    return 1


def play(page, url, screenshot_file):
    game = Game(page)
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
              deviceScaleFactor=PIXEL_RATIO, mobile=True,
              screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    # A headless page has no window focus of its own; the game would pause as on a lost focus.
    page.call("Emulation.setFocusEmulationEnabled", enabled=True)
    page.call("Page.bringToFront")
    page.call("Page.navigate", url=url + "?scene=Level01")
    page.wait_for("Level01 to run", lambda: game.state().get("scene") == "Level01", LOAD_TIMEOUT)

    # The first start shows the tutorial, which stops time until it is closed.
    state = page.wait_for("the tutorial", lambda: (s := game.state())["widgets"].get(
        "TutorialCloseButton") and s["timeScale"] == 0 and s, STEP_TIMEOUT)
    x, y = game.css_point(state["widgets"]["TutorialCloseButton"])
    page.touch("touchStart", [(1, x, y)])
    page.touch("touchEnd", [])
    state = page.wait_for("the tutorial to close", lambda: (s := game.state())["timeScale"] > 0 and
                          "TutorialCloseButton" not in s["widgets"] and s, STEP_TIMEOUT)
    failed = run_right_and_fire(page, game, "")
    if failed:
        return failed

    shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
    if screenshot_file:
        with open(screenshot_file, "wb") as out:
            out.write(shot)
    colours = png_colours(shot)
    if colours < 8:
        return fail(f"the screenshot is blank ({colours} colours)")

    # The settings of the first start (the tutorial's count) must outlive a reload.
    page.wait_for("the saves to reach browser storage",
                  lambda: page.evaluate("twSavesStored()"), STEP_TIMEOUT)
    stored = page.wait_for("settings in browser storage", game.stored_settings, STEP_TIMEOUT)
    page.evaluate("window.twOldPage = true")
    page.console.clear()
    page.call("Page.reload", ignoreCache=False)
    page.wait_for("Level01 after the reload", lambda: page.evaluate(
        "typeof twOldPage === 'undefined'") and game.state().get("scene") == "Level01" and
        game.frame() > 10, LOAD_TIMEOUT)
    # The first start stored the tutorial's count; a start that finds it shows no tutorial,
    # which on a fresh start stops the game two seconds in.
    state = page.wait_for("four seconds after the reload", lambda: (s := game.state()).get(
        "frame", 0) >= TUTORIAL_CHECK_FRAMES and s, STEP_TIMEOUT)
    if "TutorialCloseButton" in state["widgets"] or state["timeScale"] == 0:
        return fail("after the reload the tutorial showed again: the saved settings were lost")
    if json.loads(game.stored_settings()) != json.loads(stored):
        return fail(f"the settings changed over a reload: {stored} -> {game.stored_settings()}")
    print(f"browser test: settings kept over a reload: {stored.strip()}")
    failed = play_wide(page, url)
    if failed:
        return failed
    return play_left_handed(page, Game(page, WIDE_WIDTH, WIDE_HEIGHT))


def play_left_handed(page, game):
    """Left-handed, chosen by touch in the pause menu's settings: the stick goes right, the
    fire button left, and they move the hero and fire as before."""
    state = game.state()
    for button, ready in (("PauseButton", "SettingsButton"), ("SettingsButton", "HandLeft")):
        tap(page, game, state, button)
        state = page.wait_for(f"{ready} after {button}", lambda name=ready: (
            s := game.state())["widgets"].get(name) and s, STEP_TIMEOUT)
    tap(page, game, state, "HandLeft")
    state = page.wait_for("the stick on the right", lambda: (s := game.state())["widgets"].get(
        "MoveJoystick", {}).get("x", 0) > 0.5 and s, STEP_TIMEOUT)
    tap(page, game, state, "SettingsCloseButton")
    state = page.wait_for("the pause menu again", lambda: (s := game.state())["widgets"].get(
        "ResumeButton") and "SettingsCloseButton" not in s["widgets"] and s, STEP_TIMEOUT)
    tap(page, game, state, "ResumeButton")
    state = page.wait_for("the game to go on", lambda: (s := game.state())["timeScale"] > 0 and
                          s, STEP_TIMEOUT)
    if state["widgets"]["ShootButton"]["x"] >= 0.5:
        return fail("left-handed, the fire button stayed on the right")
    failed = run_right_and_fire(page, game, " left-handed")
    if failed:
        return failed
    if json.loads(game.stored_settings() or "{}").get("LeftHanded") != 1:
        return fail("the left-handed choice did not reach browser storage")
    return 0


def tap(page, game, state, name):
    x, y = game.css_point(state["widgets"][name])
    page.touch("touchStart", [(1, x, y)])
    page.touch("touchEnd", [])


def run_right_and_fire(page, game, how):
    """Pushes the move stick right from its centre while holding the fire button: the failure's
    status, or 0."""
    state = game.state()
    shots_before = bullets(state)
    moved_by, most_shots = hold_and_fire(game, page, 0.0,
                                         game.css_point(state["widgets"]["ShootButton"]))
    print(f"browser test{how}: hero moved {moved_by:.2f} right, up to {most_shots} shots in "
          f"flight (before: {shots_before})")
    if moved_by < 1.0:
        return fail(f"the hero moved {moved_by:.2f} units while the stick was held right{how}")
    if most_shots <= shots_before:
        return fail(f"no shot flew while the fire button was held{how}")
    return 0


def hold_and_fire(game, page, stick_from, fire_at):
    """Finger 1 goes down on the move stick `stick_from` of its width off its centre and
    pushes it right, while finger 2 holds the fire button at `fire_at` (CSS pixels): how far
    the hero went and the most shots seen in flight."""
    state = game.state()
    start_x = state["tagged"]["x"]
    stick = state["widgets"]["MoveJoystick"]
    page.touch("touchStart", [(1, *game.css_point(stick, stick_from))])
    for step in range(1, 6):
        page.touch("touchMove", [(1, *game.css_point(stick, stick_from +
                                                      (0.4 - stick_from) * step / 6))])
    moved = (1, *game.css_point(stick, 0.4))
    page.touch("touchStart", [moved, (2, *fire_at)])
    most_shots = 0
    target = game.frame() + HOLD_FRAMES
    while True:
        state = page.wait_for("frames while holding", game.state, STEP_TIMEOUT)
        most_shots = max(most_shots, bullets(state))
        if state["frame"] >= target:
            break
        game.wait_frames(5)
    page.touch("touchEnd", [moved])
    page.touch("touchEnd", [])
    return state["tagged"]["x"] - start_x, most_shots


def play_wide(page, url):
    """A 20:9 phone: the picture fills it, and fingers in the strips a 16:9 picture would have
    left black (one at each side) move the hero and fire."""
    game = Game(page, WIDE_WIDTH, WIDE_HEIGHT)
    page.call("Emulation.setDeviceMetricsOverride", width=WIDE_WIDTH, height=WIDE_HEIGHT,
              deviceScaleFactor=WIDE_PIXEL_RATIO, mobile=True,
              screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.evaluate("window.twOldPage = true")
    page.console.clear()
    page.call("Page.reload", ignoreCache=False)
    state = page.wait_for("Level01 on the wide phone", lambda: page.evaluate(
        "typeof twOldPage === 'undefined'") and (s := game.state()).get("scene") == "Level01" and
        s.get("frame", 0) > 10 and s["timeScale"] > 0 and s, LOAD_TIMEOUT)
    bar = (WIDE_WIDTH - WIDE_HEIGHT * 16 / 9) / 2
    stick = state["widgets"]["MoveJoystick"]
    fire = state["widgets"]["ShootButton"]
    # The part of each control that lies in a bar: a finger there must still take it.
    stick_x = game.css_point(stick, -0.3)[0]
    fire_x, fire_y = game.css_point(fire, 0.3)
    if not (stick_x < bar and fire_x > WIDE_WIDTH - bar):
        return fail(f"the stick ({stick_x:.0f}) and the fire button ({fire_x:.0f}) are not at "
                    f"the screen's edges: no part of them lies in the {bar:.0f}-pixel strips")
    shots_before = bullets(state)
    moved_by, most_shots = hold_and_fire(game, page, -0.3, (fire_x, fire_y))
    print(f"browser test: on {WIDE_WIDTH} x {WIDE_HEIGHT} at {WIDE_PIXEL_RATIO}, touched at "
          f"{stick_x:.0f} and {fire_x:.0f} px: the hero moved {moved_by:.2f} right, up to "
          f"{most_shots} shots in flight (before: {shots_before})")
    if moved_by < 1.0:
        return fail(f"on the wide phone the hero moved {moved_by:.2f} units while the stick was "
                    f"held right from the screen's left strip")
    if most_shots <= shots_before:
        return fail("on the wide phone no shot flew while the fire button was held in the "
                    "screen's right strip")
    return 0


def bullets(state):
    return sum(n for name, n in state.get("active", {}).items() if "Bullet" in name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--screenshot")
    options = parser.parse_args()
    chromium = devtools.find_chromium()
    if not chromium:
        print("browser test: skipped (no chromium on PATH; scripts/bootstrap installs it)")
        return 77
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        return fail(f"no {options.site}/index.html (scripts/build-web makes it)")
    site = Site(options.site)
    browser = page = None
    status = 1
    try:
        browser = devtools.Browser(chromium, WIDTH, HEIGHT)
        page = browser.first_page()
        status = play(page, site.url, options.screenshot)
    except devtools.DevToolsError as e:
        status = fail(str(e))
    finally:
        if page and status != 0:
            devtools.print_console_tail(page, "browser test")
        if browser:
            browser.close()
        site.close()
    if status == 0:
        print("browser test: passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
