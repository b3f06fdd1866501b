"""Headless runs of the game for the tuning tools (scripts/balance-report,
scripts/measure-tuning, scripts/tuning-search): the autopilot playing a tuning document
for a number of frames, and a careless first round (a player who stands still at the
centre). Nothing but the standard library, so a cluster's worker runs them as they are.
"""

import json
import os
import shutil
import subprocess
import tempfile

CARELESS_FRAMES = 60 * 60 * 6  # six minutes of game time at most
# The parts of a round of the autopilot's log that the balance figures read.
ROUND_FIELDS = ("level", "bestLevel", "monster", "damage", "health", "speed", "startTime", "endTime", "seconds",
                "finished", "cause", "killerLevel", "deaths", "longestWithoutZones", "videos", "earned", "spent",
                "bank", "dna", "purchases")
DEFAULT_START_IMPROVES = [[0, 0, 0], [6, 6, 6], [8, 8, 7]]


def tuning_args(path):
    return ["--remote-config", path] if path else []


def autopilot_run(game, doc_path, mode, seed, frames, bots=None, work=None, trim=False):
    """One seed of the autopilot in `mode`: {"seed", "rounds" (its round log), "pilot",
    "startImproves"}. With `trim`, only the round fields the figures read, and no "pilot"."""
    data_dir = tempfile.mkdtemp(prefix=f"{mode}-{seed}-", dir=work)
    cmd = [game, "--headless", "--autopilot-mode", mode, "--frames", str(frames), "--seed", str(seed),
           "--data-dir", data_dir, "--log-level", "error"] + tuning_args(doc_path)
    if bots is not None:
        cmd += ["--bots", str(bots)]
    try:
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=6 * 3600)
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    if out.returncode != 0:
        raise RuntimeError(f"{mode} seed {seed}: the game exited with {out.returncode}: {out.stderr.strip()[-400:]}")
    lines = [line for line in out.stdout.splitlines() if line.strip()]
    if not lines:
        raise RuntimeError(f"{mode} seed {seed}: the game printed no summary")
    state = json.loads(lines[-1])["state"]
    pilot = state["autopilot"]
    rounds = pilot.get("roundLog", [])
    if trim:
        rounds = [{k: r[k] for k in ROUND_FIELDS if k in r} for r in rounds]
    result = {"seed": seed, "rounds": rounds,
              "startImproves": state.get("roster", {}).get("startImproves", DEFAULT_START_IMPROVES)}
    if not trim:
        result["pilot"] = pilot
    return result


def sensible_first_round(game, seed, doc_path):
    """The plain autopilot's first round: (seconds, cause)."""
    with tempfile.TemporaryDirectory() as d:
        out = subprocess.run([game, "--headless", "--autopilot", "--frames", str(CARELESS_FRAMES), "--seed", str(seed),
                              "--data-dir", d, "--log-level", "off"] + tuning_args(doc_path),
                             capture_output=True, text=True, check=True).stdout
    rounds = json.loads(out)["state"]["autopilot"]["roundLog"]
    # The log holds the round still running at the end too: that one lasted the whole run.
    if not rounds or not rounds[0].get("finished", True):
        return CARELESS_FRAMES / 60.0, "none"
    return rounds[0]["seconds"], rounds[0]["cause"]


def careless_first_round(game, seed, doc_path):
    """A player who stands still at the centre: (seconds of its first round, cause)."""
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.Popen([game, "--headless", "--automation", "--seed", str(seed), "--data-dir", d,
                              "--log-level", "off"] + tuning_args(doc_path),
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            def send(cmd):
                p.stdin.write(json.dumps(cmd) + "\n")
                p.stdin.flush()
                line = p.stdout.readline()
                if not line:
                    raise RuntimeError(f"careless seed {seed}: the game stopped answering")
                return json.loads(line)

            send({"cmd": "step", "frames": 2})
            send({"cmd": "click", "target": "butStartGame"})
            seconds, cause = CARELESS_FRAMES / 60.0, "none"
            for _ in range(CARELESS_FRAMES // 30):
                send({"cmd": "step", "frames": 30})
                state = send({"cmd": "state"})
                if state["gameStatus"] == 3:
                    seconds = state["roundSummary"]["secondsSurvived"]
                    cause = "bot" if state["roundSummary"]["endedBy"]["kind"] == "bot" else "deadZone"
                    break
            send({"cmd": "quit"})
        finally:
            try:
                p.stdin.close()
            except OSError:
                pass
            try:
                p.wait(timeout=60)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        return seconds, cause


def game_identity(game):
    """What names a build of the game: its --version line and a digest of the binary."""
    import hashlib
    out = subprocess.run([game, "--version"], capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise RuntimeError(f"{game} --version exited with {out.returncode}")
    digest = hashlib.sha256()
    with open(game, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return f"{out.stdout.strip()} sha256:{digest.hexdigest()[:16]}"


def game_on_this_machine(default):
    """A cluster's worker may name its own copy of the game (MONSTER_ARENA_GAME)."""
    return os.environ.get("MONSTER_ARENA_GAME") or default
