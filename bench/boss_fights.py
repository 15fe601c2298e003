#!/usr/bin/env python3
"""Each level's boss fight, played by the bot for a run of seeds, beside the aims for it.

    bench/boss_fights.py [--program build/tenthwave] [--seeds 1-10] [--seconds 300]
                         [--levels Level01,Level02,Level03,Level04] [--still SECONDS] [--jobs 4]

A boss-only start: each level is played from a copy of the game's data in a temporary folder
(every file linked, none copied but the level scenes), where the level's wave director starts
at the boss wave (`waveCounter` 10, set through the scene's overrides), and the tutorial has
been seen. Each run is `--headless --autoplay --fight-report` and ends when the boss has died
(its level is then complete) or after --seconds; where the level was restarted, the fight
that ended with the boss's death counts. The table gives, per level, the mean and the
range over the seeds of the fight's length, the hero's damage, the largest damage one source
dealt within a second (as a share of his full health), the hits on the boss from the front and
from behind with their criticals, and the hero's deaths; then the aims, each met or not.

--still S plays each level with no input at all for S seconds instead (a hero who stands
still): does the boss kill him? With --alone the boss wave's one regular enemy (which comes
with the boss) is a walker, who hurts no one, so every hit on the hero is the boss's.

Run by hand (not part of ./test); exit status 0 whatever the figures.
"""
import argparse
import concurrent.futures
import json
import os
import sys
import tempfile

from game_runs import LEVELS, PROGRAM, ROOT, fresh_data, run, seeds_of
BOSS_WAVE = 10
SHARE_IN_ONE_SECOND = 0.40   # of the hero's full health, by one source
FIGHT_SECONDS = (25, 150)    # under the bot
STILL_SECONDS = 120          # a hero who stands still dies within this



def boss_only_assets(assets, levels, folder, alone):
    """A copy of `assets` in `folder`: links to every file but the levels' scenes, whose wave
    director starts at the boss wave; `alone`: its one regular enemy is a walker, who hurts
    no one, so that all the hero's damage is the boss's."""
    for name in os.listdir(assets):
        if name != "scenes":
            os.symlink(os.path.join(assets, name), os.path.join(folder, name))
    scenes = os.path.join(folder, "scenes")
    os.mkdir(scenes)
    for name in os.listdir(os.path.join(assets, "scenes")):
        source = os.path.join(assets, "scenes", name)
        if name[:-len(".json")] not in levels:
            os.symlink(source, os.path.join(scenes, name))
            continue
        with open(source, encoding="utf-8") as f:
            scene = json.load(f)
        # The director is placed by the level itself or by the shared level base; either way
        # the placement's overrides reach it by its path, "WaveDirector".
        placed = [o for o in scene.get("objects", [])
                  if o.get("template") in ("WaveDirector", "LevelBase")]
        if not placed:
            sys.exit(f"boss_fights: {name} places no WaveDirector")
        for director in placed:
            values = (director.setdefault("overrides", {}).setdefault("WaveDirector", {})
                      .setdefault("EnemySpawnerScript", {}))
            values["waveCounter"] = BOSS_WAVE
            if alone:
                values["enemyPrefabs"] = ["Walker"]
        with open(os.path.join(scenes, name), "w", encoding="utf-8") as f:
            json.dump(scene, f)


def play(program, assets, level, seed, seconds, still, work):
    """One run's fight in `level`, or None: its first fight that the boss lost, or its last
    one before the bot moved on to another level (a restart starts another fight; after a
    win the bot goes on to the next level), with the fights before it as "restarts"."""
    data = fresh_data(work, level, seed)
    report = os.path.join(work, f"{level}-{seed}.json")
    command = [program, "--headless", "--scene", level, "--seed", str(seed), "--seconds",
               str(seconds), "--data-dir", data, "--fight-report", report,
               "--log", os.path.join(work, f"{level}-{seed}.log")]
    if not still:
        command.append("--autoplay")
    run(command, f"{level} seed {seed}", TENTHWAVE_ASSETS=assets)
    try:
        with open(report, encoding="utf-8") as f:
            fights = json.load(f)["fights"]
    except (OSError, ValueError, KeyError):
        return None
    ours = []
    for fight in fights:
        if fight["boss"] != fights[0]["boss"]:
            break
        ours.append(fight)
        if fight["bossDied"]:
            break
    if not ours:
        return None
    return dict(ours[-1], restarts=len(ours) - 1)


