"""The enemy roster beyond the street thug: the gunman (body and gun arm), the Mavne rifleman,
the bomber and his grenade, the Tuntula jumper, and the laser turret with its bolt. Figures
reuse the people kit; everything faces right."""
import math

from pixel import Canvas, pixel_point
import people

# ---------------------------------------------------------------- the gunman

GUNMAN_HEAD = [
    "...KKKK...",
    "..KKKKKK..",
    "..rrrrrr..",
    "KKKKKKKKKK",
    "..hsssss..",
    "..hsskssk.",
    "..hsssss..",
    "..sShhhhs.",
    "...SsssS..",
    "....Sss...",
]
GUNMAN_HEAD_HURT = [
    "...KKKK...",
    "..KKKKKK..",
    "..rrrrrr..",
    "KKKKKKKKKK",
    "..hsssss..",
    "..hskskkk.",
    "..hsssss..",
    "..sShhhhs.",
    "...SsKkS..",
    "....Sss...",
]
GUNMAN_TORSO = [
    ".KKKKKK.",
    "KKKwrwKK",
    "KKKwrwKK",
    "KKKKrKKK",
    "KKKKKKMK",
    "KKKKKKMK",
    "NNNNyNNN",
    "MMmmmmmM",
]
GUNMAN = people.Look(GUNMAN_HEAD, GUNMAN_HEAD_HURT, GUNMAN_TORSO, "m", "M", "N", "n", "K", "M")


def gunman_arm():
    """The gun arm: hangs straight down at rotation 0 with the pistol pointing down along it,
    4 degrees of the aim are in the art's lean. Pivot at the shoulder, 'muzzle' at the
    barrel's end."""
    w, h = 7, 17
    c = Canvas(w, h)
    c.rect(1, 1, 5, 5, "K")
    c.rect(5, 2, 5, 4, "M")
    c.rect(2, 6, 4, 9, "s")
    c.rect(2, 6, 2, 9, "S")
    c.rect(1, 9, 5, 11, "s")
    c.rect(2, 11, 4, 15, "#3a3b42")
    c.rect(4, 12, 4, 15, "x")
    c.outline("k")
    return c, pixel_point(w, h, 3, 2), pixel_point(w, h, 3, 16)


# ---------------------------------------------------------------- the Mavne rifleman

MAVNE_HEAD = [
    "..GGGGGG..",
    ".GGgGGgGG.",
    "GGGGGGGGGG",
    "..hsssss..",
    "..hsskssk.",
    "..hsssss..",
    "..sSsssss.",
    "...SsssS..",
    "...KKKKK..",
    "....Sss...",
]
MAVNE_HEAD_HURT = [
    "..GGGGGG..",
    ".GGgGGgGG.",
    "GGGGGGGGGG",
    "..hsssss..",
    "..hskskkk.",
    "..hsssss..",
    "..sSsssKs.",
    "...SsKKS..",
    "...KKKKK..",
    "....Sss...",
]
MAVNE_TORSO = [
    ".gGggGg.",
    "GgglgGgl",
    "GGggGggl",
    "gGgGggGl",
    "GGgggGgg",
    "GgGggggG",
    "NNNNyNNN",
    "GGgGgggG",
]
MAVNE = people.Look(MAVNE_HEAD, MAVNE_HEAD_HURT, MAVNE_TORSO, "G", "E", "N", "N", "g", "G")


def rifle():
    c = Canvas(13, 4)
    c.poly([(0, 0), (3, 1), (3, 3), (0, 3)], "n")
    c.rect(3, 1, 9, 2, "#3a3b42")
    c.rect(10, 1, 12, 1, "#3a3b42")
    c.rect(5, 3, 6, 3, "#3a3b42")
    c.rect(4, 1, 8, 1, "x")
    return c.outline("k")


def grounded(c, lift=0):
    bottom = max(y for y in range(c.h) for x in range(c.w) if c.px[y][x] is not None)
    return c.shifted(0, (c.h - 1 - lift) - bottom)


def with_rifle(legs, bob=0, back_arm=(60, -60), w=28):
    """A figure holding a rifle level at the chest, barrel to the right."""
    fig = people.figure(MAVNE, legs, back_arm=back_arm, bob=bob, w=w, grounded=False)
    tx, ty = 8, 12 + bob
    fig.stamp(rifle(), tx + 2, ty + 2)
    fig.stamp(people.arm(w, 32, (tx + 5, ty + 1), 70, 20, "g", "s", length=3))
    return grounded(fig)


def mavne_idle():
    return [with_rifle(people.STAND, bob=b) for b in (0, 0, 1, 1)]


