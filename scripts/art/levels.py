"""Backdrops of the later levels, written to assets/sprites/ as sprite text files: a town in
the afternoon, mountains at dusk, a city at night. Each tiles left to right without a seam.

Run `python3 scripts/art/levels.py` after changing a drawing here; the written files are
committed.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))

from pixel import Canvas, mix, write_sheet  # noqa: E402
import world  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def out(name):
    return os.path.join(OUT, name + ".txt")


def gradient(stops):
    """A 4 x 192 sky from (t, colour) stops, top (t = 0) to bottom (t = 1)."""
    w, h = 4, 192
    c = Canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                c.rect(0, y, w - 1, y, mix(c0, c1, (t - t0) / (t1 - t0)))
                break
    return world.quantise(c, 10)


def night_sky():
    # The sky is stretched across the whole view, so it carries no stars (they would smear).
    return gradient([(0, "#0d1330"), (0.6, "#1d2a55"), (1, "#3a3f6e")])


def town():
    """Rows of plastered houses with tiled roofs, balconies and a bell tower."""
    w, h = 256, 72
    c = Canvas(w, h)
    r = random.Random(11)
    walls = ["#e7d3b1", "#d9b48f", "#c9d2c0", "#e2c4a0", "#d6c8b8"]
    roofs = ["#a4503a", "#8f4634", "#b5643f"]
    x = 0
    while x < w:
        bw = r.randrange(18, 30)
        bh = r.randrange(24, 44)
        top = h - bh
        wall = r.choice(walls)
        c.rect(x, top, min(w - 1, x + bw - 1), h - 1, wall)
        c.rect(x, top, x, h - 1, mix(wall, "#000000", 0.18))
        roof = r.choice(roofs)
        c.poly([(x - 1, top), (x + bw // 2, top - 8), (x + bw, top)], roof)
        for wy in range(top + 5, h - 8, 9):
            for wx in range(x + 3, x + bw - 4, 7):
                c.rect(wx, wy, wx + 3, wy + 4, "#4b5d78")
                c.rect(wx, wy, wx + 3, wy, "#6e84a3")
        if r.random() < 0.4:
            by = top + 14
            c.rect(x + 2, by, x + bw - 3, by, "#4e3a2a")
        c.rect(x + bw // 2 - 2, h - 8, x + bw // 2 + 2, h - 1, "#6b4a33")
        x += bw + r.randrange(0, 3)
    tx = 140
    c.rect(tx, h - 62, tx + 9, h - 1, "#dcc9a5")
    c.poly([(tx - 2, h - 62), (tx + 4, h - 72), (tx + 11, h - 62)], "#8f4634")
    c.rect(tx + 3, h - 56, tx + 6, h - 51, "#3d3150")
    return c


def dusk_mountains():
    """The far range in the last light: violet ridges, peaks lit orange on the left."""
    base = world.mountains()
    recolour = {"#7d84b5": "#5e4a78", "#666b9b": "#4a3a62", "#f2eef5": "#f6b98a",
                "#c3c1da": "#c98772", "#9299c6": "#7a5c8c", "#5c6b97": "#3e3358",
                "#6f7fab": "#564676"}
    return base.recolour(recolour)


def city():
    """Tower blocks at night with lit windows and a few antenna lights."""
    w, h = 256, 112
    c = Canvas(w, h)
    r = random.Random(23)
    x = 0
    while x < w:
        bw = r.randrange(14, 28)
        bh = r.randrange(40, 108)
        top = h - bh
        body = r.choice(["#1f2540", "#262c4a", "#1b2036"])
        c.rect(x, top, min(w - 1, x + bw - 1), h - 1, body)
        c.rect(x + bw - 2, top, min(w - 1, x + bw - 1), h - 1, "#151a2e")
        for wy in range(top + 4, h - 4, 5):
            for wx in range(x + 2, x + bw - 3, 4):
                if r.random() < 0.45:
                    c.rect(wx, wy, wx + 1, wy + 2, r.choice(["#f7d57a", "#ffe9a8", "#e0b65a"]))
        if r.random() < 0.5:
            ax = x + bw // 2
            c.rect(ax, top - 6, ax, top - 1, "#39405f")
            c.set(ax, top - 7, "#ff5a4a")
        x += bw + r.randrange(1, 4)
    return c


def main():
    write_sheet(out("bg_sky_town"), [gradient([(0, "#5b8fce"), (0.55, "#a7cbe6"),
                                               (1, "#f3dfb8")])],
                pivot=(0.5, 0), fps=0, comment="Afternoon sky over the town; stretch it across.")
    write_sheet(out("bg_sky_dusk"), [gradient([(0, "#2c2a5a"), (0.5, "#8d4f7a"),
                                               (0.8, "#e7875a"), (1, "#f6c27a")])],
                pivot=(0.5, 0), fps=0, comment="Dusk: violet above, orange at the horizon.")
    write_sheet(out("bg_sky_night"), [night_sky()], pivot=(0.5, 0), fps=0,
                comment="Night sky, deep blue to a city glow; stretch it across.")
    write_sheet(out("bg_town"), [town()], pivot=(0.5, 0), fps=0,
                comment="Old-town houses and a bell tower; repeats left to right.")
    write_sheet(out("bg_mountains_dusk"), [dusk_mountains()], pivot=(0.5, 0), fps=0,
                comment="The far mountains in the last light; repeats left to right.")
    write_sheet(out("bg_city"), [city()], pivot=(0.5, 0), fps=0,
                comment="Tower blocks at night; repeats left to right.")


if __name__ == "__main__":
    main()