def spread(values, form="{:.0f}"):
    if not values:
        return "-"
    mean = sum(values) / len(values)
    return f"{form.format(mean)} ({form.format(min(values))}-{form.format(max(values))})"


def largest_share(fight):
    return fight["largestDamageInOneSecond"] / max(fight["heroMaxHealth"], 1)


def table(results, still):
    head = ("level", "boss", "died", "seconds", "hero damage", "max 1 s share", "by",
            "front hits", "front crits", "back hits", "back crits", "hero deaths", "restarts")
    rows = [head]
    for level, fights in results.items():
        got = [f for f in fights if f]
        by = sorted({f.get("largestDamageSource", "-") for f in got})
        rows.append((level, got[0]["boss"] if got else "-",
                     f"{sum(f['bossDied'] for f in got)}/{len(fights)}",
                     spread([f["seconds"] for f in got], "{:.1f}"),
                     spread([sum(f["heroDamage"].values()) for f in got]),
                     spread([100 * largest_share(f) for f in got], "{:.0f}%"),
                     ",".join(by),
                     spread([f["hitsFromFront"] for f in got]),
                     spread([f["criticalsFromFront"] for f in got]),
                     spread([f["hitsFromBehind"] for f in got]),
                     spread([f["criticalsFromBehind"] for f in got]),
                     spread([f["heroDeaths"] for f in got], "{:.1f}"),
                     sum(f["restarts"] for f in got)))
    widths = [max(len(str(r[i])) for r in rows) for i in range(len(head))]
    for r in rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
    print()
    for level, fights in results.items():
        got = [f for f in fights if f]
        print(level + ":")
        if still:
            killed = sum(1 for f in got if f["heroDeaths"] > 0)
            print(f"  a hero who stands still is killed within {STILL_SECONDS} s: "
                  f"{killed}/{len(fights)} runs  (aim: all)")
            continue
        front_crits = sum(f["criticalsFromFront"] for f in got)
        back = sum(f["hitsFromBehind"] for f in got)
        back_crits = sum(f["criticalsFromBehind"] for f in got)
        share = max((largest_share(f) for f in got), default=0)
        lengths = [f["seconds"] for f in got if f["bossDied"]]
        inside = sum(1 for s in lengths if FIGHT_SECONDS[0] <= s <= FIGHT_SECONDS[1])
        print(f"  frontal hits that were criticals: {front_crits}  (aim: 0)")
        print(f"  hits from behind that were criticals: {back_crits} of {back}  (aim: all)")
        print(f"  largest share of full health one source took in a second: "
              f"{100 * share:.0f}%  (aim: at most {100 * SHARE_IN_ONE_SECOND:.0f}%)")
        print(f"  fights of {FIGHT_SECONDS[0]}-{FIGHT_SECONDS[1]} s: {inside} of "
              f"{len(fights)}  (aim: all; {len(fights) - len(lengths)} bosses did not die)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=PROGRAM)
    parser.add_argument("--seeds", default="1-10")
    parser.add_argument("--seconds", type=float, default=300)
    parser.add_argument("--levels", default=",".join(LEVELS))
    parser.add_argument("--still", type=float, default=0,
                        help="no input for this many seconds instead of the bot")
    parser.add_argument("--alone", action="store_true",
                        help="the boss wave's one regular enemy is a harmless walker")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    levels = args.levels.split(",")
    seconds = args.still or args.seconds
    with tempfile.TemporaryDirectory(prefix="boss_fights-") as work:
        assets = os.path.join(work, "assets")
        os.mkdir(assets)
        boss_only_assets(os.path.join(ROOT, "assets"), levels, assets, args.alone)
        jobs = {}
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for level in levels:
                for seed in seeds_of(args.seeds):
                    jobs[(level, seed)] = pool.submit(play, args.program, assets, level, seed,
                                                      seconds, bool(args.still), work)
        results = {level: [jobs[(level, s)].result() for s in seeds_of(args.seeds)]
                   for level in levels}
    mode = f"no input, {seconds:.0f} s" if args.still else f"--autoplay, at most {seconds:.0f} s"
    if args.alone:
        mode += ", the boss alone (its wave's regular enemy a harmless walker)"
    print(f"Boss fights from the boss wave, seeds {args.seeds}, {mode}\n")
    table(results, bool(args.still))
    return 0


if __name__ == "__main__":
    sys.exit(main())
