"""The bosses' pixel art, written to assets/sprites/ as sprite text files.

Run `python3 scripts/art/bosses.py` after changing a drawing here; the written files are
committed. Figures face right; the game mirrors them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from pixel import Canvas, write_sheet, pixel_point  # noqa: E402
import people  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def out(name):
    return os.path.join(OUT, name + ".txt")


# The first boss: a heavy in a black suit and a flat cap, with a beard.
BOSS1_HEAD = [
    "..MMMMMMM.",
    ".MMMMMMMMM",
    "MMxmmmmmmm",
    "..hhssss..",
    "..hsssss..",
    "..hskssks.",
    "..hhssssh.",
    "..hhhSShh.",
    "...hhhhh..",
    "....hhh...",
]
BOSS1_HEAD_HURT = [
    "..MMMMMMM.",
    ".MMMMMMMMM",
    "MMxmmmmmmm",
    "..hhssss..",
    "..hsssss..",
    "..hskksks.",
    "..hhsssSh.",
    "..hhhSShh.",
    "...hhhhh..",
    "....hhh...",
]
BOSS1_TORSO = [
    ".KKwwKK.",
    "KKKwrKKK",
    "KKKwrKKK",
    "KKKKrKKK",
    "KKKKKKKK",
    "KKKKKKKK",
    "KKKKKKKK",
    "NNNyNNNN",
]
BOSS1 = people.Look(BOSS1_HEAD, BOSS1_HEAD_HURT, BOSS1_TORSO, "M", "K", "k", "k", "K", "k")


def boss1_gun():
    """A heavy drum-fed gun, barrel pointing down from the grip at the top: the boss turns it
    from there (90 degrees points it forward)."""
    c = Canvas(9, 22)
    c.rect(2, 0, 6, 5, "n")          # grip and stock
    c.rect(1, 5, 7, 10, "M")         # receiver
    c.disc(4, 8, 2.6, "m")           # drum
    c.rect(3, 10, 5, 20, "m")        # barrel
    c.rect(3, 10, 3, 20, "x")
    c.rect(2, 19, 6, 21, "M")        # muzzle
    return c.outline("k")


def alert_mark():
    """The '!' that floats over the boss while he charges."""
    c = Canvas(8, 14)
    c.rect(2, 0, 5, 8, "r")
    c.rect(3, 0, 3, 7, "q")
    c.rect(2, 10, 5, 13, "r")
    return c.outline("k")


def cooldown_steam(i):
    c = Canvas(12, 12)
    for k, (x, y, r) in enumerate(((3, 8, 2.2), (7, 5, 2.6), (5, 2, 1.8))):
        c.disc(x + (i + k) % 2, y - i % 2, r, "W" if k % 2 else "w")
    return c.outline("K")


# The second boss: a gunslinger in a long coat; his hat is an object of its own (worn or thrown).
BOSS2_HEAD = [
    "..........",
    "..........",
    "..........",
    "..hhssss..",
    "..hsssss..",
    "..hskssks.",
    "..hssssss.",
    "..hhSSSSh.",
    "...hhsss..",
    "....Sss...",
]
BOSS2_HEAD_HURT = [
    "..........",
    "..........",
    "..........",
    "..hhssss..",
    "..hsssss..",
    "..hskkskk.",
    "..hssssss.",
    "..hhSkkSh.",
    "...hhsss..",
    "....Sss...",
]
BOSS2_TORSO = [
    ".nnwwnn.",
    "NnnwwnnN",
    "NnnyynnN",
    "NnnnnnnN",
    "NNnnnnnN",
    "NNnnnnnn",
    "NNNnnnnn",
    "NNkykkNN",
]
BOSS2 = people.Look(BOSS2_HEAD, BOSS2_HEAD_HURT, BOSS2_TORSO, "B", "b", "k", "k", "n", "N")


def boss2_hat(spin=0):
    """A wide-brimmed hat; `spin` tilts it for the thrown copy's frames."""
    c = Canvas(14, 8)
    c.rect(4, 1, 9, 4, "e")
    c.rect(4, 4, 9, 4, "r")
    c.rect(1, 5, 12, 6, "E")
    c.rect(5, 1, 6, 3, "d")
    c = c.outline("k")
    return c if spin == 0 else c.rotated(spin * 45, 7, 4)


def boss2_gun():
    """A long revolver, barrel down from the grip at the top."""
    c = Canvas(6, 14)
    c.rect(1, 0, 4, 3, "n")
    c.rect(1, 3, 4, 6, "m")
    c.rect(2, 6, 3, 13, "x")
    c.rect(2, 6, 2, 13, "m")
    return c.outline("k")


def boss2_throw_frames():
    wind = people.figure(BOSS2, ((-10, 5), (14, 10)), back_arm=(-150, 10), lean=-1)
    release = people.figure(BOSS2, ((-20, 5), (22, 10)), back_arm=(60, -10), lean=1)
    follow = people.figure(BOSS2, ((-12, 5), (16, 10)), back_arm=(30, -30))
    return [wind, release, follow]


