"""Pickups, effects, level pieces, the background layers and the interface."""
import math
import random

from pixel import Canvas, mix

rng = random.Random(7)


# ---------------------------------------------------------------- pickups

def coin(frame):
    """A gold coin turning about its upright axis: face, three-quarter, edge, three-quarter."""
    c = Canvas(12, 12)
    half = [5.0, 3.4, 1.0, 3.4][frame]
    c.ellipse(5.5, 5.5, half, 5, "Y")
    if half > 1.5:
        c.ellipse(5.5 - 0.4, 5.5 - 0.4, half - 1.1, 3.9, "y")
        c.ellipse(5.5 - 0.4, 5.5, max(half - 2.4, 0.5), 2.6, "Y")
        # a shine on the rim
        c.set(5.5 - half * 0.6, 2.6, "u")
        c.set(5.5 - half * 0.6 - 0.6, 3.6, "u")
        if frame == 3:
            c.flip_x()
    else:
        c.rect(5, 1, 5, 9, "y")
        c.rect(5, 1, 5, 3, "u")
    return c.outline("k")


def khinkali():
    """The dumpling: a fat pleated purse of dough with a knob on top."""
    c = Canvas(15, 14)
    c.ellipse(7, 9.4, 6.6, 3.8, "c")
    c.poly([(1.5, 9), (5.5, 3.5), (8.5, 3.5), (12.5, 9)], "c")
    c.ellipse(7, 11.5, 5.5, 1.6, "C")
    # pleats run from the knob down the sides
    for x0, x1 in ((5.5, 2.5), (6.3, 4.5), (7.7, 9.5), (8.5, 11.5)):
        c.line(x0 + 0.2, 4, x1, 10, "C")
    c.ellipse(5, 8, 1.3, 1.0, "a")
    c.rect(6, 1, 8, 3, "c")
    c.rect(6, 1, 6, 3, "C")
    c.set(7, 1, "a")
    return c.outline("K")


def mushroom():
    """A healing mushroom: red cap with cream spots on a stout stem."""
    c = Canvas(13, 13)
    c.rect(4, 7, 8, 11, "c")
    c.rect(4, 7, 4, 11, "C")
    c.rect(7, 8, 8, 9, "a")
    c.ellipse(6, 5.5, 5.8, 4.4, "r")
    c.rect(0, 6, 12, 7, "R")
    c.rect(1, 6, 11, 6, "r")
    c.ellipse(5, 4, 3.5, 2.2, "r")
    for x, y, r in ((3, 4, 1.2), (8, 3, 1.0), (6, 6, 0.8), (10, 5.5, 0.6)):
        c.disc(x, y, r, "w")
    c.set(3, 2, "q")
    c.set(4, 2, "q")
    c.rect(5, 9, 5, 9, "k")
    c.rect(7, 9, 7, 9, "k")
    return c.outline("k")


# ---------------------------------------------------------------- effects

def explosion(stage):
    c = Canvas(40, 40)
    r = [6, 11, 15, 17, 18, 18][stage]
    if stage <= 3:
        c.disc(20, 20, r, "Z")
        c.disc(20, 19, r * 0.78, "F")
        c.disc(20, 18, r * 0.5, "f")
        c.disc(19, 17, r * 0.25, "u")
        for i in range(9):
            a = i * 2 * math.pi / 9 + stage
            d = r + 1.5
            c.disc(20 + math.cos(a) * d, 20 + math.sin(a) * d, 1.8 + stage * 0.4, "Z")
    else:
        smoke = ["#6e5a55", "#8d7a70", "#a89a8c"][stage - 4 if stage - 4 < 3 else 2]
        dark = "#4f403c"
        for i in range(7):
            a = i * 2 * math.pi / 7 + 0.5
            d = r * 0.55
            c.disc(20 + math.cos(a) * d, 18 + math.sin(a) * d, r * 0.45, dark)
            c.disc(20 + math.cos(a) * d - 1, 17 + math.sin(a) * d - 1, r * 0.38, smoke)
        c.disc(20, 18, r * 0.35, "F" if stage == 4 else smoke)
    return c.outline("k" if stage <= 3 else "#3b302d")


