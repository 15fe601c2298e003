"""What the benches that play the game headless share: the shipped levels, seed ranges, a
fresh data folder and one run of the program."""
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.join(ROOT, "build", "tenthwave")

with open(os.path.join(ROOT, "assets", "scenes", "index.json"), encoding="utf-8") as index:
    LEVELS = tuple(scene for scene in json.load(index) if scene.startswith("Level"))


def seeds_of(text):
    """"3" or "1-10" as a list of seeds."""
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def fresh_data(work, level, seed):
    """An empty data folder for one run, in which the tutorial has been seen."""
    data = os.path.join(work, f"{level}-{seed}-data")
    os.mkdir(data)
    with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as f:
        json.dump({"tutCount": 0}, f)
    return data


def run(command, label, **env):
    """Runs the program with no window or sound device (and `env` set); a failed run is
    named on stderr, and its outputs are read as far as they go."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", **env)
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        print(f"{label}: exit {done.returncode}: {done.stderr.strip()}", file=sys.stderr)
