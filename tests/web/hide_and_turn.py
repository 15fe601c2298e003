#!/usr/bin/env python3
"""What the browser build keeps and pauses when a phone's page goes away or is turned upright.

On a fresh profile, in a landscape phone viewport played by touch (as tests/web/play_by_touch.py):
  - the start and the first touches leave no warning on the console (but SDL's audio node's);
  - mid-fight, once an enemy has hit the hero, the page is turned to portrait: its cover shows, the
    game stands (the hero's health and place do not change for two seconds of frames), and
    turned back the fight goes on by itself and the stick moves the hero again;
  - three visits of the level, each with coins earned, end in three ways: hidden and then gone
    (the save of the hide is all there is), reloaded without a hide, and hidden, shown again
    and then left (the save on leaving must not pay the hidden coins again); the menu's wallet
    then holds each visit's coins exactly once.

Usage: hide_and_turn.py SITE_DIR
Exit status 0 on success, 1 on a failure (one line says what), 77 when there is no chromium.
"""

import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from play_by_touch import (HEIGHT, LOAD_TIMEOUT, PIXEL_RATIO, STEP_TIMEOUT, WIDTH,  # noqa: E402
                           Game, Site, fail)

WIDGETS = ["TutorialCloseButton", "MoveJoystick", "ShootButton", "CoinCount", "HealthBar",
           "CoinText"]
# Seconds of play a level may take to give the hero a coin, or an enemy to hit him.
FIGHT_TIMEOUT = 90
# Frames the page stays turned upright.
COVERED_FRAMES = 120

# The browser's own hiding of a page (another tab, the home screen) cannot be asked for in a
# headless browser: the page is told as the browser would tell it, and the coins are read in
# the same go, before any frame can add one.
HIDE = """(() => {
  const coins = twState('', ['CoinCount']).widgets.CoinCount.text;
  Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
  document.dispatchEvent(new Event('visibilitychange'));
  return coins;
})()"""
SHOW = """(() => {
  delete document.hidden;
  delete document.visibilityState;
  document.dispatchEvent(new Event('visibilitychange'));
  return !document.hidden;
})()"""
# The coins when the page went, read after the page's own handler (which saved them) and kept
# over the reload in this tab's session storage.
NOTE_COINS_ON_PAGEHIDE = """window.addEventListener('pagehide', () => sessionStorage.setItem(
  'coinsAtPagehide', twState('', ['CoinCount']).widgets.CoinCount.text))"""


class CountedGame(Game):
    """The game's state with its counters, health bar and wallet."""

    def state(self):
        return self.page.evaluate(f"typeof twState === 'function' ? "
                                  f"twState('Player', {json.dumps(WIDGETS)}) : {{}}")

    def widget(self, state, name, field):
        return state["widgets"].get(name, {}).get(field)


def hold_phone(page, upright):
    width, height = (HEIGHT, WIDTH) if upright else (WIDTH, HEIGHT)
    orientation = ({"type": "portraitPrimary", "angle": 0} if upright
                   else {"type": "landscapePrimary", "angle": 90})
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=PIXEL_RATIO, mobile=True, screenOrientation=orientation)


def open_scene(page, game, url, scene):
    page.call("Page.navigate", url=f"{url}?scene={scene}")
    return page.wait_for(f"{scene} to run", lambda: (s := game.state()).get("scene") == scene and
                         s.get("frame", 0) > 10 and s, LOAD_TIMEOUT)


def fight_until(page, game, what, done):
    """Holds the fire button and runs the hero from wall to wall, over the coins of the enemies
    he shoots on the way, until `done(state)`; then lets go."""
    state = game.state()
    stick = state["widgets"]["MoveJoystick"]
    fire = game.css_point(state["widgets"]["ShootButton"])
    page.touch("touchStart", [(1, *game.css_point(stick)), (2, *fire)])
    direction, last_x, still = 1.0, None, 0
    deadline = time.monotonic() + FIGHT_TIMEOUT
    while not done(state := game.state()):
        if time.monotonic() > deadline:
            page.touch("touchEnd", [])
            raise devtools.DevToolsError(f"no {what} after {FIGHT_TIMEOUT} s of fighting")
        x = state["tagged"]["x"]
        still = still + 1 if last_x is not None and abs(x - last_x) < 0.05 else 0
        if still >= 3:  # at a wall
            direction, still = -direction, 0
        last_x = x
        page.touch("touchMove", [(1, *game.css_point(stick, 0.4 * direction)), (2, *fire)])
        time.sleep(0.1)
    page.touch("touchEnd", [])
    return state


# SDL 2.26's browser audio has no other way out than this node.
KNOWN_WARNINGS = ("The ScriptProcessorNode is deprecated",)


def warnings(page):
    """The page's own warnings and the browser's about the page (a missing file is the
    server's business, not the page's)."""
    own = [line for line in page.console if line.startswith("tenthwave:")]
    browser = [e["text"] for e in page.log if e.get("level") in ("warning", "error") and
               e.get("source") != "network" and not e["text"].startswith(KNOWN_WARNINGS)]
    return own + browser


