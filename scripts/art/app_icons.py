"""Draws the game's icon from its own khinkali sprite and writes it as PNG in every size asked.

`python3 scripts/art/app_icons.py OUT_DIR SIZE...` writes icon-SIZE.png for each size (a
rounded sky tile with the khinkali on it): cmake/Install.cmake asks for the desktop's hicolor
sizes. scripts/web-site calls write_icons for the web app's, with icon-maskable-N.png too
(the sky to every edge, the khinkali inside the middle 60 %, which any mask the phone puts on
the icon leaves whole). The builds run it; nothing it writes is committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from sprite_png import read_sheet, write_png  # noqa: E402

SPRITE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites", "khinkali.txt")
# The menu's sky, top to bottom (bg_sky.txt), and the outline colour of the khinkali.
SKY_TOP, SKY_BOTTOM = (0x53, 0x83, 0xc1), (0xbb, 0xc4, 0xc5)
RIM = (0x4d, 0x34, 0x29)


def sky(y, size):
    t = y / max(1, size - 1)
    return tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM)) + (255,)


def inside_rounded(x, y, size, radius):
    """Whether pixel (x, y) lies inside a square of `size` with corners of `radius`."""
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2


def icon(size, frame, maskable):
    """The icon as rows of RGBA: the sprite scaled up by whole pixels, so it stays crisp."""
    height, width = len(frame), len(frame[0])
    share = 0.6 if maskable else 0.78
    scale = max(1, int(size * share / max(width, height)))
    left, top = (size - width * scale) // 2, (size - height * scale) // 2
    radius = 0 if maskable else size * 0.18
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if radius and not inside_rounded(x, y, size, radius):
                row.append((0, 0, 0, 0))
                continue
            px = sky(y, size)
            sx, sy = (x - left) // scale, (y - top) // scale
            if 0 <= sx < width and 0 <= sy < height and x >= left and y >= top:
                src = frame[sy][sx]
                if src[3]:
                    px = src[:3] + (255,)
            row.append(px)
        rows.append(row)
    if radius and size >= 48:
        # A thin rim in the sprite's outline colour keeps the tile apart from a light desktop.
        edge = max(1, size // 96)
        for y in range(size):
            for x in range(size):
                on_edge = min(x, y, size - 1 - x, size - 1 - y) < edge
                if rows[y][x][3] and (on_edge or not inside_rounded(x, y, size, radius - edge)):
                    rows[y][x] = RIM + (255,)
    return rows


def write_icons(out, sizes, maskable_sizes=()):
    os.makedirs(out, exist_ok=True)
    _, frames = read_sheet(SPRITE)
    for size in sizes:
        write_png(os.path.join(out, f"icon-{size}.png"), size, size, icon(size, frames[0], False))
    for size in maskable_sizes:
        write_png(os.path.join(out, f"icon-maskable-{size}.png"), size, size,
                  icon(size, frames[0], True))


def main():
    if len(sys.argv) < 3 or not all(a.isdigit() and int(a) > 0 for a in sys.argv[2:]):
        sys.exit("usage: app_icons.py OUT_DIR SIZE...")
    write_icons(sys.argv[1], [int(a) for a in sys.argv[2:]])


if __name__ == "__main__":
    main()
