"""The rules of the tuning search (scripts/tuning-search), apart from running anything: the
SEARCH document checked against the game's key table, the candidates sampled, the rungs
of successive halving planned within a budget, and each candidate scored against the
pacing targets with the balance report's own measures (balance_report_data).
"""

import hashlib
import json
import math
import os

import balance_report_data as data

MAX_DOCUMENT_BYTES = 1 << 20
MAX_DEPTH = 32
MODES = ("plain", "videos", "switcher")
SAMPLERS = ("lhs", "sobol")
MAX_CANDIDATES = 4096
MAX_VARIED = 64
# A careless first round lasts six game minutes at most: planned at that.
CARELESS_MINUTES = 6.0


class SearchError(Exception):
    """A SEARCH document (or a file it names) that cannot be searched: refused whole."""


def _depth(v, level=0):
    if level > MAX_DEPTH:
        return level
    if isinstance(v, dict):
        return max([_depth(x, level + 1) for x in v.values()], default=level)
    if isinstance(v, list):
        return max([_depth(x, level + 1) for x in v], default=level)
    return level


def read_json(path, what):
    try:
        if os.path.getsize(path) > MAX_DOCUMENT_BYTES:
            raise SearchError(f"{path}: {what} larger than {MAX_DOCUMENT_BYTES} bytes")
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError, RecursionError) as e:
        raise SearchError(f"{path}: {what}: {e}") from None
    if not isinstance(doc, dict):
        raise SearchError(f"{path}: {what} is a JSON object")
    if _depth(doc) > MAX_DEPTH:
        raise SearchError(f"{path}: {what} nested deeper than {MAX_DEPTH}")
    return doc


# --- The game's keys, from its JSON Schema (monster-arena --print-tuning-schema).

def key_table(schema):
    """key -> {"type": "integer"|"number"|"list", "minimum", "maximum", "default",
    "numbers": [{"name", "type", "minimum", "maximum"}] for lists}."""
    out = {}
    for name, p in schema.get("properties", {}).items():
        if name == "$schema":
            continue
        if p.get("type") == "string":
            out[name] = {"type": "list", "numbers": p.get("x-numbers", []), "default": p.get("default", "")}
        else:
            out[name] = {"type": p["type"], "minimum": p["minimum"], "maximum": p["maximum"],
                         "default": p.get("default", 0)}
    return out


def parse_varied(name, keys):
    """"KEY", "KEY[i]" (the list's number i, from 0) or "KEY[*]" (every number of the
    list, the same value): (key, index or None or "*", the number's bounds)."""
    key, index = name, None
    if name.endswith("]") and "[" in name:
        key, rest = name[:-1].split("[", 1)
        index = "*" if rest == "*" else rest
    if key not in keys:
        near = [k for k in keys if k.lower() == key.lower()]
        hint = f" (did you mean {near[0]}?)" if near else ""
        raise SearchError(f"\"{name}\": {key} is no tuning key{hint}")
    k = keys[key]
    if k["type"] != "list":
        if index is not None:
            raise SearchError(f"\"{name}\": {key} is a number, not a list")
        return key, None, k
    if index is None:
        raise SearchError(f"\"{name}\": {key} is a list of {len(k['numbers'])} numbers: vary one "
                          f"({key}[0] to {key}[{len(k['numbers']) - 1}]) or all alike ({key}[*])")
    if index == "*":
        lo = max(n["minimum"] for n in k["numbers"])
        hi = min(n["maximum"] for n in k["numbers"])
        integer = any(n["type"] == "integer" for n in k["numbers"])
        return key, "*", {"type": "integer" if integer else "number", "minimum": lo, "maximum": hi}
    if not index.isdigit() or int(index) >= len(k["numbers"]):
        raise SearchError(f"\"{name}\": {key} has numbers 0 to {len(k['numbers']) - 1}")
    return key, int(index), k["numbers"][int(index)]


