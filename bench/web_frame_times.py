#!/usr/bin/env python3
"""Frame times of Level01 in headless Chromium next to the native build's, run by hand.

    bench/web_frame_times.py [--frames 600]

Needs build-web/site (scripts/build-web) and build/tenthwave (./test). The page's figures are
the work of each frame measured inside the page (engine/platform/web/page_state), over the
last `--frames` frames once the first wave's walkers are out; the native figures are the same
scripted start run headless with drawing (--stats: work per frame over its last 300 frames).
Both draw in software here: Chromium's WebGL is SwiftShader on a machine without a GPU.
"""

import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import devtools  # noqa: E402
import play_by_touch as touch  # noqa: E402


def enemies(state):
    """Enemies out in the level: spawned copies are named after their template."""
    kinds = ("Walker", "Gangsta", "Mavne", "Tuntula", "Bomber", "Laser")
    return sum(n for name, n in state.get("active", {}).items()
               if any(name.startswith(kind) for kind in kinds) and "Bullet" not in name)


def web_figures(frames):
    site = touch.Site(os.path.join(ROOT, "build-web", "site"))
    browser = devtools.Browser(devtools.find_chromium(), touch.WIDTH, touch.HEIGHT)
    try:
        page = browser.first_page()
        game = touch.Game(page)
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=touch.WIDTH, height=touch.HEIGHT,
                  deviceScaleFactor=touch.PIXEL_RATIO, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        page.call("Page.navigate", url=site.url + "?scene=Level01")
        state = page.wait_for("the tutorial", lambda: (s := game.state()).get("widgets", {}).get(
            "TutorialCloseButton") and s, touch.LOAD_TIMEOUT)
        x, y = game.css_point(state["widgets"]["TutorialCloseButton"])
        page.touch("touchStart", [(1, x, y)])
        page.touch("touchEnd", [])
        # Once the wave's walkers are out, the window of frames is measured.
        page.wait_for("walkers", lambda: enemies(game.state()) >= 2, 60)
        start = game.frame()
        page.wait_for(f"{frames} frames", lambda: game.frame() >= start + frames,
                      frames / 10 + 30)
        state = game.state()
        return state["workP50Ms"], state["workP99Ms"], enemies(state)
    finally:
        browser.close()
        site.close()


def native_figures():
    script = os.path.join(ROOT, "tests", "app", "fixtures", "level01_play.json")
    out = subprocess.run([os.path.join(ROOT, "build", "tenthwave"), "--scene", "Level01",
                          "--headless", "--frames", "1200", "--stats", "--script", script,
                          "--data-dir", os.path.join(ROOT, "build", "bench-data")],
                         capture_output=True, text=True, check=True).stdout
    work = re.search(r"work ms\s+p50 ([\d.]+)\s+p90 [\d.]+\s+p99 ([\d.]+)", out)
    return out, work


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=600)
    options = parser.parse_args()
    p50, p99, walkers = web_figures(options.frames)
    print(f"web (headless Chromium): work P50 {p50:.2f} ms, P99 {p99:.2f} ms over "
          f"{options.frames} frames, {walkers} enemies out")
    out, work = native_figures()
    print("native (--headless --stats):\n  " + out.strip().replace("\n", "\n  "))
    if work:
        n50, n99 = float(work.group(1)), float(work.group(2))
        print(f"ratio web/native: P50 {p50 / n50:.2f}x, P99 {p99 / n99:.2f}x")


if __name__ == "__main__":
    main()
