"""The numbers of the balance report: the autopilot's round logs turned into milestones,
curves, shares by level band, the pacing targets met or missed, and the strength of an
unlocked monster at its start. No drawing and no game runs here (scripts/balance-report
does both), so the rules can be read on their own.
"""

import math
import statistics

LEVEL_BANDS = [(1, 10), (11, 20), (21, 30), (31, 40), (41, 52)]
KINDS = ("damage", "health", "speed")
CAUSES = ("zone", "bot below", "bot equal", "bot above")

# The game's own values where a document says nothing (the remote tuning table).
DEFAULT_START = ["16,100,8", "20,120,8.5", "25,150,9"]
DEFAULT_COEFS = ["0.12,0.12,0.05", "0.13,0.13,0.05", "0.14,0.14,0.05"]
DEFAULT_BASE = [100.0, 150.0, 200.0]
DEFAULT_GROWTH = {"coefficientsGrowthMaxHealth": 1.15, "coefficientsGrowthDamage": 1.2,
                  "coefficientsGrowthSpeed": 1.17}
HIGHEST_LEVEL = 17


# --- Small statistics.

def quartiles(values):
    """Lower quartile, median and upper quartile; values may hold math.inf (a milestone
    never reached), which sorts last and stays infinite."""
    big = 1e18
    v = sorted(big if x == math.inf else x for x in values)
    if not v:
        return None

    def at(p):
        x = p * (len(v) - 1)
        lo, hi = math.floor(x), math.ceil(x)
        if v[hi] >= big and (x > lo or v[lo] >= big):
            return math.inf
        return v[lo] + (v[hi] - v[lo]) * (x - lo)
    return at(0.25), at(0.5), at(0.75)


def share(part, whole):
    return 100.0 * part / whole if whole else None


# --- Milestones.

def milestone_tests():
    """Name, label and test of a round record: the first round that passes is the one
    played with the milestone reached (improvements are bought just before a round)."""
    tests = [("firstUpgrade", "first upgrade", lambda r: r["level"] > 1 and r["monster"] == 0)]
    for level in (5, 10, 17):
        for kind in KINDS:
            tests.append((f"{kind}{level}", f"{kind} at {level}",
                          lambda r, k=kind, l=level: r["monster"] == 0 and r[k] >= l))
    for level, what in ((25, "second monster unlockable"), (51, "third monster unlockable"),
                        (52, "the first monster's shop empty")):
        tests.append((f"best{level}", f"best level {level} ({what})",
                      lambda r, l=level: max(r["level"], r.get("bestLevel", 0)) >= l))
    return tests


def milestones_of_run(rounds):
    """For one seed: milestone -> (rounds played before it, game minutes), or None."""
    out = {}
    for key, _, test in milestone_tests():
        out[key] = None
        for i, r in enumerate(rounds):
            if test(r):
                out[key] = (i, r["startTime"] / 60.0)
                break
    return out


def milestone_summary(runs):
    """milestone -> {"rounds": quartiles, "minutes": quartiles, "reached": n, "seeds": n}"""
    per_run = [milestones_of_run(run["rounds"]) for run in runs]
    out = {}
    for key, label, _ in milestone_tests():
        got = [m[key] for m in per_run]
        out[key] = {"label": label,
                    "rounds": quartiles([g[0] if g else math.inf for g in got]),
                    "minutes": quartiles([g[1] if g else math.inf for g in got]),
                    "reached": sum(1 for g in got if g), "seeds": len(got)}
    return out


# --- Curves over play minutes.

def step_curve(runs, value, minutes, step=2.0):
    """Median and quartiles over the seeds of a value known at each round's start,
    sampled every `step` game minutes (a seed's value holds until its next round)."""
    xs = [i * step for i in range(int(minutes / step) + 1)]
    per_seed = []
    for run in runs:
        rounds = run["rounds"]
        series, j, current = [], 0, None
        for x in xs:
            while j < len(rounds) and rounds[j]["startTime"] / 60.0 <= x:
                current = value(rounds[j])
                j += 1
            series.append(current)
        per_seed.append(series)
    lo, mid, hi = [], [], []
    for i in range(len(xs)):
        at = [s[i] for s in per_seed if s[i] is not None]
        q = quartiles(at) if at else (float("nan"),) * 3
        lo.append(q[0])
        mid.append(q[1])
        hi.append(q[2])
    return xs, lo, mid, hi