def spark(stage):
    c = Canvas(5, 5)
    if stage == 0:
        c.rect(1, 1, 3, 3, "F")
        c.rect(2, 0, 2, 4, "f")
        c.rect(0, 2, 4, 2, "f")
        c.set(2, 2, "u")
    elif stage == 1:
        c.rect(1, 1, 3, 3, "F")
        c.set(2, 2, "f")
    else:
        c.set(2, 2, "Z")
    return c


def smoke(stage):
    c = Canvas(9, 9)
    r = [1.5, 2.5, 3.5, 4.0][stage]
    alpha = ["ff", "dd", "99", "55"][stage]
    c.disc(4, 4, r, "#8d7a70" + alpha)
    c.disc(3.5, 3.5, r * 0.5, "#b3a396" + alpha)
    return c


def dust(stage):
    c = Canvas(7, 7)
    r = [1.2, 2.2, 3.0][stage]
    alpha = ["ee", "aa", "55"][stage]
    c.disc(3, 3, r, "#e6d3b3" + alpha)
    return c


def dot(stage):
    c = Canvas(4, 4)
    size = [4, 3, 2, 1][stage]
    o = (4 - size) // 2
    c.rect(o, o, o + size - 1, o + size - 1, "w")
    return c


def hit_flash(stage):
    c = Canvas(9, 9)
    if stage == 0:
        c.disc(4, 4, 3.5, "w")
        c.disc(4, 4, 2, "u")
    else:
        for x, y in ((1, 1), (7, 1), (1, 7), (7, 7), (4, 0), (4, 8), (0, 4), (8, 4)):
            c.set(x, y, "w")
        c.disc(4, 4, 1.2, "f")
    return c


# ---------------------------------------------------------------- level

def ground_top():
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "e")
    for _ in range(14):
        x, y = rng.randrange(16), rng.randrange(6, 16)
        c.set(x, y, "E")
    for x, y in ((3, 9), (11, 12), (7, 14)):
        c.rect(x, y, x + 1, y, "d")
        c.set(x, y + 1, "E")
        c.set(x + 1, y + 1, "E")
    # grass: a band with a lighter top and a ragged lower edge that hangs into the earth
    c.rect(0, 0, 15, 3, "g")
    c.rect(0, 0, 15, 0, "l")
    drop = [5, 4, 4, 5, 6, 5, 4, 4, 5, 4, 5, 6, 5, 4, 4, 5]
    for x in range(16):
        c.rect(x, 4, x, drop[x] - 1, "G") if drop[x] > 4 else None
        c.set(x, 3, "G")
    for x in (2, 6, 9, 13):
        c.set(x, 1, "l")
    return c


def ground_fill():
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "e")
    r = random.Random(11)
    for _ in range(18):
        c.set(r.randrange(16), r.randrange(16), "E")
    for x, y in ((4, 4), (12, 10), (1, 13)):
        c.rect(x, y, x + 1, y, "d")
        c.set(x, y + 1, "E")
        c.set(x + 1, y + 1, "E")
    return c


def platform():
    """A wooden plank ledge with grass on it, three units wide."""
    c = Canvas(48, 12)
    c.rect(1, 3, 46, 8, "n")
    c.rect(1, 3, 46, 3, "j")
    c.rect(1, 8, 46, 8, "N")
    for x in (12, 24, 36):
        c.rect(x, 4, x, 7, "N")
    for x in (4, 20, 31, 43):
        c.set(x, 5, "N")
    c.rect(0, 0, 47, 2, "g")
    c.rect(0, 0, 47, 0, "l")
    for x in range(0, 48, 3):
        c.set(x + 1, 3, "G")
    # posts under the ends
    c.rect(4, 9, 6, 11, "N")
    c.rect(41, 9, 43, 11, "N")
    return c.outline("k")