def main():
    shoulder = [("gun", pixel_point(24, 32, 13, 13))]
    write_sheet(out("boss1_walk"), people.walk_frames_back_arm(BOSS1), fps=6, points=shoulder,
                comment="The first boss walking; his gun is an object of its own at 'gun'.")
    write_sheet(out("boss1_idle"), people.idle_frames(BOSS1), fps=4, points=shoulder,
                comment="The first boss standing: charging, shooting, resting.")
    write_sheet(out("boss1_die"), people.die_frames(BOSS1), fps=6, loop=False,
                comment="The first boss falls; stays on the last frame.")
    write_sheet(out("boss1_gun"), [boss1_gun()], pivot=pixel_point(9, 22, 4, 2), fps=0,
                comment="The first boss's gun, barrel down; the pivot is the grip.")
    write_sheet(out("boss1_alert"), [alert_mark()], pivot=(0.5, 0), fps=0,
                comment="Alert mark over the first boss while he charges.")
    write_sheet(out("boss1_steam"), [cooldown_steam(i) for i in range(4)], pivot=(0.5, 0),
                fps=6, comment="Steam over the first boss while he cools down.")

    # Drawn at 8 pixels a unit: the second boss's root must keep a scale of 1 (he turns by
    # writing +1 or -1), so his size comes from the art.
    hand = [("gun", pixel_point(24, 32, 13, 13)), ("hat", pixel_point(24, 32, 12, 2))]
    write_sheet(out("boss2_walk"), people.walk_frames_back_arm(BOSS2), ppu=8, fps=6, points=hand,
                comment="The second boss walking; gun and worn hat are objects of their own.")
    write_sheet(out("boss2_idle"), people.idle_frames(BOSS2), ppu=8, fps=4, points=hand,
                comment="The second boss standing and facing the hero.")
    write_sheet(out("boss2_throw"), boss2_throw_frames(), ppu=8, fps=8, loop=False, points=hand,
                comment="Wind-up, release (the hat leaves the hand), follow-through.")
    write_sheet(out("boss2_die"), people.die_frames(BOSS2), ppu=8, fps=6, loop=False,
                comment="The second boss falls; stays on the last frame.")
    write_sheet(out("boss2_hat"), [boss2_hat(i) for i in range(4)], ppu=8, pivot=(0.5, 0.5),
                fps=10, comment="The second boss's hat: frame 1 worn, all four spinning in flight.")
    write_sheet(out("boss2_gun"), [boss2_gun()], ppu=8, pivot=pixel_point(6, 14, 2, 1), fps=0,
                comment="The second boss's revolver, barrel down; the pivot is the grip.")


# The third boss: a hooded storm caller floating on a swirl of cloud, drawn at half the
# game's pixel density (ppu 8) so its pixels match the first boss's doubled ones.
def boss3_figure(bob=0, arms_up=False, hurt=False):
    c = Canvas(24, 36)
    y = bob
    # Cloud he floats on.
    for x, cy, r in ((5, 31, 3.2), (10, 32, 3.6), (15, 32, 3.4), (19, 31, 3)):
        c.disc(x, cy + (x + bob) % 2 * 0, r, "W")
    for x, cy, r in ((8, 30, 2), (14, 30, 2.2)):
        c.disc(x, cy, r, "w")
    # Robe: a wide trapezoid tapering into the cloud.
    c.poly([(7, 12 + y), (17, 12 + y), (20, 29), (4, 29)], "p")
    c.poly([(7, 12 + y), (10, 12 + y), (8, 29), (4, 29)], "P")
    c.rect(11, 14 + y, 12, 28, "i")              # seam
    c.rect(6, 20 + y, 18, 21 + y, "y")           # sash
    # Hood and face.
    c.disc(12, 8 + y, 5, "P")
    c.disc(12, 8 + y, 4, "p")
    c.rect(10, 7 + y, 16, 11 + y, "s")
    c.rect(10, 7 + y, 11, 11 + y, "S")
    eye = "r" if hurt else "u"
    c.set(13, 8 + y, eye)
    c.set(15, 8 + y, eye)
    c.rect(12, 10 + y, 15, 11 + y, "W")          # beard
    c.set(12, 3 + y, "P")
    # Arms: raised to call lightning, else held at the sides with sparking hands.
    if arms_up:
        c.thick(8, 14 + y, 4, 5 + y, 1.2, "P")
        c.thick(16, 14 + y, 20, 5 + y, 1.2, "p")
        hands = ((4, 4 + y), (20, 4 + y))
    else:
        c.thick(8, 14 + y, 5, 21 + y, 1.2, "P")
        c.thick(16, 14 + y, 19, 21 + y, 1.2, "p")
        hands = ((5, 22 + y), (19, 22 + y))
    for hx, hy in hands:
        c.disc(hx, hy, 1.2, "s")
    c.outline("k")
    for hx, hy in hands:
        for dx, dy in ((-1, -2), (1, -2), (0, -3)) if arms_up else ((-2, 0), (2, 0)):
            c.set(hx + dx, hy + dy, "z")
    return c