# --- Rounds by level band.

def band_of(level):
    for lo, hi in LEVEL_BANDS:
        if lo <= level <= hi:
            return f"{lo}\u2013{hi}"
    return f"{LEVEL_BANDS[-1][0]}\u2013{LEVEL_BANDS[-1][1]}"


def band_names():
    return [f"{lo}\u2013{hi}" for lo, hi in LEVEL_BANDS]


def cause_of(death, player_level):
    if death["cause"] != "bot":
        return "zone"
    k = int(death.get("killerLevel", 0))
    return "bot below" if k < player_level else "bot equal" if k == player_level else "bot above"


def band_stats(runs):
    """band -> round lengths (minutes, finished rounds) and the shares of deaths by cause."""
    out = {b: {"minutes": [], "deaths": {c: 0 for c in CAUSES}} for b in band_names()}
    for run in runs:
        for r in run["rounds"]:
            b = out[band_of(r["level"])]
            if r["finished"]:
                b["minutes"].append(r["seconds"] / 60.0)
            for d in r["deaths"]:
                b["deaths"][cause_of(d, r["level"])] += 1
    return out


def bot_share(runs, lo, hi):
    deaths = [d for run in runs for r in run["rounds"] if lo <= r["level"] <= hi for d in r["deaths"]]
    return share(sum(1 for d in deaths if d["cause"] == "bot"), len(deaths)), len(deaths)


def round_facts(runs):
    rounds = [r for run in runs for r in run["rounds"]]
    finished = [r for r in rounds if r["finished"]]
    lost = [r for r in rounds if r.get("longestWithoutZones", 0) >= 5.0]
    return {"rounds": len(rounds), "finished": len(finished), "running": len(rounds) - len(finished),
            "lostZones": len(lost), "lostZonesShare": share(len(lost), len(rounds)),
            "longest": max([r["seconds"] / 60.0 for r in rounds], default=0.0),
            "videos": sum(r.get("videos", 0) for r in rounds)}


# --- Prices and monsters, from a tuning document.

def comma_floats(text, count=3):
    out = []
    for piece in str(text).split(",")[:count]:
        try:
            out.append(float(piece))
        except ValueError:
            out.append(0.0)
    return out


def monster_values(doc, m):
    start = comma_floats(doc.get(f"StartParameters{m + 1}", DEFAULT_START[m]))
    coefs = comma_floats(doc.get(f"improCoefficients{m + 1}", DEFAULT_COEFS[m]))
    if len(start) < 3:
        start = comma_floats(DEFAULT_START[m])
    if len(coefs) < 3:
        coefs = comma_floats(DEFAULT_COEFS[m])
    # Damage and health are whole numbers in the game: "8.5" there reads as 0.
    damage = start[0] if float(start[0]).is_integer() else 0.0
    health = start[1] if float(start[1]).is_integer() else 0.0
    return {"damage": damage, "health": health, "speed": start[2],
            "coefs": {"damage": coefs[0], "health": coefs[1], "speed": coefs[2]}}


def strength(doc, m, levels):
    v = monster_values(doc, m)
    return {k: (1.0 + v["coefs"][k] * levels[i]) * v[k] for i, k in enumerate(KINDS)}


def unlocked_strength(doc, start_improves):
    """Each unlocked monster at its start against the first monster at the same
    improvement levels."""
    rows = []
    for m in (1, 2):
        levels = start_improves[m] if m < len(start_improves) else [0, 0, 0]
        mine, first = strength(doc, m, levels), strength(doc, 0, levels)
        # The first monster as it stands when this one opens (best level 25 or 51, its
        # levels spread evenly).
        opens = [8, 8, 8] if m == 1 else [17, 17, 16]
        rows.append({"monster": m, "levels": levels, "mine": mine, "first": first,
                     "opens": opens, "firstWhenOpened": strength(doc, 0, opens),
                     "stronger": all(mine[k] > first[k] for k in KINDS)})
    return rows