def house():
    """A village house of the hills: stone ground floor, wooden balcony, red tile roof."""
    w, h = 64, 64
    c = Canvas(w, h)
    stone, stone_d, stone_l = "#b8a48a", "#8e7b66", "#d4c4a8"
    plaster = "#efe0c4"
    # ground floor of stone blocks
    c.rect(6, 40, 57, 63, stone)
    for row, y in enumerate(range(40, 64, 4)):
        c.rect(6, y, 57, y, stone_d)
        off = 0 if row % 2 else 4
        for x in range(6 + off, 58, 8):
            c.rect(x, y, x, y + 3, stone_d)
        for x in range(7 + off, 58, 8):
            c.set(x + 1, y + 1, stone_l)
    # door in the middle, arched, with a warm light inside
    c.rect(26, 46, 37, 63, "N")
    c.ellipse(31.5, 46, 6, 4, "N")
    c.rect(28, 47, 35, 63, "n")
    c.ellipse(31.5, 47, 4, 3, "n")
    c.rect(31, 44, 32, 63, "N")
    c.set(34, 55, "y")
    # small windows either side
    for x in (11, 45):
        c.rect(x, 47, x + 7, 54, "N")
        c.rect(x + 1, 48, x + 6, 53, "#f5c97a")
        c.rect(x + 1, 48, x + 6, 49, "#ffe3a3")
        c.rect(x + 4, 48, x + 4, 53, "N")
        c.rect(x + 1, 50, x + 6, 50, "N")
    # upper floor, plaster with a carved wooden balcony across the front
    c.rect(8, 22, 55, 39, plaster)
    c.rect(8, 22, 9, 39, "W")
    for x in (14, 28, 42):
        c.rect(x, 25, x + 7, 33, "N")
        c.rect(x + 1, 26, x + 6, 33, "#6a8fb5")
        c.rect(x + 1, 26, x + 6, 27, "#9cc0de")
        c.rect(x + 4, 26, x + 4, 33, "N")
    c.rect(4, 38, 59, 40, "n")
    c.rect(4, 38, 59, 38, "j")
    c.rect(4, 31, 59, 32, "n")
    c.rect(4, 31, 59, 31, "j")
    for x in range(5, 59, 3):
        c.rect(x, 33, x, 37, "n")
        c.set(x, 35, "j")
    for x in (4, 59):
        c.rect(x, 22, x + 0, 40, "N")
    # roof: red tiles, wide eaves
    c.poly([(0, 22), (10, 6), (53, 6), (63, 22)], "r")
    c.rect(0, 21, 63, 22, "R")
    for y in range(9, 21, 3):
        c.line(0 + (22 - y) * 0.6, y, 63 - (22 - y) * 0.6, y, "R")
    for x in range(6, 60, 5):
        c.line(x, 8, x - 2 + (x - 32) * 0.15, 20, "q")
    c.rect(10, 6, 53, 7, "R")
    # chimney
    c.rect(44, 0, 49, 8, stone)
    c.rect(44, 0, 49, 1, stone_d)
    c.rect(45, 2, 45, 7, stone_d)
    return c.outline("k")


# ---------------------------------------------------------------- background

SKY_TOP, SKY_MID, SKY_LOW = "#4f7fbf", "#8fb6da", "#f6d6a8"


def sky():
    """A vertical gradient to stretch across the view: deep blue to a warm haze."""
    w, h = 4, 192
    c = Canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        colour = mix(SKY_TOP, SKY_MID, t / 0.6) if t < 0.6 else mix(SKY_MID, SKY_LOW,
                                                                   (t - 0.6) / 0.4)
        # quantise to a few steps, in a dither between them, as the old games did
        c.rect(0, y, w - 1, y, colour)
    return quantise(c, 10)


def quantise(c, levels):
    """Reduces a gradient canvas to `levels` distinct colours per channel run."""
    out = c.copy()
    cols = sorted({p for row in c.px for p in row if p})
    if len(cols) <= levels:
        return out
    step = len(cols) / levels
    pick = {cc: cols[min(len(cols) - 1, int(int(i / step) * step + step / 2))]
            for i, cc in enumerate(cols)}
    for y in range(c.h):
        for x in range(c.w):
            p = c.px[y][x]
            if p:
                out.px[y][x] = pick[p]
    return out


def ridge(w, base, peaks, rough, seed):
    """Heights (from the bottom) of a tileable mountain line."""
    r = random.Random(seed)
    hs = []
    phases = [r.random() * 6.28 for _ in peaks]
    for x in range(w):
        t = x / w * 2 * math.pi
        v = base
        for (k, amp), ph in zip(peaks, phases):
            v += amp * math.sin(k * t + ph)
        hs.append(v)
    for _ in range(2):
        hs = [(hs[i - 1] + hs[i] + hs[(i + 1) % w]) / 3 for i in range(w)]
    return [int(v + r.uniform(-rough, rough)) for v in hs]