def _number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def check_varied(name, varied, keys):
    key, index, number = parse_varied(name, keys)
    if not isinstance(varied, dict):
        raise SearchError(f"\"{name}\": give {{\"range\": [low, high]}} or {{\"values\": [...]}}")
    unknown = set(varied) - {"range", "values", "log"}
    if unknown:
        raise SearchError(f"\"{name}\": unknown field {sorted(unknown)[0]} (range, values, log)")
    lo_ok, hi_ok = number["minimum"], number["maximum"]
    where = f"{key}" + ("" if index is None else f"[{index}]")
    if ("range" in varied) == ("values" in varied):
        raise SearchError(f"\"{name}\": give either \"range\" or \"values\"")
    if "range" in varied:
        r = varied["range"]
        if not (isinstance(r, list) and len(r) == 2 and all(_number(x) for x in r) and r[0] <= r[1]):
            raise SearchError(f"\"{name}\": \"range\" is [low, high], two numbers, low first")
        if r[0] < lo_ok or r[1] > hi_ok:
            raise SearchError(f"\"{name}\": range {r[0]} to {r[1]} is outside {where}'s range "
                              f"{lo_ok} to {hi_ok}")
        if varied.get("log") and r[0] <= 0:
            raise SearchError(f"\"{name}\": a \"log\" range is above 0")
        values = None
    else:
        values = varied["values"]
        if not (isinstance(values, list) and 0 < len(values) <= 1000 and all(_number(x) for x in values)):
            raise SearchError(f"\"{name}\": \"values\" is a list of 1 to 1000 numbers")
        for v in values:
            if v < lo_ok or v > hi_ok:
                raise SearchError(f"\"{name}\": value {v} is outside {where}'s range {lo_ok} to {hi_ok}")
        r = None
    return {"name": name, "key": key, "index": index, "integer": number["type"] == "integer", "range": r,
            "values": values, "log": bool(varied.get("log"))}


# --- The SEARCH document.

def _seeds(v):
    if isinstance(v, int) and not isinstance(v, bool) and 1 <= v <= 1000:
        return list(range(1, v + 1))
    if isinstance(v, list) and 0 < len(v) <= 1000 and all(isinstance(s, int) and not isinstance(s, bool)
                                                          and 0 <= s < 2 ** 32 for s in v) \
            and len(set(v)) == len(v):
        return list(v)
    raise SearchError("\"seeds\" is a count (1 to 1000) or a list of distinct seeds")


def _rungs(search, seeds, minutes):
    rungs = search.get("rungs")
    if rungs is None:
        s, m, out = min(2, len(seeds)), min(60.0, minutes), []
        while True:
            out.append({"seeds": s, "minutes": m})
            if s >= len(seeds) and m >= minutes:
                return out
            s, m = min(len(seeds), s * 2), min(minutes, m * 2)
    if not (isinstance(rungs, list) and 0 < len(rungs) <= 12):
        raise SearchError("\"rungs\" is a list of 1 to 12 {\"seeds\": n, \"minutes\": m}")
    out = []
    for r in rungs:
        if not (isinstance(r, dict) and set(r) <= {"seeds", "minutes"} and isinstance(r.get("seeds"), int)
                and _number(r.get("minutes"))):
            raise SearchError("each rung is {\"seeds\": n, \"minutes\": m}")
        if not 1 <= r["seeds"] <= len(seeds) or not 0 < r["minutes"] <= 1440:
            raise SearchError(f"a rung's seeds are 1 to {len(seeds)} (the \"seeds\") and its minutes above 0, "
                              "at most 1440")
        if out and (r["seeds"] < out[-1]["seeds"] or r["minutes"] < out[-1]["minutes"]):
            raise SearchError("each rung plays at least the seeds and minutes of the one before")
        out.append({"seeds": r["seeds"], "minutes": float(r["minutes"])})
    return out


