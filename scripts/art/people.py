"""The hero and the street thug, drawn from parts: a head and a torso picture, limbs drawn as
short capsules between joints, each part outlined on its own so limbs stay readable when they
cross. All figures face right; the game mirrors them."""
import math

from pixel import Canvas

HERO_HEAD = [
    "...hhhhh..",
    "..hhhhhhh.",
    ".hhhHhhhhh",
    ".rrrrrrrrr",
    "rrrhsssss.",
    ".rhssssks.",
    "..hssssss.",
    "..hSsssSs.",
    "...SssSs..",
    "....Sss...",
]
HERO_HEAD_HURT = [
    "...hhhhh..",
    "..hhhhhhh.",
    ".hhhHhhhhh",
    ".rrrrrrrrr",
    "rrrhsssss.",
    ".rhsssksk.",
    "..hsssss..",
    "..hSssSSs.",
    "...SsSSs..",
    "....Sss...",
]
THUG_HEAD = [
    "..RRrrrr..",
    ".RRrrrrrr.",
    "RRRrrrrrr.",
    "..hhssss..",
    "..hsssss..",
    "..hkkkkkk.",
    "..hskkskk.",
    "..sSsssss.",
    "...SsKKs..",
    "....Sss...",
]
THUG_HEAD_HURT = [
    "..RRrrrr..",
    ".RRrrrrrr.",
    "RRRrrrrrr.",
    "..hhssss..",
    "..hsssss..",
    "..hkkkkk..",
    "..hsssss..",
    "..sSsssKs.",
    "...SsKKs..",
    "....Sss...",
]
HERO_TORSO = [
    ".rrrrrr.",
    "Rrrrrrrq",
    "Rrrrrrrq",
    "Rrrrrrrq",
    "RRrrrrrr",
    "RRrrrrrr",
    "NNNNNyNN",
    "BBbbbbbb",
]
THUG_TORSO = [
    ".pppppp.",
    "Ppppypii",
    "Ppppyppi",
    "PPppyppi",
    "PPpYpppp",
    "PPpppppp",
    "PPPppppp",
    "PPbbbbbP",
]


class Look:
    def __init__(self, head, hurt_head, torso, pants, pants_back, shoe, shoe_back, sleeve,
                 sleeve_back):
        self.head, self.hurt_head, self.torso = head, hurt_head, torso
        self.pants, self.pants_back = pants, pants_back
        self.shoe, self.shoe_back = shoe, shoe_back
        self.sleeve, self.sleeve_back = sleeve, sleeve_back


HERO = Look(HERO_HEAD, HERO_HEAD_HURT, HERO_TORSO, "b", "B", "n", "N", "r", "R")
THUG = Look(THUG_HEAD, THUG_HEAD_HURT, THUG_TORSO, "b", "B", "w", "W", "p", "P")


def limb(w, h, hip, thigh_deg, bend_deg, length, colour, shoe, leg_r=1.0):
    """One leg from hip (x, y): angles in degrees from straight down, positive forward."""
    layer = Canvas(w, h)
    a = math.radians(thigh_deg)
    kx, ky = hip[0] + math.sin(a) * length, hip[1] + math.cos(a) * length
    b = math.radians(thigh_deg - bend_deg)
    fx, fy = kx + math.sin(b) * length, ky + math.cos(b) * length
    layer.thick(hip[0], hip[1], kx, ky, leg_r, colour)
    layer.thick(kx, ky, fx, fy, leg_r * 0.9, colour)
    # The shoe points forward along the ground, tipped with the shin a little.
    tip = math.radians(thigh_deg - bend_deg + 90)
    for i in range(4):
        layer.set(fx + math.sin(tip) * (i - 0.5), fy + math.cos(tip) * (i - 0.5) * 0.3, shoe)
        layer.set(fx + math.sin(tip) * (i - 0.5), fy + 1 + math.cos(tip) * (i - 0.5) * 0.3, shoe)
    return layer.outline("k")