def mountains():
    """The far range: blue-violet ridges with snow on the tops; tiles left to right."""
    w, h = 256, 96
    c = Canvas(w, h)
    far, far_shade, snow, snow_shade = "#7d84b5", "#666b9b", "#f2eef5", "#c3c1da"
    hs = ridge(w, 54, [(2, 14), (5, 10), (9, 5), (13, 3)], 0.0, 3)
    top = max(hs)
    jag = random.Random(5)
    for x in range(w):
        hx = hs[x]
        # light from the left: faces that fall away to the right are in shade
        slope = sum(hs[(x + d) % w] for d in range(1, 4)) - sum(hs[x - d] for d in range(1, 4))
        shade = slope < -1
        for y in range(h - hx, h):
            c.set(x, y, far_shade if shade else far)
        snowline = top - 26
        if hx > snowline:
            depth = int((hx - snowline) * 0.7) + jag.randrange(0, 3)
            for y in range(h - hx, h - hx + depth):
                c.set(x, y, snow_shade if shade else snow)
        c.set(x, h - hx, snow if hx > snowline else "#9299c6")
    # nearer foothills in front, bluer and darker
    hs2 = ridge(w, 26, [(3, 6), (7, 4), (11, 2)], 0.0, 9)
    for x in range(w):
        for y in range(h - hs2[x], h):
            c.set(x, y, "#5c6b97")
        c.set(x, h - hs2[x], "#6f7fab")
    return c


def hills():
    """The near layer: green rolling hills, poplars and a small stone church on a rise."""
    w, h = 256, 64
    c = Canvas(w, h)
    hs = ridge(w, 30, [(2, 8), (4, 5), (7, 3)], 0.3, 21)
    for x in range(w):
        for y in range(h - hs[x], h):
            c.set(x, y, "#5d8f45")
        c.set(x, h - hs[x], "#86b85a")
        c.set(x, h - hs[x] + 1, "#6e9f4e")
    # field stripes
    for y in range(h - 14, h, 5):
        for x in range(w):
            if c.get(x, y):
                c.set(x, y, "#527f3c")
    # church on the highest rise: a drum with a conical roof
    peak = max(range(w), key=lambda x: hs[x])
    gx, gy = peak, h - hs[peak]
    stone, stone_d, roof = "#d8c7a6", "#a8967a", "#8c5a48"
    c.rect(gx - 7, gy - 6, gx + 7, gy + 1, stone)
    c.poly([(gx - 8, gy - 6), (gx, gy - 10), (gx + 8, gy - 6)], roof)
    c.rect(gx - 2, gy - 15, gx + 2, gy - 8, stone)
    c.rect(gx + 1, gy - 15, gx + 2, gy - 8, stone_d)
    c.poly([(gx - 3, gy - 15), (gx, gy - 21), (gx + 3, gy - 15)], roof)
    c.set(gx, gy - 22, stone_d)
    c.rect(gx - 5, gy - 3, gx - 4, gy - 1, "#5a4a3e")
    c.rect(gx + 3, gy - 3, gx + 4, gy - 1, "#5a4a3e")
    # poplars
    for x in list(range(10, w, 37)) + [peak + 16, peak - 18]:
        x = x % w
        base = h - hs[x] + 2
        tall = 14 + (x * 7) % 7
        c.ellipse(x, base - tall / 2, 2.2, tall / 2, "#3f6e35")
        c.ellipse(x - 0.7, base - tall / 2 - 1, 1.0, tall / 2 - 2, "#4f8540")
        c.rect(x, base - 1, x, base + 1, "#4e3a2a")
    return c