def load_search(path, schema, root):
    """The SEARCH document checked whole, with the base document and the targets it names
    read: anything wrong is a SearchError, before any game runs."""
    s = read_json(path, "the SEARCH document")
    known = {"about", "base", "targets", "use", "weights", "vary", "modes", "seeds", "minutes", "rungs", "keep",
             "candidates", "sampler", "sampleSeed", "bots"}
    unknown = sorted(set(s) - known)
    if unknown:
        raise SearchError(f"{path}: unknown field \"{unknown[0]}\" (fields: {', '.join(sorted(known))})")
    here = os.path.dirname(os.path.abspath(path))

    def named_file(field, default):
        v = s.get(field, default)
        if not isinstance(v, str) or not v:
            raise SearchError(f"{path}: \"{field}\" is the path of a file")
        return v if os.path.isabs(v) else os.path.join(here if field in s else root, v)

    keys = key_table(schema)
    out = {"path": path}
    out["basePath"] = named_file("base", os.path.join("data", "tuning.json"))
    out["base"] = read_json(out["basePath"], "the base document")
    out["targetsPath"] = named_file("targets", os.path.join("data", "pacing.json"))
    pacing = read_json(out["targetsPath"], "the pacing document")
    targets = pacing.get("targets")
    if not isinstance(targets, list) or not targets or not all(
            isinstance(t, dict) and isinstance(t.get("what"), str) and isinstance(t.get("measure"), str)
            for t in targets):
        raise SearchError(f"{out['targetsPath']}: \"targets\" is a list of objects, each with \"what\" and "
                          "\"measure\"")
    by_what = {t["what"]: t for t in targets}
    use = s.get("use", [t["what"] for t in targets])
    if not isinstance(use, list) or not use or not all(isinstance(u, str) for u in use):
        raise SearchError(f"{path}: \"use\" is a list of the targets' \"what\" texts")
    weights = s.get("weights", {})
    if not isinstance(weights, dict) or not all(_number(w) and w >= 0 for w in weights.values()):
        raise SearchError(f"{path}: \"weights\" maps a target's \"what\" to a number, 0 or more")
    for what in list(use) + list(weights):
        if what not in by_what:
            raise SearchError(f"{path}: no target \"{what}\" in {out['targetsPath']}")

    modes = s.get("modes", ["plain"])
    if not isinstance(modes, list) or not modes or any(m not in MODES for m in modes) or len(set(modes)) != len(modes):
        raise SearchError(f"{path}: \"modes\" takes some of {', '.join(MODES)}")
    out["modes"] = [m for m in MODES if m in modes]
    out["targets"] = []
    for what in use:
        t = by_what[what]
        if t["measure"] not in ("milestone", "roundMedianByBand", "longestRound", "botShare", "unlockedStronger",
                                "firstRound"):
            raise SearchError(f"{out['targetsPath']}: target \"{what}\": unknown measure {t['measure']}")
        if t["measure"] == "milestone" and t.get("milestone") not in {k for k, _, _ in data.milestone_tests()}:
            raise SearchError(f"{out['targetsPath']}: target \"{what}\": unknown milestone {t.get('milestone')}")
        played = [m for m in t.get("modes", MODES) if m in out["modes"]]
        if not played:
            raise SearchError(f"{path}: target \"{what}\" is for {', '.join(t.get('modes', MODES))}, and the search "
                              f"plays {', '.join(out['modes'])} (add a mode to \"modes\" or leave the target out of "
                              "\"use\")")
        if t["measure"] == "firstRound" and t.get("player", "sensible") == "sensible" and "plain" not in out["modes"]:
            raise SearchError(f"{path}: target \"{what}\" is measured on the plain player: add \"plain\" to \"modes\"")
        out["targets"].append({"target": t, "modes": played, "weight": float(weights.get(what, 1.0))})
    out["careless"] = any(x["target"]["measure"] == "firstRound" and x["target"].get("player") == "careless"
                          for x in out["targets"])

    vary = s.get("vary")
    if not isinstance(vary, dict) or not 0 < len(vary) <= MAX_VARIED:
        raise SearchError(f"{path}: \"vary\" names 1 to {MAX_VARIED} keys, each with a range or values")
    out["vary"] = [check_varied(name, varied, keys) for name, varied in vary.items()]
    seen = {}
    for v in out["vary"]:
        for other in seen.values():
            if v["key"] == other["key"] and (v["index"] == other["index"] or "*" in (v["index"], other["index"])):
                raise SearchError(f"{path}: \"{v['name']}\" and \"{other['name']}\" vary the same number")
        seen[v["name"]] = v
    out["keys"] = keys

    out["seeds"] = _seeds(s.get("seeds", 8))
    minutes = s.get("minutes", 180)
    if not _number(minutes) or not 0 < minutes <= 1440:
        raise SearchError(f"{path}: \"minutes\" (game minutes of the longest runs) is above 0, at most 1440")
    out["rungs"] = _rungs(s, out["seeds"], float(minutes))
    keep = s.get("keep", 1.0 / 3.0)
    if not _number(keep) or not 0 < keep < 1:
        raise SearchError(f"{path}: \"keep\" (the share of candidates a rung passes on) is between 0 and 1")
    out["keep"] = float(keep)
    cands = s.get("candidates")
    if cands is not None and not (isinstance(cands, int) and not isinstance(cands, bool)
                                  and 1 <= cands <= MAX_CANDIDATES):
        raise SearchError(f"{path}: \"candidates\" is 1 to {MAX_CANDIDATES}")
    out["candidates"] = cands
    sampler = s.get("sampler", "lhs")
    if sampler not in SAMPLERS:
        raise SearchError(f"{path}: \"sampler\" is one of {', '.join(SAMPLERS)}")
    out["sampler"] = sampler
    seed = s.get("sampleSeed", 1)
    if not (isinstance(seed, int) and not isinstance(seed, bool) and 0 <= seed < 2 ** 32):
        raise SearchError(f"{path}: \"sampleSeed\" is a whole number, 0 or more")
    out["sampleSeed"] = seed
    bots = s.get("bots")
    if bots is not None and not (isinstance(bots, int) and not isinstance(bots, bool) and 0 <= bots <= 3000):
        raise SearchError(f"{path}: \"bots\" is 0 to 3000")
    out["bots"] = bots
    # Every candidate document must still be one the game reads: the base's own list keys
    # that a search varies hold the right count of numbers.
    for v in out["vary"]:
        if v["index"] is not None:
            k = keys[v["key"]]
            base = list_of(out["base"].get(v["key"], k["default"]))
            if len(base) != len(k["numbers"]):
                raise SearchError(f"{out['basePath']}: {v['key']} holds {len(base)} numbers, the game reads "
                                  f"{len(k['numbers'])}")
    return out


