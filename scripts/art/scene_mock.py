"""Composes a made-up level view from the sprite files, to judge the art together.

`python3 scripts/art/scene_mock.py OUT.png`: a 20 x 12 unit view at 16 pixels per unit,
scaled up. Placement follows the sprite format: each sheet's pivot goes at the object's
position, y up."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sprite_png import read_sheet, write_png, blend  # noqa: E402

HERE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
PPU = 16
VW, VH = 320, 192


def sheet(name):
    settings, frames = read_sheet(os.path.join(HERE, name + ".txt"))
    return settings, frames


def points(name):
    pts = {}
    with open(os.path.join(HERE, name + ".txt")) as f:
        for line in f:
            w = line.split()
            if w and w[0] == "point":
                pts[w[1]] = (float(w[2]), float(w[3]))
    return pts


class View:
    def __init__(self):
        self.px = [[(0, 0, 0, 255)] * VW for _ in range(VH)]

    def put(self, x, y, c):
        if 0 <= x < VW and 0 <= y < VH and c[3]:
            self.px[y][x] = blend(self.px[y][x], c)

    def draw(self, name, wx, wy, frame=0, angle=0.0, flip=False, sx=1.0, sy=1.0):
        """Draws a sheet with its pivot at world (wx, wy); angle in degrees, counter-clockwise."""
        settings, frames = sheet(name)
        img = frames[frame % len(frames)]
        h, w = len(img), len(img[0])
        px_, py_ = settings["pivot"]
        # pivot in image pixel coordinates (x right, y down)
        pivx, pivy = px_ * w, (1 - py_) * h
        cx, cy = wx * PPU, VH - wy * PPU
        a = math.radians(angle)
        ca, sa = math.cos(a), math.sin(a)
        r = int(math.hypot(w * sx, h * sy)) + 2
        for oy in range(int(cy) - r, int(cy) + r):
            for ox in range(int(cx) - r, int(cx) + r):
                # screen offset to local (y up), undo rotation and scale
                dx, dy = ox + 0.5 - cx, -(oy + 0.5 - cy)
                lx = (ca * dx + sa * dy) / sx
                ly = (-sa * dx + ca * dy) / sy
                if flip:
                    lx = -lx
                ix, iy = math.floor(pivx + lx), math.floor(pivy - ly)
                if 0 <= ix < w and 0 <= iy < h:
                    self.put(ox, oy, img[iy][ix])


def hero(v, x, y, aim_deg, weapon, frame=0, sheet_name="hero_run"):
    """The hero with his arm aimed: arm rotation z = aim + 90, weapon turned -90 in the arm."""
    v.draw(sheet_name, x, y, frame)
    settings, frames = sheet(sheet_name)
    w, h = len(frames[0][0]), len(frames[0])
    sp = points(sheet_name)["shoulder"]
    sx = x + (sp[0] - settings["pivot"][0]) * w / PPU
    sy = y + (sp[1] - settings["pivot"][1]) * h / PPU
    z = aim_deg + 90
    asets, aframes = sheet("hero_arm")
    aw, ah = len(aframes[0][0]), len(aframes[0])
    hand = points("hero_arm")["hand"]
    hx = (hand[0] - asets["pivot"][0]) * aw / PPU
    hy = (hand[1] - asets["pivot"][1]) * ah / PPU
    a = math.radians(z)
    wx = sx + hx * math.cos(a) - hy * math.sin(a)
    wy = sy + hx * math.sin(a) + hy * math.cos(a)
    v.draw(weapon, wx, wy, angle=z - 90)
    v.draw("hero_arm", sx, sy, angle=z)


def main():
    out = sys.argv[1]
    v = View()
    # sky stretched across, then parallax layers
    v.draw("bg_sky", 10, 0, sx=VW / 4.0)
    v.draw("bg_mountains", 8, 2.2)
    v.draw("bg_mountains", 24, 2.2)
    v.draw("bg_cloud", 4, 10, 0)
    v.draw("bg_cloud", 13, 9.2, 1)
    v.draw("bg_cloud", 18.5, 10.6, 2)
    v.draw("bg_hills", 6, 1.5)
    v.draw("bg_hills", 22, 1.5)
    for i in range(21):
        v.draw("ground_top", i + 0.5, 1.5)
        v.draw("ground_fill", i + 0.5, 0.5)
    v.draw("house", 4, 2)
    v.draw("platform", 14, 5.5)
    hero(v, 9, 2, 10, "weapon_ak47", 1)
    v.draw("muzzle_flash", 10.95, 3.45, angle=10)
    v.draw("bullet", 12.5, 3.7, angle=10)
    v.draw("gangsta_walk", 16, 2, 1, flip=True)
    v.draw("gangsta_attack", 18.5, 2, 1, flip=True)
    v.draw("gangsta_die", 13, 2, 3)
    for i, cx in enumerate((12.2, 12.8, 13.6)):
        v.draw("coin", cx, 2.4 + 0.2 * i, i)
    v.draw("khinkali", 14, 6.0)
    v.draw("mushroom", 15, 5.5)
    v.draw("explosion", 17.5, 6.5, 2)
    # interface
    v.draw("ui_joystick_base", 2, 1.8)
    v.draw("ui_joystick_knob", 2.4, 1.8)
    v.draw("ui_button_fire", 18.6, 1.4)
    v.draw("ui_button_jump", 16.5, 1.0)
    v.draw("ui_button_slide", 18.6, 3.5)
    v.draw("ui_button_pause", 19.2, 11.2)
    v.draw("ui_icon_heart", 0.7, 11.3)
    v.draw("ui_icon_coin", 0.7, 10.4)
    v.draw("ui_icon_khinkali", 0.7, 9.5)
    scale = int(os.environ.get("SCALE", "3"))
    big = [[v.px[y // scale][x // scale] for x in range(VW * scale)] for y in range(VH * scale)]
    write_png(out, VW * scale, VH * scale, big)


if __name__ == "__main__":
    main()
