#!/usr/bin/env python3
"""The tuning search end to end, on a tiny search: two keys, eight candidates, runs of a
game-minute or two, one simple target (the plain autopilot's first round lasts 90 s or
more, which only a first monster of 5000 health manages).

Usage: tests/tuning_search_test.py CASE GAME REPOSITORY TMP
  local    on the local cluster the search ranks first a candidate that meets the target,
           and run again with the same folder it plays nothing and ranks the same
  cluster  on a Dask scheduler and two workers on 127.0.0.1, one of them killed during
           the search, the ranking is the local one
  refused  SEARCH documents that cannot be searched are refused before anything runs
  rules    the scoring of the balance measures (no game)
Only the standard library: the search itself finds its Dask.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import threading

CASE, GAME, ROOT, TMP = sys.argv[1:5] if len(sys.argv) == 5 else (None,) * 4
ROOT = os.path.abspath(ROOT) if ROOT else ROOT
if CASE is None:
    print(__doc__.strip(), file=sys.stderr)
    sys.exit(2)
SEARCH_SCRIPT = os.path.join(ROOT, "scripts", "tuning-search")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print(f"FAIL {what}", flush=True)


def fixture(folder):
    """The base (a first monster of 10 health, bots that hit after 10 s of contact), the
    target and the SEARCH document. The base is its own, not the shipped tuning, so that
    the shipped tuning may change."""
    os.makedirs(folder, exist_ok=True)
    base = {"$schema": "tuning.schema.json", "timeWarningPhase": 3.0, "timeDeathPhase": 4.0,
            "DeathZonesFormulaCoefficients": "0.0,0.0,0.08,2", "limitOfZones": 50, "foodHPfixed": 1,
            "coeficientOfBotDamage": 1.0, "delayDamageTimer": 10.0, "StartParameters1": "16,10,8",
            "StartParameters2": "20,1000,9", "StartParameters3": "25,1250,10",
            "improCoefficients1": "0.12,0.12,0.05", "improCoefficients2": "0.13,0.13,0.05",
            "improCoefficients3": "0.14,0.14,0.05", "baseCostDamage": "60,60,60", "baseCostMaxHealth": "220,220,220",
            "baseCostSpeed": "220,220,220", "coefficientsGrowthDamage": "1.5,1.5,1.5",
            "coefficientsGrowthMaxHealth": "1.19,1.19,1.19", "coefficientsGrowthSpeed": "1.19,1.19,1.19",
            "DNAforFoodMonster": 10, "foodAmountToIncreaseDna": 20, "foodMultiplierToIncreaseDna": 2.0,
            "limitOfDNAIncreasing": 10, "biteButtonTimer": 0.15, "percentAddDamage": 20, "chanceCriticalDamage": 10,
            "coefToCriticBiteDamage": 1.5, "delayShowEndGameButtons": 1.0}
    with open(os.path.join(folder, "base.json"), "w", encoding="utf-8") as f:
        json.dump(base, f)
    with open(os.path.join(folder, "pacing.json"), "w", encoding="utf-8") as f:
        json.dump({"targets": [{"what": "long first round", "wanted": "90 s or more", "measure": "firstRound",
                                "player": "sensible", "unit": "seconds", "min": 90, "modes": ["plain"]}]}, f)
    search = {"base": "base.json", "targets": "pacing.json", "modes": ["plain"], "candidates": 8, "seeds": 2,
              "keep": 0.5, "rungs": [{"seeds": 1, "minutes": 1}, {"seeds": 2, "minutes": 2}],
              "vary": {"StartParameters1[1]": {"values": [10, 20, 40, 5000]},
                       "DNAforFoodMonster": {"range": [5, 50]}}}
    path = os.path.join(folder, "search.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(search, f)
    return path


def env():
    return {**os.environ, "BUILD_DIR": os.path.dirname(GAME), "TMPDIR": TMP}


def search(path, out, *extra, on_line=None):
    """Runs the search; returns (exit status, its output lines)."""
    p = subprocess.Popen([sys.executable, SEARCH_SCRIPT, path, "--out", out, "--jobs", "2", "--no-report", *extra],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env())
    lines = []
    for line in p.stdout:
        lines.append(line.rstrip("\n"))
        if on_line:
            on_line(line)
    return p.wait(), lines


def ranking(out):
    with open(os.path.join(out, "ranking.json"), encoding="utf-8") as f:
        return [(r["id"], round(r["score"], 6), r["rung"]) for r in json.load(f)["ranking"]]


def case_local():
    folder = os.path.join(TMP, "tuning-search-local")
    shutil.rmtree(folder, ignore_errors=True)
    path = fixture(folder)
    out = os.path.join(folder, "out")
    rc, lines = search(path, out)
    check(rc == 0, f"the search exits 0, not {rc}: {lines[-5:]}")
    with open(os.path.join(out, "ranking.json"), encoding="utf-8") as f:
        ranked = json.load(f)["ranking"]
    top = ranked[0]
    check(top["values"]["StartParameters1[1]"] == 5000 and top["score"] == 0.0 and top["checks"][0]["met"] is True,
          f"first: a candidate of 5000 health that meets the target, not {top}")
    check(top["rung"] == 1 and top["seeds"] == 2 and top["minutes"] == 2, f"first after the longer runs: {top}")
    check(all(r["score"] > 0 for r in ranked if r["values"]["StartParameters1[1]"] <= 40),
          "every candidate of little health misses the target")
    check(any(r["id"] == "base" and r["rung"] == 1 for r in ranked), "the base plays every rung")
    check(sum(1 for r in ranked if r["rung"] == 1) == 5, "half the eight candidates and the base reach rung 2")
    with open(os.path.join(out, "best-1.json"), encoding="utf-8") as f:
        best = json.load(f)
    check(best["StartParameters1"].split(",")[1] == "5000" and best["$schema"] == "tuning.schema.json",
          f"best-1.json is the best candidate's tuning: {best.get('StartParameters1')}")
    with open(os.path.join(out, "table.md"), encoding="utf-8") as f:
        table = f.read()
    check("| 1 | " + top["id"] + " |" in table and "long first round" in table, "the ranked table")
    check(any("candidates done, best score" in line and "left" in line for line in lines), "a progress line")
    # Run again: every run is on disk, nothing plays, the ranking stands.
    first = ranking(out)
    rc, lines = search(path, out)
    check(rc == 0, f"the second search exits 0: {lines[-5:]}")
    check(sum(1 for line in lines if " 0 runs to play" in line) == 2, f"nothing plays again: {lines}")
    check(ranking(out) == first, "the same ranking")


class Dask:
    """A scheduler and workers on 127.0.0.1, each in a process group of its own."""

    def __init__(self):
        self.procs, self.logs = [], []

    def start(self, cmd, marker, game=None):
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             start_new_session=True, env={**env(), "MONSTER_ARENA_GAME": game or GAME})
        self.procs.append(p)
        log = []
        self.logs.append(log)
        found = None
        for line in p.stderr:  # until it says it is up; it keeps talking afterwards
            log.append(line)
            if marker in line:
                found = line
                break
        threading.Thread(target=lambda: [log.append(x) for x in p.stderr], daemon=True).start()
        if found is None:
            raise RuntimeError(f"{cmd[0:2]} did not start: {''.join(log)[-800:]}")
        return p, found

    def stop(self):
        for p in self.procs:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGKILL)
            p.wait()


def case_cluster():
    folder = os.path.join(TMP, "tuning-search-cluster")
    shutil.rmtree(folder, ignore_errors=True)
    path = fixture(folder)
    rc, _ = search(path, os.path.join(folder, "local"))
    check(rc == 0, "the local search exits 0")
    dask = shutil.which("dask", path="/usr/bin:" + os.environ.get("PATH", ""))
    cluster = Dask()
    try:
        _, line = cluster.start([dask, "scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard"],
                                "Scheduler at:")
        address = line.split("Scheduler at:")[1].strip()
        workers = [cluster.start([dask, "worker", address, "--nthreads", "1", "--no-nanny", "--no-dashboard",
                                  "--name", f"w{i}", "--host", "127.0.0.1"], "Registered to:")[0] for i in (1, 2)]
        killed = []

        def kill_second_worker(line):
            # Once the first run is back, both workers are busy: one dies mid-search.
            if not killed and "candidates done" in line:
                os.killpg(workers[1].pid, signal.SIGKILL)
                workers[1].wait()
                killed.append(line)

        rc, lines = search(path, os.path.join(folder, "cluster"), "--scheduler", address, on_line=kill_second_worker)
        check(rc == 0, f"the search on the cluster exits 0: {lines[-8:]}")
        check(any("2 workers, game " in line for line in lines), f"both workers' builds checked: {lines[:3]}")
        check(bool(killed), "a worker was killed during the search")
        check(workers[0].poll() is None, "the other worker lives on")
        check(ranking(os.path.join(folder, "cluster")) == ranking(os.path.join(folder, "local")),
              "the cluster ranks as the local cluster does")
        # A worker with another build of the game: refused before any run.
        other = os.path.join(folder, "other-build")
        shutil.copy(GAME, other)
        with open(other, "ab") as f:
            f.write(b"another build")
        cluster.start([dask, "worker", address, "--nthreads", "1", "--no-nanny", "--no-dashboard", "--name", "w3",
                       "--host", "127.0.0.1"], "Registered to:", game=other)
        rc, lines = search(path, os.path.join(folder, "mixed"), "--scheduler", address)
        check(rc == 1 and any("different builds of the game" in line for line in lines),
              f"workers of two builds refused: exit {rc}, {lines[-2:]}")
        check(not os.listdir(os.path.join(folder, "mixed", "runs")), "nothing ran on them")
    finally:
        cluster.stop()


def case_refused():
    folder = os.path.join(TMP, "tuning-search-refused")
    shutil.rmtree(folder, ignore_errors=True)
    path = fixture(folder)
    with open(path, encoding="utf-8") as f:
        good = json.load(f)
    plain_vary = good["vary"]
    cases = [
        ("an unknown key", {"vary": {"NoSuchKey": {"range": [1, 2]}}}, "NoSuchKey is no tuning key"),
        ("a key in the wrong case", {"vary": {"dnaforfoodmonster": {"range": [1, 2]}}}, "did you mean DNAforFoodMonster"),
        ("a range outside the key's", {"vary": {"DNAforFoodMonster": {"range": [5, 20000]}}},
         "outside DNAforFoodMonster's range 0 to 10000"),
        ("a list number outside its range", {"vary": {"StartParameters1[2]": {"range": [0.1, 8]}}},
         "outside StartParameters1[2]'s range 0.5 to 50"),
        ("a value outside the range", {"vary": {"limitOfZones": {"values": [10, 301]}}}, "value 301 is outside"),
        ("a list number that is not there", {"vary": {"StartParameters1[3]": {"range": [1, 2]}}},
         "has numbers 0 to 2"),
        ("a whole list", {"vary": {"StartParameters1": {"range": [1, 2]}}}, "vary one"),
        ("a missing target", {"use": ["no such target"]}, "no target \"no such target\""),
        ("a weight of a missing target", {"weights": {"longest round": 2}}, "no target \"longest round\""),
        ("a target of a mode not played", {"targets": os.path.join(ROOT, "data", "pacing.json"),
                                           "use": ["a newly unlocked monster at its start"]}, "is for switcher"),
        ("a missing targets file", {"targets": "nowhere.json"}, "nowhere.json"),
        ("a missing base", {"base": "nowhere.json"}, "nowhere.json"),
        ("an unknown field", {"vary": plain_vary, "budget": 3}, "unknown field \"budget\""),
        ("a mode the game lacks", {"modes": ["fast"]}, "\"modes\" takes some of"),
        ("a rung longer than the seeds", {"rungs": [{"seeds": 3, "minutes": 1}]}, "a rung's seeds are 1 to 2"),
    ]
    raw = [("malformed JSON", "{\"vary\": ", "the SEARCH document"),
           ("not an object", "[1, 2]", "is a JSON object"),
           ("too deep", "{\"about\": " + "[" * 40 + "]" * 40 + "}", "nested deeper"),
           ("oversized", "{\"about\": \"" + "x" * (1 << 20) + "\"}", "larger than")]
    for what, change, message in cases + raw:
        bad = os.path.join(folder, "bad.json")
        with open(bad, "w", encoding="utf-8") as f:
            f.write(change if isinstance(change, str) else json.dumps({**good, **change}))
        out = os.path.join(folder, "out")
        p = subprocess.run([sys.executable, SEARCH_SCRIPT, bad, "--out", out, "--no-report"], capture_output=True,
                           text=True, env=env())
        check(p.returncode == 1 and "refused" in p.stderr and message in p.stderr,
              f"{what}: exit {p.returncode}, {p.stderr.strip()[-300:]!r} (wanted {message!r})")
        check(not os.path.exists(out), f"{what}: nothing ran")
    p = subprocess.run([sys.executable, SEARCH_SCRIPT, path, "--budget", "soon"], capture_output=True, text=True,
                       env=env())
    check(p.returncode == 2 and "--budget" in p.stderr, f"a budget that is no time: exit {p.returncode}")
    # The budget buys candidates by planned game time: without a count, ten times the
    # budget plans ten times the candidates (a rung of one seed's minute, then two of two).
    del good["candidates"]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(good, f)
    planned = []
    for budget in ("30s", "300s"):
        p = subprocess.run([sys.executable, SEARCH_SCRIPT, path, "--plan", "--budget", budget,
                            "--cpu-per-game-hour", "15"], capture_output=True, text=True, env=env())
        planned.append(p.stdout.split(" candidates")[0].split()[-1] if p.returncode == 0 else p.stderr)
    # A candidate costs 1 min, half of them 4 min more, with the base's 5 besides: 30 s of
    # CPU are 120 game minutes, 38 candidates; 300 s, 1200 minutes, 398.
    check(planned == ["38", "398"], f"the candidates the budget plans: {planned}")


def case_rules():
    sys.path.insert(0, os.path.join(ROOT, "scripts"))
    sys.dont_write_bytecode = True
    import balance_report_data as data

    def rnd(start, seconds, finished=True, level=1, best=0, cause="deadZone"):
        return {"level": level, "bestLevel": best, "monster": 0, "damage": 0, "health": 0, "speed": 0,
                "startTime": start, "endTime": start + seconds, "seconds": seconds if finished else 0.0,
                "finished": finished, "deaths": [{"cause": cause}] if finished else []}

    def ctx(runs, minutes):
        return {"milestones": data.milestone_summary(runs), "bands": data.band_stats(runs), "runs": runs,
                "doc": {}, "startImproves": [[0, 0, 0], [6, 6, 6], [8, 8, 7]], "firstRound": {}, "minutes": minutes}

    longest = {"what": "longest", "measure": "longestRound", "max": 15.0}
    best25 = {"what": "best 25", "measure": "milestone", "milestone": "best25", "unit": "minutes", "min": 20, "max": 40}
    median = {"what": "median", "measure": "roundMedianByBand", "min": 1.5, "max": 4.0}
    # (what, target, runs, minutes of a run, met, miss)
    table = [
        ("a round still running after 20 min misses the longest round", longest,
         [{"rounds": [rnd(0, 120), rnd(120, 1200, finished=False)]}], 22.0, False, 5.0),
        ("a round still running after 10 min tells nothing of it", longest,
         [{"rounds": [rnd(0, 120), rnd(120, 600, finished=False)]}], 12.0, None, 0.0),
        ("finished rounds of 2 and 16 min", longest, [{"rounds": [rnd(0, 120), rnd(120, 960)]}], 20.0, False, 1.0),
        ("best level 25 at 30 min is met", best25,
         [{"rounds": [rnd(0, 60), rnd(1800, 60, level=25)]}], 40.0, True, 0.0),
        ("best level 25 at 50 min is missed by 10 min", best25,
         [{"rounds": [rnd(0, 60), rnd(3000, 60, level=25)]}], 60.0, False, 10.0),
        # Best level 10 after 60 min: at that pace level 25 comes at 150 min, 110 late.
        ("best level 25 never reached: drawn on from the best level reached", best25,
         [{"rounds": [rnd(0, 60, level=10), rnd(3500, 60, level=10)]}], 60.0, False, 110.0),
        ("median rounds of 1 min miss by half a minute", median,
         [{"rounds": [rnd(0, 60), rnd(60, 60)]}], 2.0, False, 0.5),
    ]
    for what, target, runs, minutes, met, miss in table:
        c = data.check_target(target, ctx(runs, minutes))
        check(c["met"] is met and abs(c["miss"] - miss) < 1e-6,
              f"{what}: met {c['met']}, miss {c['miss']} (wanted {met}, {miss}): {c['text']}")
        check(data.measure_target(target, ctx(runs, minutes)) == (c["text"], c["met"]),
              f"{what}: the report's verdict is the search's")


{"local": case_local, "cluster": case_cluster, "refused": case_refused, "rules": case_rules}[CASE]()
print(f"{CASE}: {len(failures)} failures")
sys.exit(1 if failures else 0)