def price_list(doc, key, m):
    if "baseCostMaxHealth" not in doc:
        base = DEFAULT_BASE[m]
        growth = DEFAULT_GROWTH.get(key, 1.2)
    else:
        base_key = {"coefficientsGrowthMaxHealth": "baseCostMaxHealth", "coefficientsGrowthDamage": "baseCostDamage",
                    "coefficientsGrowthSpeed": "baseCostSpeed"}[key]
        bases = comma_floats(doc.get(base_key, ""))
        growths = comma_floats(doc.get(key, ""))
        base = bases[m] if m < len(bases) else DEFAULT_BASE[m]
        growth = growths[m] if m < len(growths) else DEFAULT_GROWTH[key]
    prices = []
    for level in range(HIGHEST_LEVEL):
        p = int(base * growth ** level)
        prices.append(p if p > 0 else 100)
    return prices


def whole_shop(doc, m=0, start=(0, 0, 0)):
    total = 0
    for i, key in enumerate(("coefficientsGrowthDamage", "coefficientsGrowthMaxHealth", "coefficientsGrowthSpeed")):
        total += sum(price_list(doc, key, m)[start[i]:])
    return total


def differing_keys(docs):
    keys = sorted(set().union(*[d.keys() for d in docs]) - {"$schema"})
    rows = []
    for k in keys:
        values = [d.get(k) for d in docs]
        if any(v != values[0] for v in values[1:]):
            rows.append((k, values))
    return rows


# --- Targets.

def distance_outside(v, lo, hi):
    """How far a value lies outside [lo, hi] (either end may be None), in its own units."""
    if lo is not None and v < lo:
        return lo - v
    if hi is not None and v > hi:
        return v - hi
    return 0.0


def milestone_estimates(runs, key, unit, minutes):
    """Per seed, the milestone's value, or for a seed that never reached it a guess no
    earlier than the run's end: a best level's minutes drawn on from the best level the
    run did reach, anything else the run's whole length (its minutes or rounds)."""
    out = []
    for run in runs:
        rounds = run["rounds"]
        got = milestones_of_run(rounds)[key]
        if got:
            out.append(got[0] if unit == "rounds" else got[1])
        elif unit == "rounds":
            out.append(float(len(rounds)))
        elif key.startswith("best") and rounds:
            best = max(max(r["level"], r.get("bestLevel", 0)) for r in rounds)
            out.append(minutes * max(1.0, int(key[4:]) / max(best, 1)))
        else:
            out.append(minutes)
    return out