def mavne_walk():
    frames = []
    n = len(people.WALK)
    for i in range(n):
        front, back = people.WALK[i], people.WALK[(i + n // 2) % n]
        frames.append(with_rifle((back, front)))
    return frames


# ---------------------------------------------------------------- the bomber

BOMBER_HEAD = [
    "..rrrrrr..",
    ".rrqrrrrr.",
    "rrrrrrrrRR",
    "..hsssss.R",
    "..hsskssk.",
    "..hsssss..",
    "..sSssKss.",
    "...SsssS..",
    "...SssS...",
    "....Sss...",
]
BOMBER_HEAD_HURT = [
    "..rrrrrr..",
    ".rrqrrrrr.",
    "rrrrrrrrRR",
    "..hsssss.R",
    "..hskskkk.",
    "..hsssss..",
    "..sSsKKss.",
    "...SKKsS..",
    "...SssS...",
    "....Sss...",
]
BOMBER_TORSO = [
    ".oOooOo.",
    "OoGoGooo",
    "OoGoGooo",
    "OOooooGo",
    "OOoooooo",
    "OOooGooo",
    "NNNNyNNN",
    "EEeeeeeE",
]
BOMBER = people.Look(BOMBER_HEAD, BOMBER_HEAD_HURT, BOMBER_TORSO, "e", "E", "N", "N", "o", "O")


def hand_of(tx, ty, upper, bend, length=4):
    a = math.radians(upper)
    ex, ey = tx + 5 + math.sin(a) * length, ty + 1 + math.cos(a) * length
    b = math.radians(upper + bend)
    return ex + math.sin(b) * length, ey + math.cos(b) * length


def bomber_throw():
    """Wind-up with the grenade behind the head, release high in front, follow-through."""
    poses = [((-10, 5), (14, 10), (-150, 20), True, -1),
             ((-20, 5), (22, 10), (150, -20), False, 1),
             ((-12, 5), (16, 10), (60, -20), False, 0)]
    frames = []
    for back_leg, front_leg, front_arm, holding, lean in poses:
        fig = people.figure(BOMBER, (back_leg, front_leg), back_arm=(-20, -20),
                            front_arm=front_arm, lean=lean, grounded=False)
        if holding:
            hx, hy = hand_of(8 + lean, 12, *front_arm)
            ball = Canvas(fig.w, fig.h)
            ball.disc(hx, hy - 1, 1.6, "G")
            ball.set(hx, hy - 3, "x")
            fig.stamp(ball.outline("k"))
        frames.append(grounded(fig))
    return frames


def grenade():
    c = Canvas(7, 8)
    c.ellipse(3, 4.5, 2.6, 3.0, "G")
    c.rect(2, 2, 4, 6, "g")
    c.rect(3, 3, 3, 3, "l")
    c.rect(2, 0, 4, 1, "M")
    c.set(5, 0, "x")
    return c.outline("k")


# ---------------------------------------------------------------- the Tuntula

def tuntula(pose):
    """A big hairy jumping spider, 24 x 16. pose: 0/1 crouched (legs breathing), 2 in the air
    (legs spread), 3 dead (on its back, legs curled)."""
    w, h = 24, 16
    c = Canvas(w, h)
    body = "#4a2f3a"
    shade = "#301d26"
    hair = "#6d4655"
    mark = "#e0a02c"
    legs = Canvas(w, h)
    spread = {0: 0, 1: 1, 2: 4, 3: 0}[pose]
    for side in (-1, 1):
        for i in range(4):
            hip = (12 + side * (1 + i * 0.8), 9)
            reach = 4 + i * 0.6 + spread * 0.5
            knee = (hip[0] + side * reach, 6 - i * 0.6 - spread * 0.4)
            foot = (knee[0] + side * (2 + spread * 0.3), 15 if pose != 2 else 14)
            if pose == 3:
                knee = (hip[0] + side * 2.5, 4 - i * 0.5)
                foot = (hip[0] + side * (1 + i * 0.5), 2)
            legs.thick(hip[0], hip[1], knee[0], knee[1], 0.5, shade if i % 2 else body)
            legs.thick(knee[0], knee[1], foot[0], foot[1], 0.45, shade if i % 2 else body)
    c.stamp(legs.outline("k"))
    b = Canvas(w, h)
    b.ellipse(12, 8 if pose != 3 else 9, 6, 4, body)
    b.ellipse(12, 7 if pose != 3 else 10, 4.5, 2.5, hair)
    b.ellipse(17, 9, 2.6, 2.2, body)
    for x, y in ((10, 7), (12, 6), (14, 7)):
        b.set(x, y if pose != 3 else y + 3, mark)
    if pose != 3:
        b.set(18, 8, "#ff4d3a")
        b.set(19, 9, "#ff4d3a")
        b.set(18, 10, "w")
    else:
        b.set(18, 9, "k")
        b.set(19, 10, "k")
    c.stamp(b.outline("k"))
    if pose == 3:
        c = c.rotated(180, 11.5, 8.5).flip_x()
    return grounded(c)


# ---------------------------------------------------------------- the laser turret

def laser_gun():
    """The turret's barrel, pointing up (+y) at rotation 0; the pivot is its hub."""
    w, h = 10, 20
    c = Canvas(w, h)
    c.disc(4.5, 15, 4, "M")
    c.disc(4.5, 15, 2.5, "m")
    c.rect(3, 1, 6, 12, "m")
    c.rect(3, 1, 3, 12, "M")
    c.rect(5, 2, 5, 11, "x")
    c.rect(2, 0, 7, 2, "M")
    c.set(4, 15, "#ff4d3a")
    c.set(5, 15, "#ff4d3a")
    c.outline("k")
    return c, (0.5, 1 - 15.5 / h), pixel_point(w, h, 4.5, 0)


def laser_gun_base():
    w, h = 18, 9
    c = Canvas(w, h)
    c.poly([(2, 8.9), (4, 2), (13, 2), (15, 8.9)], "#3a3b42")
    c.rect(0, 7, 17, 8, "M")
    c.rect(5, 3, 12, 4, "m")
    c.rect(6, 4, 11, 4, "#ff4d3a")
    return c.outline("k")


def laser_bolt(stage):
    """The bolt flies along its local +y axis (the way the turret points)."""
    c = Canvas(5, 12)
    glow = ["#ff4d3a", "#ff7a5c"][stage]
    c.rect(0, 1, 4, 10, glow + "88")
    c.rect(1, 0, 3, 11, glow)
    c.rect(2, 1, 2, 10, "#fff0f0")
    return c
