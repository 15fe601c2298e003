"""Tiny pixel-drawing kit used by make_sprites.py: a canvas of hex colours and a writer for the
sprite text format. Colours are "#rrggbb" or "#rrggbbaa" strings; None is transparent."""
import math
import os

# The game's palette: one character per colour, so every sheet reads the same way.
PALETTE = {
    "k": "#2b1d1a",  # outline, warm near-black
    "K": "#4d3429",  # soft outline / deep brown
    "s": "#f3c08b",  # skin
    "S": "#cf8f63",  # skin shade
    "h": "#33211a",  # hair
    "H": "#5a3a28",  # hair highlight
    "r": "#d8463a",  # red
    "R": "#98302d",  # red shade
    "q": "#f27d62",  # red highlight
    "o": "#f08a3c",  # orange
    "O": "#b85f22",  # orange shade
    "y": "#f7c948",  # gold
    "Y": "#c98d26",  # gold shade
    "u": "#fff0a8",  # gold highlight
    "w": "#fff4e0",  # warm white
    "W": "#d9c6aa",  # warm white shade
    "b": "#3f5f86",  # denim
    "B": "#2a405f",  # denim shade
    "v": "#6185b0",  # denim highlight
    "n": "#7a4b2c",  # wood / leather
    "N": "#4e2f1d",  # wood shade
    "j": "#a46a3c",  # wood highlight
    "g": "#72b04a",  # grass
    "G": "#4a7d33",  # grass shade
    "l": "#b3dc73",  # grass highlight
    "e": "#94603f",  # earth
    "E": "#65412c",  # earth shade
    "d": "#b98457",  # earth highlight
    "m": "#7d7f8a",  # metal
    "M": "#4c4e58",  # metal shade
    "x": "#b4b8c2",  # metal highlight
    "p": "#5d4b70",  # purple-grey cloth
    "P": "#3d3150",  # purple-grey shade
    "i": "#8470a0",  # purple-grey highlight
    "c": "#e8d2b0",  # cream / dough
    "C": "#bfa27c",  # dough shade
    "a": "#f6e6cc",  # dough highlight
    "t": "#3e7e6e",  # teal (rocket, ui)
    "T": "#2a5a50",  # teal shade
    "z": "#8fd0c0",  # teal highlight
    "f": "#ffd27a",  # flame light
    "F": "#ff9a3c",  # flame
    "Z": "#e8532a",  # flame dark
}
_BY_COLOUR = {v: k for k, v in PALETTE.items()}
_SPARE = "0123456789ADIJLQUVX@$%&*+=?!<>^~/|;:'\"()[]{},-_`"


def hex_rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def rgb_hex(rgb, alpha=None):
    r, g, b = (max(0, min(255, int(round(v)))) for v in rgb)
    s = "#%02x%02x%02x" % (r, g, b)
    if alpha is not None and alpha < 255:
        s += "%02x" % max(0, min(255, int(round(alpha))))
    return s


def mix(c1, c2, t):
    a, b = hex_rgb(c1), hex_rgb(c2)
    return rgb_hex([a[i] + (b[i] - a[i]) * t for i in range(3)])


def col(key_or_hex):
    if key_or_hex is None:
        return None
    return PALETTE.get(key_or_hex, key_or_hex)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return None

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = col(c)

    def rect(self, x0, y0, x1, y1, c):
        """Fills the inclusive rectangle."""
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.01:
                    self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                if ((x - cx) / max(rx, 0.01)) ** 2 + ((y - cy) / max(ry, 0.01)) ** 2 <= 1.0:
                    self.set(x, y, c)

    def thick(self, x0, y0, x1, y1, r, c):
        """A capsule: a line of discs of radius r."""
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) * 2))
        for i in range(n + 1):
            t = i / n
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.set(x, y, c)

    def ascii(self, x0, y0, rows, mapping=None):
        """Draws a picture given as strings; '.' and ' ' are left alone."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in ". ":
                    continue
                c = mapping.get(ch, ch) if mapping else ch
                self.set(x0 + i, y0 + j, c)

    def stamp(self, other, dx=0, dy=0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c is not None:
                    self.set(x + dx, y + dy, c)

    def outline(self, c="k", diagonal=False):
        """Rings every shape with one pixel of colour c (outside the shape)."""
        out = self.copy()
        n4 = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        n8 = n4 + [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] is None:
                    for dx, dy in (n8 if diagonal else n4):
                        if self.get(x + dx, y + dy) is not None:
                            out.px[y][x] = col(c)
                            break
        self.px = out.px
        return self

    def recolour(self, mapping):
        for y in range(self.h):
            for x in range(self.w):
                c = self.px[y][x]
                if c is not None:
                    for k, v in mapping.items():
                        if c == col(k):
                            self.px[y][x] = col(v)
                            break
        return self

    def flip_x(self):
        self.px = [row[::-1] for row in self.px]
        return self

    def shifted(self, dx, dy):
        c = Canvas(self.w, self.h)
        c.stamp(self, dx, dy)
        return c

    def rotated(self, degrees, cx, cy):
        """Nearest-neighbour rotation about (cx, cy) (pixel-centre coordinates), y down."""
        a = math.radians(degrees)
        ca, sa = math.cos(a), math.sin(a)
        c = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                # inverse map
                rx, ry = x - cx, y - cy
                sx = ca * rx + sa * ry + cx
                sy = -sa * rx + ca * ry + cy
                c.px[y][x] = self.get(int(round(sx)), int(round(sy)))
        return c


def write_sheet(path, frames, ppu=16, pivot=(0.5, 0.0), fps=None, loop=None, points=(),
                slice_border=0,
                comment=None):
    """Writes frames (Canvases of equal size) as a sprite text file."""
    name = os.path.splitext(os.path.basename(path))[0]
    used = []
    for f in frames:
        for row in f.px:
            for c in row:
                if c is not None and c not in used:
                    used.append(c)
    chars = {}
    spare = iter(_SPARE)
    for c in used:
        ch = _BY_COLOUR.get(c)
        if ch is None or ch in chars.values():
            ch = next(spare)
            while ch in PALETTE or ch in chars.values():
                ch = next(spare)
        chars[c] = ch
    lines = []
    if comment:
        for cl in comment.strip().splitlines():
            lines.append("# " + cl)
    lines.append("sprite " + name)
    lines.append("ppu %g" % ppu)
    lines.append("pivot %s %s" % (_num(pivot[0]), _num(pivot[1])))
    if fps is not None:
        lines.append("fps %g" % fps)
    if loop is not None:
        lines.append("loop " + ("yes" if loop else "no"))
    if slice_border:
        lines.append("slice %d" % slice_border)
    for pname, (px_, py_) in points:
        lines.append("point %s %s %s" % (pname, _num(px_), _num(py_)))
    lines.append("palette")
    lines.append("  . transparent")
    for c in used:
        lines.append("  %s %s" % (chars[c], c))
    for i, f in enumerate(frames):
        assert (f.w, f.h) == (frames[0].w, frames[0].h), path
        lines.append("frame")
        for row in f.px:
            lines.append("  " + "".join("." if c is None else chars[c] for c in row))
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def _num(v):
    s = "%.4f" % v
    s = s.rstrip("0").rstrip(".")
    return s if s else "0"


def pixel_point(w, h, x, y):
    """Normalised sheet coordinates of the centre of pixel (x, y) (y counted from the top)."""
    return ((x + 0.5) / w, 1.0 - (y + 0.5) / h)