def arm(w, h, shoulder, upper_deg, bend_deg, colour, skin="s", length=4):
    """A swinging arm: sleeve, then a skin forearm and fist."""
    layer = Canvas(w, h)
    a = math.radians(upper_deg)
    ex, ey = shoulder[0] + math.sin(a) * length, shoulder[1] + math.cos(a) * length
    b = math.radians(upper_deg + bend_deg)
    hx, hy = ex + math.sin(b) * length, ey + math.cos(b) * length
    layer.thick(shoulder[0], shoulder[1], ex, ey, 1.0, colour)
    layer.thick(ex, ey, hx, hy, 0.7, skin)
    layer.disc(hx, hy, 1.0, skin)
    return layer.outline("k")


def upper_body(w, h, look, x, y, hurt=False):
    """Head and torso with the torso's top-left corner at (x, y)."""
    layer = Canvas(w, h)
    layer.ascii(x, y, look.torso)
    layer.ascii(x - 1, y - 10, look.hurt_head if hurt else look.head)
    return layer.outline("k")


def figure(look, legs, back_arm=None, front_arm=None, bob=0, w=24, h=32, hurt=False,
           lean=0, lift=0, grounded=True):
    """legs: ((thigh, bend) for the back leg, (thigh, bend) for the front leg). `bob` drops
    the upper body onto the hips; a grounded figure is moved so that its lowest foot stands
    on the bottom row (less `lift` pixels, for the flight of a running stride)."""
    c = Canvas(w, h)
    tx, ty = 8 + lean, 12 + bob
    hip_y = 19
    if back_arm:
        c.stamp(arm(w, h, (tx + 2, ty + 1), back_arm[0], back_arm[1], look.sleeve_back, "S"))
    (bt, bb), (ft, fb) = legs
    c.stamp(limb(w, h, (tx + 3 - lean, hip_y), bt, bb, 5, look.pants_back, look.shoe_back))
    c.stamp(upper_body(w, h, look, tx, ty, hurt))
    c.stamp(limb(w, h, (tx + 5 - lean, hip_y), ft, fb, 5, look.pants, look.shoe))
    if front_arm:
        c.stamp(arm(w, h, (tx + 5, ty + 1), front_arm[0], front_arm[1], look.sleeve, "s"))
    if grounded:
        bottom = max(y for y in range(h) for x in range(w) if c.px[y][x] is not None)
        c = c.shifted(0, (h - 1 - lift) - bottom)
    return c


STAND = ((-4, 0), (4, 0))
# Run cycle, six frames: (thigh, knee bend) per leg; the back leg runs half a cycle behind.
RUN = [(32, 25), (12, 10), (-18, 20), (-38, 75), (-8, 95), (22, 65)]
RUN_BOB = [0, 1, 0, 0, 1, 0]
RUN_LIFT = [1, 0, 0, 1, 0, 0]
WALK = [(20, 10), (0, 5), (-20, 15), (2, 40)]
WALK_BOB = [0, 0, 0, 0]