def cloud(variant):
    c = Canvas(48, 20)
    r = random.Random(variant * 13 + 5)
    puffs = [(10, 12, 6), (18, 9, 8), (28, 10, 7), (37, 13, 5)] if variant == 0 else \
        [(9, 13, 5), (17, 11, 6), (25, 8, 7), (33, 11, 6), (40, 14, 4)] if variant == 1 else \
        [(14, 12, 6), (24, 10, 7), (32, 13, 5)]
    for x, y, rad in puffs:
        c.disc(x + r.uniform(-0.5, 0.5), y, rad, "#e6e9f2")
    for x, y, rad in puffs:
        c.disc(x - 1, y - 1.5, rad - 1.5, "#ffffff")
    c.rect(4, 17, 44, 19, None)
    for x in range(48):
        for y in range(15, 18):
            if c.get(x, y):
                c.set(x, y, "#d2d7e6")
    return c


# ---------------------------------------------------------------- interface

def ring(size, fill, rim, rim_light=None):
    c = Canvas(size, size)
    m = (size - 1) / 2
    c.disc(m, m, m, rim)
    if rim_light:
        c.disc(m, m - 0.7, m - 0.6, rim_light)
    c.disc(m, m, m - 2, fill)
    return c


def joystick_base():
    c = ring(48, "#2b1d1a70", "#fff4e0a0", "#fff4e0d0")
    m = 23.5
    c.disc(m, m, 8, "#2b1d1a40")
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        # small arrow heads pointing outward
        for i in range(3):
            for j in range(-i, i + 1):
                x = m + dx * (19 - i) + (j if dy else 0)
                y = m + dy * (19 - i) + (j if dx else 0)
                c.set(x, y, "#fff4e0c0")
    return c


def joystick_knob():
    c = ring(24, "#d8463a", "k", None)
    c.disc(11.5, 11.5, 9.5, "#d8463a")
    c.disc(10.5, 10, 7, "#f27d62")
    c.disc(11.5, 12.5, 6.5, "#d8463a")
    c.disc(8, 7, 1.5, "#ffd0c0")
    return c


def button(icon):
    c = ring(32, "#2b1d1ab0", "#2b1d1a", None)
    c.disc(15.5, 15.5, 14, "#fff4e0e0")
    c.disc(15.5, 15.5, 12.5, "#d8463a" if icon == "fire" else "#3e7e6e")
    c.disc(15.5, 14.5, 11, "#e8604f" if icon == "fire" else "#4f9583")
    c.disc(15.5, 16.5, 11, "#d8463a" if icon == "fire" else "#3e7e6e")
    w = "#fff4e0"
    if icon == "jump":
        c.poly([(15.5, 6.5), (23.5, 15.5), (19, 15.5), (19, 24), (12, 24), (12, 15.5),
                (7.5, 15.5)], w)
    elif icon == "slide":
        # a chevron pair pointing along the ground, with a ground line
        for o in (0, 7):
            c.poly([(8 + o, 9), (12 + o, 9), (18 + o, 15.5), (12 + o, 22), (8 + o, 22),
                    (14 + o, 15.5)], w)
        c.rect(7, 24, 25, 25, w)
    elif icon == "fire":
        for r in (8.5,):
            for a in range(0, 360, 4):
                t = math.radians(a)
                c.set(15.5 + math.cos(t) * r, 15.5 + math.sin(t) * r, w)
                c.set(15.5 + math.cos(t) * (r - 1), 15.5 + math.sin(t) * (r - 1), w)
        c.rect(15, 4, 16, 11, w)
        c.rect(15, 20, 16, 27, w)
        c.rect(4, 15, 11, 16, w)
        c.rect(20, 15, 27, 16, w)
        c.rect(15, 15, 16, 16, w)
    elif icon == "pause":
        c.rect(10, 9, 13, 22, w)
        c.rect(18, 9, 21, 22, w)
    return c


def panel():
    """A framed board for menus and dialogs; stretch it as nine slices with 8-pixel borders."""
    c = Canvas(32, 32)
    c.rect(1, 1, 30, 30, "#6b4429")
    c.rect(0, 2, 31, 29, "#6b4429")
    c.rect(2, 0, 29, 31, "#6b4429")
    c.rect(2, 2, 29, 29, "#8a5a36")
    c.rect(2, 2, 29, 2, "#a87445")
    c.rect(4, 4, 27, 27, "#f3e2c2")
    c.rect(4, 4, 27, 5, "#e4cfa8")
    c.rect(3, 3, 28, 3, "#4e2f1d")
    c.rect(3, 28, 28, 28, "#4e2f1d")
    c.rect(3, 3, 3, 28, "#4e2f1d")
    c.rect(28, 3, 28, 28, "#4e2f1d")
    for x, y in ((2, 2), (29, 2), (2, 29), (29, 29)):
        c.set(x, y, "y")
    return c.outline("k")