def check_target(target, ctx):
    """One target of the pacing document for one document and mode: {"text": measured,
    "met": True/False/None (not measured), "miss": how far it is missed in the target's own
    units (0 when met; a guess when the runs were too short to tell), "value": the measured
    value in short}. ctx holds "milestones", "bands", "runs", "doc", "startImproves",
    "firstRound" and "minutes" (the game minutes of a run)."""
    kind = target["measure"]
    lo, hi = target.get("min"), target.get("max")

    def within(v):
        if v is None or (isinstance(v, float) and math.isnan(v)):
            return None
        return (lo is None or v >= lo) and (hi is None or v <= hi)

    def result(text, met, miss=0.0, value=None):
        return {"text": text, "met": met, "miss": float(miss) if met is not True else 0.0,
                "value": text if value is None else value}

    if kind == "milestone":
        m = ctx["milestones"][target["milestone"]]
        unit = target.get("unit", "minutes")
        q = m[unit]
        if q is None:
            return result("no seeds", None)
        lower = target.get("quartile") == "lower"
        pick = q[0] if lower else q[1]
        miss, value = 0.0, fmt_value(pick, unit)
        if pick == math.inf:
            guess = quartiles(milestone_estimates(ctx["runs"], target["milestone"], unit, ctx.get("minutes", 0.0)))
            g = guess[0] if lower else guess[1]
            miss, value = distance_outside(g, lo, hi), f"~{fmt_value(g, unit)}"
        else:
            miss = distance_outside(pick, lo, hi)
        if pick == math.inf and unit == "minutes" and lo is not None and ctx.get("minutes", math.inf) < lo:
            # Not reached in a run shorter than the target's start: nothing is known.
            return result(f"not reached in {ctx['minutes']:.0f} min", None, miss, value)
        text = f"{fmt_value(q[1], unit)} ({fmt_value(q[0], unit)}\u2013{fmt_value(q[2], unit)}), " \
               f"{m['reached']}/{m['seeds']} seeds"
        return result(text, within(pick), miss, value)
    if kind == "roundMedianByBand":
        worst, texts, values, miss = True, [], [], 0.0
        for b, s in ctx["bands"].items():
            if not s["minutes"]:
                continue
            med = statistics.median(s["minutes"])
            texts.append(f"{b}: {med:.1f}")
            values.append(f"{med:.1f}")
            worst = worst and within(med)
            miss = max(miss, distance_outside(med, lo, hi))
        return result("; ".join(texts) + " min", worst if texts else None, miss, "/".join(values) or "none")
    if kind == "longestRound":
        longest = max([m for s in ctx["bands"].values() for m in s["minutes"]], default=None)
        # A round still running when the run ended lasted at least as long as it had run.
        running = max([(r["endTime"] - r["startTime"]) / 60.0 for run in ctx["runs"] for r in run["rounds"]
                       if not r["finished"] and "endTime" in r and "startTime" in r], default=None)
        if running is not None and (longest is None or running > longest):
            text = f"at least {running:.1f} min (a round still running at the end)"
            met = None if within(running) else False
            return result(text, met, distance_outside(running, lo, hi), f">{running:.1f}")
        if longest is None:
            return result("none", None)
        return result(f"{longest:.1f} min", within(longest), distance_outside(longest, lo, hi), f"{longest:.1f}")
    if kind == "botShare":
        lv = target.get("levels", [2, 40])
        s, n = bot_share(ctx["runs"], lv[0], lv[1])
        if s is None:
            return result("no deaths", None)
        return result(f"{s:.0f} % of {n} deaths", within(s), distance_outside(s, lo, hi), f"{s:.0f} %")
    if kind == "unlockedStronger":
        rows = unlocked_strength(ctx["doc"], ctx["startImproves"])
        text = "; ".join(f"monster {r['monster'] + 1}: " + ", ".join(
            f"{k} {r['mine'][k]:.0f} vs {r['first'][k]:.0f}" if k != "speed" else
            f"{k} {r['mine'][k]:.2f} vs {r['first'][k]:.2f}" for k in KINDS) for r in rows)
        # Missed by a point for each value not above the first monster's, and by how many
        # percent of the first monster's value it falls short.
        miss = sum(1.0 + (100.0 * (r["first"][k] - r["mine"][k]) / r["first"][k] if r["first"][k] > 0 else 0.0)
                   for r in rows for k in KINDS if not r["mine"][k] > r["first"][k])
        met = all(r["stronger"] for r in rows)
        return result(text, met, miss, "stronger" if met else "not stronger")
    if kind == "firstRound":
        values = ctx["firstRound"].get(target.get("player", "sensible"))
        if not values:
            return result("not measured", None)
        q = quartiles(values)
        unit_s = q[1] if target.get("unit") == "seconds" else q[1] / 60.0
        unit = target.get("unit", "minutes")
        return result(f"median {fmt_value(unit_s, unit)} ({len(values)} seeds)", within(unit_s),
                      distance_outside(unit_s, lo, hi), fmt_value(unit_s, unit))
    return result("unknown measure", None)


def measure_target(target, ctx):
    """(measured text, met: True/False/None) of one target of the pacing document for
    one document and mode (see check_target)."""
    c = check_target(target, ctx)
    return c["text"], c["met"]


def fmt_value(v, unit):
    if v is None:
        return "\u2013"
    if v == math.inf:
        return "never"
    if unit == "rounds":
        return f"{v:.0f}" if float(v).is_integer() else f"{v:.1f}"
    if unit == "seconds":
        return f"{v:.0f} s"
    if v >= 90:
        return f"{int(v // 60)} h {int(round(v % 60)):02d}"
    return f"{v:.1f} min"
