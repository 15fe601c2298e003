"""The hero's aiming arm, the six weapons and what they fire. Weapons point right, drawn at
32 pixels a unit (half the hero's pixel size, about true to life beside him). Their pivot, where
the hand holds them, lies on the barrel's line (so that a gun mirrored across its barrel still
fires from its drawn muzzle) and far enough forward that a gun hanging from the resting arm ends
above the hero's feet: at most 17 pixels from the pivot to the far end. Projectiles point
right (+x is their direction of flight)."""
from pixel import Canvas, pixel_point

GUNMETAL = "#3a3b42"
OLIVE = "#5f6b3a"
OLIVE_DARK = "#434b28"
OLIVE_LIGHT = "#8a9656"
BRASS = "#d9a93e"


def aim_arm():
    """Hangs straight down at rotation 0: shoulder at the top, fist at the bottom."""
    w, h = 7, 14
    c = Canvas(w, h)
    c.rect(1, 1, 5, 5, "r")
    c.rect(1, 1, 1, 5, "R")
    c.rect(5, 2, 5, 4, "q")
    c.rect(2, 6, 4, 10, "s")
    c.rect(2, 6, 2, 10, "S")
    c.rect(1, 10, 5, 12, "s")
    c.rect(1, 11, 1, 12, "S")
    c.set(4, 11, "S")
    c.outline("k")
    return c, pixel_point(w, h, 3, 2), pixel_point(w, h, 3, 11)


def gun(parts, w, h, grip, muzzle):
    c = Canvas(w, h)
    for kind, *args in parts:
        getattr(c, kind)(*args)
    c.outline("k")
    return c, pixel_point(w, h, *grip), pixel_point(w, h, *muzzle)


def ak47():
    return gun([
        ("poly", [(0, 2), (8, 3), (8, 6), (0, 8)], "n"),
        ("line", 0, 2, 7, 3, "j"),
        ("rect", 0, 7, 1, 7, "N"),
        ("rect", 8, 2, 15, 5, "M"),
        ("rect", 8, 2, 15, 2, "m"),
        ("poly", [(9, 5), (12, 5), (11, 9), (8, 9)], "N"),
        ("poly", [(13, 5), (16, 5), (19, 9), (16, 10)], "M"),
        ("line", 14, 6, 16, 9, "m"),
        ("rect", 16, 3, 21, 5, "n"),
        ("rect", 16, 3, 21, 3, "j"),
        ("rect", 16, 2, 24, 2, "m"),
        ("rect", 22, 3, 29, 4, "M"),
        ("rect", 22, 3, 29, 3, "m"),
        ("rect", 26, 1, 26, 2, "M"),
    ], 31, 11, (14, 3), (29, 3))


def m16a4():
    return gun([
        ("poly", [(0, 2), (7, 3), (7, 6), (0, 7)], GUNMETAL),
        ("rect", 0, 2, 5, 2, "M"),
        ("rect", 7, 2, 16, 5, GUNMETAL),
        ("rect", 7, 2, 16, 2, "M"),
        ("rect", 8, 1, 15, 1, "M"),
        ("rect", 9, 0, 9, 0, "M"), ("rect", 11, 0, 11, 0, "M"), ("rect", 13, 0, 13, 0, "M"),
        ("poly", [(8, 5), (11, 5), (10, 9), (7, 9)], GUNMETAL),
        ("rect", 12, 6, 14, 9, "M"),
        ("rect", 12, 6, 12, 9, GUNMETAL),
        ("rect", 17, 2, 23, 5, "M"),
        ("rect", 17, 2, 23, 2, "m"),
        ("rect", 18, 4, 18, 4, GUNMETAL), ("rect", 20, 4, 20, 4, GUNMETAL),
        ("rect", 22, 4, 22, 4, GUNMETAL),
        ("rect", 23, 0, 23, 1, GUNMETAL),
        ("rect", 24, 3, 30, 3, "M"),
        ("rect", 24, 4, 29, 4, GUNMETAL),
    ], 32, 11, (15, 3), (30, 3))


def shotgun():
    return gun([
        ("poly", [(0, 2), (8, 3), (8, 5), (0, 7)], "n"),
        ("line", 0, 2, 7, 3, "j"),
        ("poly", [(7, 4), (10, 4), (9, 8), (7, 8)], "N"),
        ("rect", 8, 2, 13, 4, "M"),
        ("rect", 8, 2, 13, 2, "m"),
        ("rect", 14, 2, 28, 2, "x"),
        ("rect", 14, 3, 28, 3, "M"),
        ("rect", 14, 4, 24, 4, "M"),
        ("rect", 16, 4, 21, 5, "n"),
        ("rect", 16, 4, 21, 4, "j"),
        ("rect", 27, 1, 27, 1, "m"),
    ], 30, 10, (13, 2), (28, 2))


def pistol():
    return gun([
        ("rect", 1, 1, 10, 3, "m"),
        ("rect", 1, 1, 10, 1, "x"),
        ("rect", 2, 3, 9, 3, "M"),
        ("poly", [(1, 3), (5, 3), (4, 8), (1, 8)], "N"),
        ("rect", 1, 4, 1, 7, "n"),
        ("rect", 5, 4, 6, 5, "M"),
        ("rect", 10, 0, 10, 0, "M"),
    ], 12, 10, (3, 2), (10, 2))


