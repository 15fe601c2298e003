#!/usr/bin/env python3
"""Each level played whole by the bot for a run of seeds: is it finished, and what does a wave
cost the hero? Later levels should cost more.

    bench/level_damage.py [--program build/tenthwave] [--seeds 1-10] [--seconds 900]
                          [--levels Level01,Level02,Level03,Level04] [--jobs 3]

Each run starts in the level from a fresh data folder (the tutorial seen) as
`--headless --autoplay --fight-report`; the report's "levels" list gives each play of a level
with the wave it reached and the hero's damage, and the log marks each scene's start ("Scene
NAME") and each finished level ("Level complete"). The plays of the asked level up to the first
finished one count (a restart is a further play): their damage over the waves they reached is
the damage per wave.

Run by hand (not part of ./test); exit status 0 whatever the figures.
"""
import argparse
import concurrent.futures
import json
import os
import sys
import tempfile

from game_runs import LEVELS, PROGRAM, fresh_data, run, seeds_of



def play(program, level, seed, seconds, work):
    """The run's plays of `level` before it left for another scene, and whether it finished."""
    data = fresh_data(work, level, seed)
    report = os.path.join(work, f"{level}-{seed}.json")
    log = os.path.join(work, f"{level}-{seed}.log")
    command = [program, "--headless", "--autoplay", "--scene", level, "--seed", str(seed),
               "--seconds", str(seconds), "--data-dir", data, "--fight-report", report,
               "--log", log, "--report-every", "100000"]
    run(command, f"{level} seed {seed}")
    try:
        with open(report, encoding="utf-8") as f:
            levels = json.load(f).get("levels", [])
        with open(log, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except (OSError, ValueError):
        return None
    # Each level scene's start in the log, and whether that play was finished.
    finished_plays = []
    for line in lines:
        if line.startswith("Scene "):
            if line.startswith("Scene Level"):
                finished_plays.append(False)
        elif line == "Level complete" and finished_plays:
            finished_plays[-1] = True
    plays = []
    finished = False
    for one, done in zip(levels, finished_plays):
        if one["scene"] != level:
            break
        plays.append(one)
        if done:
            finished = True
            break
    if not plays:
        return None
    waves = sum(p["wave"] for p in plays)
    return {"finished": finished, "plays": len(plays),
            "perWave": sum(p["heroDamage"] for p in plays) / max(waves, 1),
            "deaths": sum(p["heroDeaths"] for p in plays),
            "seconds": sum(p["seconds"] for p in plays)}


def spread(values, form="{:.1f}"):
    if not values:
        return "-"
    mean = sum(values) / len(values)
    return f"{form.format(mean)} ({form.format(min(values))}-{form.format(max(values))})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=PROGRAM)
    parser.add_argument("--seeds", default="1-10")
    parser.add_argument("--seconds", type=float, default=900)
    parser.add_argument("--levels", default=",".join(LEVELS))
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()
    levels = args.levels.split(",")
    seeds = seeds_of(args.seeds)
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            jobs = {(level, seed): pool.submit(play, args.program, level, seed, args.seconds,
                                               work)
                    for level in levels for seed in seeds}
            results = {level: [jobs[(level, seed)].result() for seed in seeds]
                       for level in levels}
    print(f"Whole levels under the bot, seeds {args.seeds}, at most {args.seconds:.0f} s\n")
    rows = [("level", "finished", "damage per wave", "plays", "hero deaths", "seconds")]
    means = []
    for level, runs in results.items():
        got = [r for r in runs if r]
        per_wave = [r["perWave"] for r in got]
        means.append(sum(per_wave) / len(per_wave) if per_wave else 0)
        rows.append((level, f"{sum(r['finished'] for r in got)}/{len(runs)}", spread(per_wave),
                     spread([r["plays"] for r in got], "{:.1f}"),
                     spread([r["deaths"] for r in got], "{:.1f}"),
                     spread([r["seconds"] for r in got], "{:.0f}")))
    widths = [max(len(str(r[i])) for r in rows) for i in range(len(rows[0]))]
    for r in rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
    rising = all(a < b for a, b in zip(means, means[1:]))
    print(f"\ndamage per wave rises from each level to the next: {'yes' if rising else 'no'}"
          "  (aim: yes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