def boss3_die_frames():
    frames = []
    for i in range(4):
        f = boss3_figure(bob=min(3 * i, 8), hurt=True)
        if i >= 2:
            f = f.rotated(-30 * (i - 1), 12, 30)
        frames.append(f)
    return frames


def lightning_bolt(i):
    """A jagged bolt from the top edge to the bottom, its fork changing with the frame."""
    c = Canvas(12, 48)
    x = 6
    pts = [(x, 0)]
    for k, y in enumerate(range(5, 48, 5)):
        x = 6 + ((k + i) % 3 - 1) * 3
        pts.append((x, y))
    pts.append((6, 47))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.thick(x0, y0, x1, y1, 1.3, "z")
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, "w")
    fx, fy = pts[3 + i % 3]
    c.line(fx, fy, fx + (3 if i % 2 else -3), fy + 6, "z")
    return c.outline("t")


def main3():
    write_sheet(out("boss3_hover"), [boss3_figure(b) for b in (0, 0, 1, 1)], ppu=8, fps=4,
                comment="The third boss floating on his cloud.")
    write_sheet(out("boss3_cast"), [boss3_figure(0, True), boss3_figure(1, True)], ppu=8,
                fps=6, comment="The third boss calling lightning, arms raised.")
    write_sheet(out("boss3_die"), boss3_die_frames(), ppu=8, fps=6, loop=False,
                comment="The third boss sinks and tips over; stays on the last frame.")
    write_sheet(out("boss3_lightning"), [lightning_bolt(i) for i in range(3)], ppu=8,
                pivot=(0.5, 1), fps=20,
                comment="A lightning bolt hanging from its pivot at the top, 6 units long.")


# The fourth boss: a bald prize fighter in a vest whose right fist is a rocket glove. Drawn
# from the people kit at ppu 8 so its pixels match the first boss's doubled ones; the arm is
# an object of its own at 'arm', hanging down from its pivot at the shoulder.
BOSS4_HEAD = [
    "...ssss...",
    "..sssssss.",
    ".ssssssss.",
    "..hsssss..",
    "..ssssss..",
    "..sskssk..",
    "..Sssssss.",
    "..SsRRRs..",
    "...SsSs...",
    "....Sss...",
]
BOSS4_HEAD_HURT = [
    "...ssss...",
    "..sssssss.",
    ".ssssssss.",
    "..hsssss..",
    "..ssssss..",
    "..skksks..",
    "..Sssssss.",
    "..SsRRRs..",
    "...SSSs...",
    "....Sss...",
]
BOSS4_TORSO = [
    ".tttttt.",
    "TttsstTt",
    "TtssssTt",
    "TTsssstt",
    "TTtssttt",
    "TTtttttt",
    "yyyyyyyy",
    "RRRRRRRR",
]
BOSS4 = people.Look(BOSS4_HEAD, BOSS4_HEAD_HURT, BOSS4_TORSO, "R", "R", "w", "W", "s", "S")


def boss4_arm():
    """The glove arm hanging down from the shoulder at the top; the glove is drawn apart."""
    c = Canvas(6, 14)
    c.thick(3, 1, 3, 6, 1.4, "s")
    c.thick(3, 6, 3, 11, 1.2, "S")
    c.rect(2, 11, 4, 13, "m")     # launcher cuff at the wrist
    return c.outline("k")


def glove(charging=False):
    """A red boxing glove flying or pointing along +x, its cuff at the left."""
    c = Canvas(12, 10)
    c.rect(0, 3, 2, 6, "m")
    c.rect(0, 3, 0, 6, "M")
    c.ellipse(7, 4.5, 4, 3.6, "r")
    c.ellipse(8, 3.5, 2.2, 1.6, "q")
    c.rect(4, 6, 7, 7, "R")
    c.set(6, 2, "w")
    if charging:
        c.recolour({"r": "o", "R": "O", "q": "f"})
    return c.outline("k")


def main4():
    arm = [("arm", pixel_point(24, 32, 13, 13))]
    write_sheet(out("boss4_walk"), people.walk_frames_back_arm(BOSS4), ppu=8, fps=6,
                points=arm, comment="The fourth boss walking; his glove arm is an object "
                "of its own at 'arm'.")
    write_sheet(out("boss4_idle"), people.idle_frames(BOSS4), ppu=8, fps=4, points=arm,
                comment="The fourth boss standing and aiming his glove.")
    write_sheet(out("boss4_die"), people.die_frames(BOSS4), ppu=8, fps=6, loop=False,
                comment="The fourth boss falls; stays on the last frame.")
    write_sheet(out("boss4_arm"), [boss4_arm()], ppu=8, pivot=pixel_point(6, 14, 3, 0),
                fps=0, comment="The fourth boss's arm, hanging down; the pivot is the shoulder.")
    write_sheet(out("boss4_glove"), [glove(), glove(True)], ppu=8, pivot=(0.3, 0.5), fps=0,
                comment="The fourth boss's glove pointing along +x: frame 0 as worn and "
                "flying, frame 1 glowing while it charges.")


if __name__ == "__main__":
    main()
    main3()
    main4()