def run_frames(look, with_arms=False):
    frames = []
    n = len(RUN)
    for i in range(n):
        front, back = RUN[i], RUN[(i + n // 2) % n]
        swing = -RUN[i][0] * 0.9
        frames.append(figure(look, (back, front), back_arm=(swing, -40), bob=RUN_BOB[i],
                             lift=RUN_LIFT[i]))
    return frames


def walk_frames(look):
    frames = []
    n = len(WALK)
    for i in range(n):
        front, back = WALK[i], WALK[(i + n // 2) % n]
        frames.append(figure(look, (back, front), back_arm=(-front[0], -20),
                             front_arm=(front[0] * 0.8, -25), bob=WALK_BOB[i]))
    return frames


def walk_frames_back_arm(look):
    """Walking with only the back arm swinging (the front arm is a sprite of its own)."""
    frames = []
    n = len(WALK)
    for i in range(n):
        front, back = WALK[i], WALK[(i + n // 2) % n]
        frames.append(figure(look, (back, front), back_arm=(-front[0], -20), bob=WALK_BOB[i]))
    return frames


def idle_frames(look, arms=False):
    frames = []
    for bob in (0, 0, 1, 1):
        fa = (8, -20) if arms else None
        frames.append(figure(look, STAND, back_arm=(-6, -10), front_arm=fa, bob=bob))
    return frames


def jump_frames(look):
    rise = figure(look, ((-20, 60), (55, 95)), back_arm=(-150, 20), grounded=False)
    fall = figure(look, ((-10, 20), (30, 40)), back_arm=(-120, 10), grounded=False)
    return [rise, fall]


def attack_frames(look):
    wind = figure(look, ((-10, 5), (14, 10)), back_arm=(-30, -20), front_arm=(-60, -90),
                  lean=-1)
    punch = figure(look, ((-20, 5), (22, 10)), back_arm=(-50, -30), front_arm=(85, 0), lean=1)
    back = figure(look, ((-12, 5), (16, 10)), back_arm=(-30, -20), front_arm=(40, -60))
    return [wind, punch, back]


def slide_frame(look, w=32, h=24, dust=False):
    """Low slide: front leg out along the ground, body leaning back, back hand trailing."""
    c = Canvas(w, h)
    hip = (15, 19)
    shoulder = (10, 12)
    c.stamp(arm(w, h, (shoulder[0] + 1, shoulder[1] + 1), -140, -20, look.sleeve_back, "S",
                length=5))
    c.stamp(limb(w, h, (hip[0] - 1, hip[1]), 60, 110, 5, look.pants_back, look.shoe_back))
    torso = Canvas(w, h)
    torso.thick(hip[0] - 1, hip[1] - 1, shoulder[0] + 1, shoulder[1] + 1, 2.4, look.torso[2][3])
    torso.thick(hip[0] - 2, hip[1], shoulder[0], shoulder[1] + 2, 1.0, look.torso[2][0])
    torso.line(hip[0] - 2, hip[1] + 1, hip[0] + 1, hip[1] - 2, look.torso[6][1])
    torso.ascii(shoulder[0] - 5, shoulder[1] - 10, look.head)
    c.stamp(torso.outline("k"))
    c.stamp(limb(w, h, hip, 84, 0, 5, look.pants, look.shoe))
    if dust:
        for x, y in ((29, 21), (30, 19), (31, 21), (27, 22), (5, 22)):
            c.set(x, y, "W")
    return c


def fit(c, w, h, centre=True):
    """Crops a big canvas to w x h: the drawing centred across, standing on the bottom row."""
    xs = [x for y in range(c.h) for x in range(c.w) if c.px[y][x] is not None]
    ys = [y for y in range(c.h) for x in range(c.w) if c.px[y][x] is not None]
    x0, x1, y1 = min(xs), max(xs), max(ys)
    dx = (w - (x1 - x0 + 1)) // 2 - x0 if centre else 0
    dy = (h - 1) - y1
    out = Canvas(w, h)
    out.stamp(c, dx, dy)
    return out


def die_frames(look, w=32, h=32):
    def big(fig):
        b = Canvas(64, 48)
        b.stamp(fig, 20, 16)
        return b

    stand = big(figure(look, ((-6, 0), (8, 0)), back_arm=(-40, -10), hurt=True, lean=-1))
    knees = big(figure(look, ((-30, 80), (20, 90)), back_arm=(-100, -10), hurt=True, bob=3))
    fall = knees.rotated(-35, 33, 46)
    down = big(figure(look, ((-2, 0), (6, 10)), back_arm=(-170, 0), hurt=True))
    down = down.rotated(-90, 33.5, 46.5)
    limp = big(figure(look, ((-4, 0), (10, 25)), back_arm=(-175, 0), hurt=True))
    limp = limp.rotated(-90, 33.5, 46.5)
    return [fit(stand, w, h), fit(fall, w, h), fit(down, w, h), fit(limp, w, h)]
