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


if __name__ == "__main__":
    main()