def icon_coin():
    c = Canvas(12, 12)
    c.disc(5.5, 5.5, 5, "Y")
    c.disc(5.1, 5.1, 3.9, "y")
    c.rect(5, 3, 6, 8, "Y")
    c.rect(4, 3, 5, 3, "Y")
    c.set(3, 3, "u")
    c.set(3, 4, "u")
    return c.outline("k")


def icon_khinkali():
    c = Canvas(12, 12)
    c.ellipse(5.5, 7.5, 5.2, 3.2, "c")
    c.poly([(1, 7.5), (4.5, 2.5), (6.5, 2.5), (10, 7.5)], "c")
    for x0, x1 in ((4.6, 2.5), (5.5, 5.5), (6.4, 8.5)):
        c.line(x0, 3, x1, 8.5, "C")
    c.rect(5, 1, 6, 2, "c")
    c.ellipse(5.5, 9.7, 4.5, 1.0, "C")
    return c.outline("K")


def icon_lock():
    """A padlock: the sign of a level not open yet."""
    c = Canvas(12, 12)
    c.ascii(0, 0, [
        "...kkkkkk...",
        "..kxmmmmxk..",
        "..km....mk..",
        "..km....mk..",
        "..km....mk..",
        ".kkkkkkkkkk.",
        ".kyyyyyyyYk.",
        ".kyyyykyyYk.",
        ".kyyykkkyYk.",
        ".kyyyykyyYk.",
        ".kYYYYYYYYk.",
        ".kkkkkkkkkk.",
    ])
    return c


def icon_done():
    """A tick: the sign of a level finished."""
    c = Canvas(12, 12)
    c.ascii(0, 0, [
        "..........kk",
        ".........kgk",
        "........kgGk",
        ".......kgGk.",
        "kk....kgGk..",
        "kgk..kgGk...",
        "kGgkkgGk....",
        ".kGggGk.....",
        "..kGGk......",
        "...kk.......",
        "............",
        "............",
    ])
    return c


def house_arrow(way):
    """Points the way to the house: a gold arrow with a small upright house in its tail.
    `way` is where it points: "left", "right", "down" or "up"."""
    gold, gold_d, roof, wall = "#f7c948", "#c9962a", "#c0392b", "#efe0c4"
    c = Canvas(24, 24)
    c.poly([(12, 2.5), (22.5, 12), (12, 21.5)], gold)  # the head, pointing right
    c.rect(2, 7, 13, 16, gold)  # the shaft
    c.poly([(12, 13), (22.5, 12), (12, 21.5)], gold_d)
    c.rect(2, 15, 13, 16, gold_d)
    turns = {"right": 0, "down": 90, "up": -90}  # turned on a y-down canvas
    c = c.flip_x() if way == "left" else c.rotated(turns[way], 11.5, 11.5)
    # the house stays upright in the middle of the shaft
    x, y = {"right": (7.5, 11.5), "left": (15.5, 11.5), "down": (11.5, 7.5),
            "up": (11.5, 15.5)}[way]
    c.poly([(x - 4.5, y), (x, y - 4.5), (x + 4.5, y)], roof)
    c.rect(x - 3, y, x + 3, y + 3, wall)
    c.rect(x - 0.5, y + 1, x + 0.5, y + 3, "N")
    return c.outline("k")


def house_arrows():
    """The frames the house pointer picks by the side the house is on."""
    return [house_arrow(way) for way in ("left", "right", "down", "up")]


def icon_heart():
    c = Canvas(12, 11)
    c.disc(3.2, 3.5, 2.8, "r")
    c.disc(7.8, 3.5, 2.8, "r")
    c.poly([(0.5, 4), (5.5, 10), (10.5, 4)], "r")
    c.rect(5, 4, 6, 8, "r")
    c.disc(3, 3, 1, "q")
    c.set(2, 2, "w")
    c.line(9, 4, 6, 8, "R")
    return c.outline("k")
