#!/usr/bin/env python3
"""The game's start-up beside an empty LÖVE program's, side by side on this machine.

The game runs `--headless --scene Menu --frames 1` (everything up to its first menu frame,
with a fresh data directory); the yardstick is an empty LÖVE program, headless too (no
window), that quits in its first love.update. The two run in turn, A B A B ..., each run a
whole process timed from outside: wall time from start to exit, CPU time (user + system) as
the kernel accounts the finished process. It prints the median of each, the median of the
pairwise ratios game / LÖVE, and the aim beside them: at most as long as the empty program.

    bench/startup_pair.py [--program build/tenthwave] [--runs 21] [--cpu 3]

LÖVE is Debian's `love` package; the script says so and stops when it is missing
(`sudo apt-get install love`). A timing, not a test: ./test does not run it.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

AIM = 1.0  # the game's start-up over the empty program's: at most this

# Headless like the game's run: without a window LÖVE draws nothing and needs no display.
LOVE_CONF = "function love.conf(t)\n    t.window = false\nend\n"
LOVE_MAIN = "function love.update(dt)\n    love.event.quit()\nend\n"


def run_once(argv, env):
    """Wall and CPU seconds of one run of argv, its output thrown away."""
    devnull = os.open(os.devnull, os.O_RDWR)
    try:
        actions = [
            (os.POSIX_SPAWN_DUP2, devnull, 0),
            (os.POSIX_SPAWN_DUP2, devnull, 1),
            (os.POSIX_SPAWN_DUP2, devnull, 2),
        ]
        start = time.monotonic()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        wall = time.monotonic() - start
    finally:
        os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"startup_pair: {' '.join(argv)} failed (status {status})")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=str(root / "build" / "tenthwave"))
    parser.add_argument("--runs", type=int, default=21, help="counted runs of each (3 to 200)")
    parser.add_argument("--cpu", type=int, help="run both on this one processor")
    args = parser.parse_args()
    if not 3 <= args.runs <= 200:
        sys.exit("startup_pair: --runs is 3 to 200")
    love = shutil.which("love")
    if not love:
        sys.exit("startup_pair: LÖVE is not installed (Debian: sudo apt-get install love)")
    program = Path(args.program).resolve()
    if not os.access(program, os.X_OK):
        sys.exit(f"startup_pair: no game program at {program} (build it first)")
    if args.cpu is not None:
        os.sched_setaffinity(0, {args.cpu})  # the children inherit it

    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory(prefix="startup-pair-") as work:
        empty = Path(work) / "empty"
        empty.mkdir()
        (empty / "conf.lua").write_text(LOVE_CONF)
        (empty / "main.lua").write_text(LOVE_MAIN)
        data = Path(work) / "data"
        data.mkdir()
        game = [str(program), "--headless", "--scene", "Menu", "--frames", "1",
                "--data-dir", str(data)]
        yardstick = [love, str(empty)]

        for _ in range(2):  # warm-up: files in the page cache, libraries mapped once
            run_once(game, env)
            run_once(yardstick, env)
        pairs = [(run_once(game, env), run_once(yardstick, env)) for _ in range(args.runs)]

    def median(values):
        return statistics.median(values) * 1000

    print(f"start-up to the first frame, median of {args.runs} runs each, in turn:")
    print(f"{'':28}{'wall ms':>10}{'cpu ms':>10}")
    for name, index in (("game (headless Menu)", 0), ("empty LÖVE program", 1)):
        wall = median([p[index][0] for p in pairs])
        cpu = median([p[index][1] for p in pairs])
        print(f"{name:28}{wall:10.1f}{cpu:10.1f}")
    for figure, which in (("wall", 0), ("cpu", 1)):
        ratio = statistics.median(
            [p[0][which] / p[1][which] for p in pairs if p[1][which] > 0] or [float("nan")])
        verdict = "meets" if ratio <= AIM else "misses"
        print(f"ratio game / LÖVE, {figure}: {ratio:.2f} (aim: at most {AIM:.2f}; {verdict} it)")


if __name__ == "__main__":
    main()