def turned_upright_mid_fight(page, game):
    def health(state):
        return game.widget(state, "HealthBar", "value")

    # The hero stands still until the first enemy reaches him.
    page.wait_for("a hit on the hero", lambda: (h := health(game.state())) is not None and h < 100,
                  FIGHT_TIMEOUT)
    hold_phone(page, upright=True)
    before = page.wait_for("the game to stand behind the cover",
                           lambda: (s := game.state())["timeScale"] == 0 and s, STEP_TIMEOUT)
    cover = page.evaluate("getComputedStyle(document.getElementById('turn')).display")
    after = game.wait_frames(COVERED_FRAMES)
    print(f"browser test: upright for {after['frame'] - before['frame']} frames: health "
          f"{health(before)} -> {health(after)}, hero at x {before['tagged']['x']:.2f} -> "
          f"{after['tagged']['x']:.2f}")
    if cover != "flex":
        return fail(f"the cover did not show upright (display {cover})")
    if after["timeScale"] != 0 or health(after) != health(before) or \
            after["tagged"] != before["tagged"]:
        return fail("the game ran on behind the cover")

    hold_phone(page, upright=False)
    page.wait_for("the fight to go on", lambda: game.state()["timeScale"] == 1, STEP_TIMEOUT)
    start = game.state()["tagged"]["x"]
    stick = game.state()["widgets"]["MoveJoystick"]
    page.touch("touchStart", [(1, *game.css_point(stick))])
    page.touch("touchMove", [(1, *game.css_point(stick, -0.4 if start > 0 else 0.4))])
    moved = game.wait_frames(30)["tagged"]["x"] - start
    page.touch("touchEnd", [])
    print(f"browser test: turned back: the fight went on, the stick moved the hero {moved:.2f}")
    if abs(moved) < 0.3:
        return fail("turned back, the stick did not move the hero")
    return 0


def earnings_kept(page, game, url):
    """Three visits of the level, each left another way with coins earned, then the menu's
    wallet: it must hold each visit's coins once."""
    def fight_for_coins():
        fight_until(page, game, "coin", lambda s: game.widget(s, "CoinCount", "text") != "0")

    def coins_at_pagehide():
        return int(page.evaluate("sessionStorage.getItem('coinsAtPagehide')"))

    # Hidden, then left while hidden: what the hide saved is all that is kept.
    fight_for_coins()
    hidden = int(page.evaluate(HIDE))
    page.wait_for("the hide's save in browser storage",
                  lambda: page.evaluate("twSavesStored()"), STEP_TIMEOUT)
    open_scene(page, game, url, "Level01")
    # Reloaded mid-fight without a hide.
    page.evaluate(NOTE_COINS_ON_PAGEHIDE)
    fight_for_coins()
    page.call("Page.reload", ignoreCache=False)
    page.wait_for("Level01 after the reload", lambda: game.state().get("scene") == "Level01" and
                  game.frame() > 10, LOAD_TIMEOUT)
    reloaded = coins_at_pagehide()
    # Hidden, shown again, then left: the save on leaving pays only what came after the hide.
    page.evaluate(NOTE_COINS_ON_PAGEHIDE)
    fight_for_coins()
    hidden_then_left = int(page.evaluate(HIDE))
    page.wait_for("the hide's save in browser storage",
                  lambda: page.evaluate("twSavesStored()"), STEP_TIMEOUT)
    page.evaluate(SHOW)
    wallet = int(game.widget(open_scene(page, game, url, "Menu"), "CoinText", "text"))
    left = coins_at_pagehide()
    print(f"browser test: coins of the visits: {hidden} (hidden, then gone), {reloaded} "
          f"(reloaded), {left} ({hidden_then_left} when hidden, shown, then left); "
          f"the menu's wallet shows {wallet}")
    if wallet != hidden + reloaded + left:
        return fail(f"the wallet shows {wallet} coins, not {hidden} + {reloaded} + {left}")
    return 0


def play(page, url):
    game = CountedGame(page)
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Log.enable")
    hold_phone(page, upright=False)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Emulation.setFocusEmulationEnabled", enabled=True)
    page.call("Page.bringToFront")
    open_scene(page, game, url, "Level01")
    page.wait_for("the start's writes in browser storage",
                  lambda: page.evaluate("twSavesStored()"), STEP_TIMEOUT)
    if warnings(page):
        return fail(f"the start warned: {warnings(page)}")

    state = page.wait_for("the tutorial", lambda: (s := game.state())["widgets"].get(
        "TutorialCloseButton") and s["timeScale"] == 0 and s, STEP_TIMEOUT)
    page.touch("touchStart", [(1, *game.css_point(state["widgets"]["TutorialCloseButton"]))])
    page.touch("touchEnd", [])
    page.wait_for("the tutorial to close", lambda: game.state()["timeScale"] > 0, STEP_TIMEOUT)

    status = turned_upright_mid_fight(page, game) or earnings_kept(page, game, url)
    if status == 0 and warnings(page):
        return fail(f"the page warned: {warnings(page)}")
    return status


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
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
        status = play(page, site.url)
    except devtools.DevToolsError as e:
        status = fail(str(e))
    finally:
        if page and status != 0:
            devtools.print_console_tail(page, "browser test")
        if browser:
            browser.close()
        site.close()
    if status == 0:
        print("browser test: hide and turn passed")
    return status


if __name__ == "__main__":
    sys.exit(main())