# --- Candidates.

def list_of(text):
    return [p.strip() for p in str(text).split(",")]


def number_text(v, integer):
    if integer:
        return str(int(round(v)))
    t = f"{v:.4g}"
    return t if "e" not in t else repr(float(t))


def value_at(v, u):
    """The varied number at the unit sample u (0..1)."""
    if v["values"] is not None:
        return v["values"][min(int(u * len(v["values"])), len(v["values"]) - 1)]
    lo, hi = v["range"]
    x = math.exp(math.log(lo) + u * (math.log(hi) - math.log(lo))) if v["log"] else lo + u * (hi - lo)
    x = min(max(x, lo), hi)
    return int(round(x)) if v["integer"] else float(number_text(x, False))


def candidate_doc(base, vary, values, keys):
    doc = json.loads(json.dumps(base))
    for v in vary:
        x = values[v["name"]]
        if v["index"] is None:
            doc[v["key"]] = int(round(x)) if v["integer"] else x
            continue
        numbers = keys[v["key"]]["numbers"]
        pieces = list_of(doc.get(v["key"], keys[v["key"]]["default"]))
        for i in range(len(numbers)):
            if v["index"] == "*" or v["index"] == i:
                pieces[i] = number_text(x, numbers[i]["type"] == "integer")
        doc[v["key"]] = ",".join(pieces)
    return doc


def base_values(search):
    out = {}
    for v in search["vary"]:
        if v["index"] is None:
            k = search["keys"][v["key"]]
            out[v["name"]] = search["base"].get(v["key"], k["default"])
        else:
            pieces = list_of(search["base"].get(v["key"], search["keys"][v["key"]]["default"]))
            i = 0 if v["index"] == "*" else v["index"]
            integer = v["integer"] if v["index"] == "*" else search["keys"][v["key"]]["numbers"][i]["type"] == "integer"
            try:
                x = float(pieces[i])
            except (ValueError, IndexError):
                x = 0.0
            out[v["name"]] = int(round(x)) if integer else x
    return out


def sample(search, n):
    """The base document (candidate "base") and n candidates drawn from a seeded Latin
    hypercube or scrambled Sobol sequence: the same SEARCH gives the same candidates."""
    from scipy.stats import qmc
    d = len(search["vary"])
    if search["sampler"] == "sobol":
        import warnings
        with warnings.catch_warnings():
            # A count that is no power of two loses some of Sobol's balance, not its use.
            warnings.simplefilter("ignore", UserWarning)
            points = qmc.Sobol(d, scramble=True, seed=search["sampleSeed"]).random(n)
    else:
        points = qmc.LatinHypercube(d, seed=search["sampleSeed"]).random(n)
    out = [{"id": "base", "values": base_values(search), "doc": search["base"]}]
    for i, u in enumerate(points):
        values = {v["name"]: value_at(v, float(u[j])) for j, v in enumerate(search["vary"])}
        out.append({"id": f"c{i + 1:03d}", "values": values,
                    "doc": candidate_doc(search["base"], search["vary"], values, search["keys"])})
    return out