def rpg():
    return gun([
        # launch tube with a wooden heat guard, two grips and the big warhead up front
        ("rect", 0, 4, 25, 6, OLIVE),
        ("rect", 0, 4, 25, 4, OLIVE_LIGHT),
        ("rect", 0, 6, 25, 6, OLIVE_DARK),
        ("rect", 0, 3, 1, 7, OLIVE_DARK),
        ("rect", 9, 3, 16, 7, "n"),
        ("rect", 9, 3, 16, 3, "j"),
        ("rect", 12, 1, 13, 2, "M"),
        ("poly", [(8, 7), (10, 7), (9, 11), (7, 11)], "N"),
        ("poly", [(17, 7), (19, 7), (19, 10), (17, 10)], "N"),
        ("poly", [(25, 3), (29, 1), (33, 3), (36, 5), (33, 7), (29, 9), (25, 7)], OLIVE),
        ("poly", [(26, 3), (29, 2), (33, 3), (33, 4), (26, 4)], OLIVE_LIGHT),
        ("poly", [(26, 7), (29, 8), (33, 7), (33, 6), (26, 6)], OLIVE_DARK),
        ("rect", 35, 5, 36, 5, "M"),
    ], 38, 12, (21, 5), (36, 5))


def m32():
    return gun([
        ("poly", [(0, 3), (6, 4), (6, 7), (0, 8)], GUNMETAL),
        ("rect", 0, 3, 4, 3, "M"),
        ("rect", 6, 3, 11, 6, "M"),
        ("poly", [(7, 6), (10, 6), (9, 11), (6, 11)], GUNMETAL),
        # the six-round drum
        ("ellipse", 14, 6, 4, 4, OLIVE),
        ("ellipse", 13.5, 5.2, 2.5, 2.0, OLIVE_LIGHT),
        ("rect", 11, 6, 17, 6, OLIVE_DARK),
        ("rect", 14, 3, 14, 9, OLIVE_DARK),
        ("rect", 17, 3, 27, 6, "M"),
        ("rect", 17, 3, 27, 3, "m"),
        ("rect", 20, 2, 26, 2, GUNMETAL),
        ("rect", 21, 7, 23, 9, GUNMETAL),
    ], 29, 12, (12, 4), (27, 4))


def bullet():
    c = Canvas(8, 3)
    c.rect(0, 1, 2, 1, "F")
    c.rect(3, 0, 6, 2, "f")
    c.rect(4, 1, 7, 1, "u")
    c.set(7, 1, "w")
    return c


def pistol_bullet():
    c = Canvas(5, 3)
    c.rect(0, 0, 2, 2, BRASS)
    c.rect(0, 0, 2, 0, "u")
    c.rect(3, 0, 3, 2, "Y")
    c.set(4, 1, "Y")
    return c.outline("k")


def rocket(flame):
    c = Canvas(18, 7)
    # flame behind the motor, changing with the frame
    fl = [(0, 3, "f"), (1, 2, "F"), (1, 4, "F"), (2, 3, "f"), (3, 3, "u"), (2, 2, "F"),
          (2, 4, "F")]
    if flame:
        fl += [(0, 2, "Z"), (0, 4, "Z"), (1, 3, "u")]
    body = Canvas(18, 7)
    body.rect(5, 2, 11, 4, OLIVE)
    body.rect(5, 2, 11, 2, OLIVE_LIGHT)
    body.rect(5, 4, 11, 4, OLIVE_DARK)
    body.poly([(11, 1), (14, 1), (16.5, 2.5), (16.5, 4.5), (14, 6), (11, 6)], OLIVE)
    body.rect(12, 2, 14, 2, OLIVE_LIGHT)
    body.rect(12, 5, 14, 5, OLIVE_DARK)
    body.set(16, 3, "M")
    body.rect(5, 1, 6, 1, "M")
    body.rect(5, 5, 6, 5, "M")
    body.outline("k")
    for x, y, k in fl:
        c.set(x, y, k)
    c.stamp(body)
    return c


def grenade_round():
    c = Canvas(8, 6)
    c.rect(0, 1, 3, 4, BRASS)
    c.rect(0, 1, 3, 1, "u")
    c.ellipse(4.5, 2.5, 2.6, 2.2, OLIVE)
    c.rect(4, 1, 5, 1, OLIVE_LIGHT)
    c.rect(4, 4, 5, 4, OLIVE_DARK)
    c.rect(3, 1, 3, 4, "Y")
    return c.outline("k")


def muzzle_flash(stage):
    c = Canvas(12, 9)
    if stage == 0:
        c.poly([(0, 3), (5, 1), (11, 4), (5, 7), (0, 5)], "F")
        c.poly([(0, 3.5), (4, 2.5), (8, 4), (4, 5.5), (0, 4.5)], "f")
        c.rect(0, 4, 5, 4, "u")
        c.set(6, 0, "F")
        c.set(6, 8, "F")
    elif stage == 1:
        c.poly([(0, 2), (4, 0), (9, 4), (4, 8), (0, 6)], "Z")
        c.poly([(0, 3), (4, 2), (7, 4), (4, 6), (0, 5)], "F")
        c.rect(0, 4, 3, 4, "f")
    else:
        c.poly([(0, 3), (3, 2), (6, 4), (3, 6), (0, 5)], "Z")
        c.set(8, 2, "F")
        c.set(8, 6, "F")
    return c
