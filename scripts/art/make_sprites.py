"""Draws the game's pixel art and writes it to assets/sprites/ as sprite text files.

Run `python3 scripts/art/make_sprites.py` after changing any drawing here; the written files
are committed. `python3 scripts/art/sprite_png.py /tmp/all.png` shows them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from pixel import Canvas, write_sheet, pixel_point  # noqa: E402
import people  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def out(name):
    return os.path.join(OUT, name + ".txt")


def characters():
    # The hero's front arm is a sprite of its own; the body sheets mark where it hangs.
    shoulder = [("shoulder", pixel_point(24, 32, 13, 13))]
    write_sheet(out("hero_idle"), people.idle_frames(people.HERO), fps=4, points=shoulder,
                comment="The hero standing. The aiming arm hangs from the 'shoulder' point.")
    write_sheet(out("hero_run"), people.run_frames(people.HERO), fps=12, points=shoulder,
                comment="The hero running, one full stride.")
    write_sheet(out("hero_jump"), people.jump_frames(people.HERO), fps=0, points=shoulder,
                comment="Frame 1 while rising, frame 2 while falling.")
    write_sheet(out("hero_slide"), [people.slide_frame(people.HERO, dust=d) for d in (0, 1)],
                fps=10, points=[("shoulder", pixel_point(32, 24, 11, 13))],
                comment="The hero sliding on his back foot.")
    write_sheet(out("hero_die"), people.die_frames(people.HERO), fps=6, loop=False,
                comment="Hit, knees give way, down; stays on the last frame.")
    write_sheet(out("gangsta_walk"), people.walk_frames(people.THUG), fps=8,
                comment="Street thug walking toward the hero.")
    write_sheet(out("gangsta_attack"), people.attack_frames(people.THUG), fps=8,
                comment="Wind-up, punch, recover.")
    write_sheet(out("gangsta_die"), people.die_frames(people.THUG), fps=6, loop=False,
                comment="Hit, knees give way, down; stays on the last frame.")
    write_sheet(out("gangsta_idle"), people.idle_frames(people.THUG, arms=True), fps=4,
                comment="Street thug standing (in range, not attacking).")


# Weapons are drawn at half the hero's pixel size, so that they are about true to life beside
# him and a gun hanging from the resting arm stays above his feet.
GUN_PPU = 32


def gear():
    import gear as g
    arm, shoulder, hand = g.aim_arm()
    write_sheet(out("hero_arm"), [arm], pivot=shoulder, fps=0, points=[("hand", hand)],
                comment="The hero's aiming arm. At rotation 0 it hangs straight down; the pivot "
                        "is the shoulder.\nThe held weapon sits at 'hand', turned -90 degrees "
                        "so its barrel runs down the arm.")
    for name, fn, label in (("weapon_ak47", g.ak47, "AK-47"), ("weapon_m16a4", g.m16a4, "M16A4"),
                            ("weapon_shotgun", g.shotgun, "Shotgun"),
                            ("weapon_pistol", g.pistol, "Pistol"), ("weapon_rpg", g.rpg, "RPG"),
                            ("weapon_m32", g.m32, "M32 grenade launcher")):
        img, grip, muzzle = fn()
        write_sheet(out(name), [img], ppu=GUN_PPU, pivot=grip, fps=0,
                    points=[("muzzle", muzzle)],
                    comment=label + ", barrel to the right; the pivot is where the hand holds "
                                    "it, on the barrel's line; 'muzzle' the barrel's end.")
    centre = (0.5, 0.5)
    write_sheet(out("bullet"), [g.bullet()], pivot=centre, fps=0,
                comment="Rifle and shotgun tracer, flying right.")
    write_sheet(out("bullet_pistol"), [g.pistol_bullet()], pivot=centre, fps=0,
                comment="Pistol round, flying right.")
    write_sheet(out("rocket"), [g.rocket(0), g.rocket(1)], pivot=centre, fps=16,
                comment="RPG rocket, flying right, motor flame flickering.")
    write_sheet(out("grenade_round"), [g.grenade_round()], pivot=centre, fps=0,
                comment="M32 grenade round, flying right.")
    write_sheet(out("muzzle_flash"), [g.muzzle_flash(i) for i in range(3)], pivot=(0, 0.5),
                fps=30, loop=False, comment="Shown at a muzzle, pointing along the shot.")


def enemy_roster():
    import enemies as e
    import people as p
    shoulder = [("shoulder", pixel_point(24, 32, 13, 13))]
    write_sheet(out("gunman_idle"), p.idle_frames(e.GUNMAN), fps=4, points=shoulder,
                comment="The gunman standing; his gun arm is a sprite of its own at 'shoulder'.")
    write_sheet(out("gunman_walk"), p.walk_frames_back_arm(e.GUNMAN), fps=8, points=shoulder,
                comment="The gunman walking toward the hero.")
    write_sheet(out("gunman_die"), p.die_frames(e.GUNMAN), fps=6, loop=False,
                comment="Hit, knees give way, down; stays on the last frame.")
    arm, pivot, muzzle = e.gunman_arm()
    write_sheet(out("gunman_arm"), [arm], pivot=pivot, fps=0, points=[("muzzle", muzzle)],
                comment="The gunman's gun arm, hanging straight down at rotation 0 with the "
                        "pistol along it;\nthe pivot is the shoulder, 'muzzle' the barrel's end.")
    write_sheet(out("mavne_idle"), e.mavne_idle(), fps=4,
                comment="The Mavne rifleman standing, rifle level toward the hero.")
    write_sheet(out("mavne_walk"), e.mavne_walk(), fps=8, comment="The Mavne walking.")
    write_sheet(out("mavne_die"), p.die_frames(e.MAVNE), fps=6, loop=False,
                comment="Hit, knees give way, down; stays on the last frame.")
    write_sheet(out("bomber_idle"), p.idle_frames(e.BOMBER, arms=True), fps=4,
                comment="The bomber standing.")
    write_sheet(out("bomber_walk"), p.walk_frames(e.BOMBER), fps=8, comment="The bomber walking.")
    write_sheet(out("bomber_throw"), e.bomber_throw(), fps=8, loop=False,
                comment="Wind-up with the grenade, release (frame 2), follow-through.")
    write_sheet(out("bomber_die"), p.die_frames(e.BOMBER), fps=6, loop=False,
                comment="Hit, knees give way, down; stays on the last frame.")
    write_sheet(out("grenade"), [e.grenade()], pivot=(0.5, 0.5), fps=0,
                comment="The bomber's hand grenade.")
    write_sheet(out("tuntula_idle"), [e.tuntula(0), e.tuntula(1)], fps=4,
                comment="The Tuntula crouched between jumps, legs breathing.")
    write_sheet(out("tuntula_jump"), [e.tuntula(2)], fps=0, comment="The Tuntula in the air.")
    write_sheet(out("tuntula_die"), [e.tuntula(0), e.tuntula(3)], fps=4, loop=False,
                comment="The Tuntula flipped on its back.")
    gun, hub, tip = e.laser_gun()
    write_sheet(out("laser_gun"), [gun], pivot=hub, fps=0, points=[("muzzle", tip)],
                comment="Laser turret barrel, pointing up (+y) at rotation 0; the pivot is the hub.")
    write_sheet(out("laser_gun_base"), [e.laser_gun_base()], fps=0,
                comment="Laser turret pedestal.")
    write_sheet(out("laser_bolt"), [e.laser_bolt(0), e.laser_bolt(1)], pivot=(0.5, 0.5), fps=16,
                comment="Laser bolt, flying along +y (the way the turret points).")


def world():
    import world as w
    centre = (0.5, 0.5)
    write_sheet(out("coin"), [w.coin(i) for i in range(4)], pivot=centre, fps=10,
                comment="A coin spinning on the spot.")
    write_sheet(out("khinkali"), [w.khinkali()], pivot=centre, fps=0,
                comment="A khinkali dumpling, the second currency.")
    write_sheet(out("mushroom"), [w.mushroom()], pivot=(0.5, 0), fps=0,
                comment="Healing mushroom.")
    write_sheet(out("explosion"), [w.explosion(i) for i in range(6)], pivot=centre, fps=14,
                loop=False, comment="Rocket, grenade and bomb blast: fireball, then smoke.")
    write_sheet(out("particle_spark"), [w.spark(i) for i in range(3)], pivot=centre, fps=12,
                loop=False, comment="Hot spark, fading out.")
    write_sheet(out("particle_smoke"), [w.smoke(i) for i in range(4)], pivot=centre, fps=8,
                loop=False, comment="Smoke puff, growing and fading.")
    write_sheet(out("particle_dust"), [w.dust(i) for i in range(3)], pivot=centre, fps=10,
                loop=False, comment="Dust puff (jumps, landings, slides).")
    write_sheet(out("particle_dot"), [w.dot(i) for i in range(4)], pivot=centre, fps=10,
                loop=False, comment="Plain white square dots, largest first, for tinting.")
    write_sheet(out("hit_flash"), [w.hit_flash(i) for i in range(2)], pivot=centre, fps=20,
                loop=False, comment="A bullet striking: flash, then a burst of points.")

    tile = (0.5, 0.5)
    write_sheet(out("ground_top"), [w.ground_top()], pivot=tile, fps=0,
                comment="Surface tile, one unit: grass over earth. Tiles side by side.")
    write_sheet(out("ground_fill"), [w.ground_fill()], pivot=tile, fps=0,
                comment="Earth tile, one unit, for below ground_top.")
    write_sheet(out("platform"), [w.platform()], pivot=(0.5, 1), fps=0,
                comment="A ledge three units wide; the pivot is the middle of its top edge.")
    write_sheet(out("house"), [w.house()], pivot=(0.5, 0), fps=0,
                comment="The level's house, four units square; its door is in the middle.")

    write_sheet(out("bg_sky"), [w.sky()], pivot=(0.5, 0), fps=0,
                comment="Sky gradient, twelve units high; stretch it across the view.")
    write_sheet(out("bg_mountains"), [w.mountains()], pivot=(0.5, 0), fps=0,
                comment="Far mountains; repeats left to right without a seam.")
    write_sheet(out("bg_hills"), [w.hills()], pivot=(0.5, 0), fps=0,
                comment="Near hills with poplars and a church; repeats left to right.")
    write_sheet(out("bg_cloud"), [w.cloud(i) for i in range(3)], pivot=centre, fps=0,
                comment="Three different clouds: the frames are variants, not an animation.")

    ui = (0.5, 0.5)
    write_sheet(out("ui_joystick_base"), [w.joystick_base()], pivot=ui, fps=0,
                comment="On-screen joystick ring.")
    write_sheet(out("ui_joystick_knob"), [w.joystick_knob()], pivot=ui, fps=0,
                comment="On-screen joystick knob.")
    for icon in ("jump", "slide", "fire", "pause"):
        write_sheet(out("ui_button_" + icon), [w.button(icon)], pivot=ui, fps=0,
                    comment="Round touch button: " + icon + ".")
    write_sheet(out("ui_panel"), [w.panel()], pivot=ui, fps=0, slice_border=8,
                comment="Panel background: drawn as nine slices with 8-pixel borders.")
    write_sheet(out("ui_icon_coin"), [w.icon_coin()], pivot=ui, fps=0,
                comment="Coin counter icon.")
    write_sheet(out("ui_icon_khinkali"), [w.icon_khinkali()], pivot=ui, fps=0,
                comment="Khinkali counter icon.")
    write_sheet(out("ui_icon_heart"), [w.icon_heart()], pivot=ui, fps=0,
                comment="Health icon.")
    write_sheet(out("ui_icon_lock"), [w.icon_lock()], pivot=ui, fps=0,
                comment="A level not open yet.")
    write_sheet(out("ui_icon_done"), [w.icon_done()], pivot=ui, fps=0,
                comment="A level finished.")
    write_sheet(out("ui_house_arrow"), w.house_arrows(), pivot=ui, fps=0,
                comment="Points to the house from the screen's edge during the break; the "
                        "frames are the four ways:\n0 left, 1 right, 2 down, 3 up.")


def main():
    os.makedirs(OUT, exist_ok=True)
    characters()
    enemy_roster()
    gear()
    world()


if __name__ == "__main__":
    main()