# --- The plan: rungs of successive halving within a budget.

def tasks_of(search, rung, previous=None):
    """The runs of one candidate at a rung: (kind, mode, seed, minutes), new ones only
    when the rung before is given (a finished run is never run again)."""
    r = search["rungs"][rung]
    seeds = search["seeds"][:r["seeds"]]
    out = [("autopilot", m, s, r["minutes"]) for m in search["modes"] for s in seeds]
    if search["careless"]:
        out += [("careless", "careless", s, CARELESS_MINUTES) for s in seeds]
    if previous is not None:
        done = set(tasks_of(search, previous))
        out = [t for t in out if t not in done]
    return out


def rung_sizes(search, n):
    """Sampled candidates at each rung (the base document plays every rung besides)."""
    sizes = [n]
    for _ in search["rungs"][1:]:
        sizes.append(max(1, math.ceil(sizes[-1] * search["keep"])))
    return sizes


def planned_cost(search, n, rungs=None):
    """Game minutes of every run the plan holds, for n sampled candidates over the first
    `rungs` rungs."""
    total = 0.0
    sizes = rung_sizes(search, n)
    for r in range(len(search["rungs"]) if rungs is None else rungs):
        per = sum(t[3] for t in tasks_of(search, r, r - 1 if r else None))
        total += (sizes[r] + 1) * per
    return total


def plan(search, budget_minutes):
    """(sampled candidates, rungs played) within the budget, in game minutes of play. The
    plan depends on nothing but the SEARCH and the budget, so neither does the ranking."""
    rungs = len(search["rungs"])
    if search["candidates"] is not None:
        n = search["candidates"]
        while rungs > 1 and planned_cost(search, n, rungs) > budget_minutes:
            rungs -= 1
        return n, rungs
    n = 0
    while n < MAX_CANDIDATES and planned_cost(search, n + 1) <= budget_minutes:
        n += 1
    if n == 0:
        n = 1
        while rungs > 1 and planned_cost(search, n, rungs) > budget_minutes:
            rungs -= 1
    return n, rungs


# --- Scoring.

def task_key(doc, kind, mode, seed, minutes, bots, identity):
    text = json.dumps({"doc": doc, "kind": kind, "mode": mode, "seed": seed, "minutes": minutes, "bots": bots,
                       "game": identity}, sort_keys=True, separators=(",", ":"))
    return hashlib.sha256(text.encode()).hexdigest()[:32]


def score(search, doc, runs, careless, minutes):
    """(score, checks): runs maps a mode to its seeds' results, careless holds the careless
    first rounds' seconds. checks: one per target and mode, {"what", "mode", "met", "miss",
    "value", "text"}. The score sums each check's miss times its target's weight."""
    start_improves = None
    for results in runs.values():
        for r in results:
            start_improves = r.get("startImproves")
    first = {"careless": list(careless)}
    if "plain" in runs:
        first["sensible"] = [(r["rounds"][0]["seconds"] if r["rounds"] and r["rounds"][0]["finished"]
                              else minutes * 60.0) for r in runs["plain"]]
    milestones = {m: data.milestone_summary(runs[m]) for m in runs}
    bands = {m: data.band_stats(runs[m]) for m in runs}
    total, checks = 0.0, []
    for x in search["targets"]:
        t = x["target"]
        for m in x["modes"]:
            ctx = {"milestones": milestones[m], "bands": bands[m], "runs": runs[m], "doc": doc,
                   "startImproves": start_improves or [[0, 0, 0], [6, 6, 6], [8, 8, 7]], "firstRound": first,
                   "minutes": minutes}
            c = data.check_target(t, ctx)
            checks.append({"what": t["what"], "mode": m, "met": c["met"], "miss": c["miss"], "value": c["value"],
                           "text": c["text"]})
            total += x["weight"] * c["miss"]
    return total, checks
