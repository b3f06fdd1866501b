#!/usr/bin/env python3
"""The measured figures' blocks: scripts/doc-block replaces the inside of its block and
nothing else, refuses a page whose markers are missing, repeated or out of order (and
leaves it as it was), and every block a measuring script writes is there in its page,
once, with the line saying when and where it was measured. Measures nothing.

Usage: tests/doc_blocks_test.py REPOSITORY
"""
import os
import platform
import re
import subprocess
import sys
import tempfile

BEFORE = "# Page\n\nText before, kept as it is.  \n\n"
OTHER = "<!-- other:begin -->\nanother block's figures\n<!-- other:end -->\n"
AFTER = "\nText after.\n| a | table |\n"


def write_block(root, page, name, figures, *options):
    return subprocess.run([os.path.join(root, "scripts", "doc-block"), *options, page, name],
                          input=figures, capture_output=True, text=True)


def check_writer(root, failures):
    with tempfile.TemporaryDirectory() as tmp:
        page = os.path.join(tmp, "page.md")
        old = BEFORE + "<!-- figs:begin -->\nold figures\n<!-- figs:end -->\n" + OTHER + AFTER
        with open(page, "w", encoding="utf-8") as f:
            f.write(old)
        r = write_block(root, page, "figs", "| x1 | 0.025 ms |\n", "--by", "scripts/bench --quick",
                        "--note", "Pinned to CPU 12.")
        new = open(page, encoding="utf-8").read()
        if r.returncode != 0:
            failures.append(f"the writer failed on a good page: {r.stderr.strip()}")
            return
        begin, end = new.find("<!-- figs:begin -->\n"), new.find("<!-- figs:end -->\n")
        inside = new[begin + len("<!-- figs:begin -->\n"):end]
        if new[:begin] != BEFORE or new[end:] != "<!-- figs:end -->\n" + OTHER + AFTER:
            failures.append(f"the writer changed text outside its block:\n{new}")
        if "old figures" in inside or "| x1 | 0.025 ms |" not in inside:
            failures.append(f"the block does not hold the new figures alone:\n{inside}")
        line = inside.splitlines()[0] if inside else ""
        wanted = [r"^Measured \d{4}-\d{2}-\d{2} on " + re.escape(platform.machine()) + ", ",
                  rf" {os.cpu_count()} cores \(load average ", r"by `scripts/bench --quick`",
                  r"Pinned to CPU 12\.$"]
        for rx in wanted:
            if not re.search(rx, line):
                failures.append(f"the block's first line {line!r} lacks {rx!r}")
        again = write_block(root, page, "figs", "| x1 | 0.030 ms |\n")
        twice = open(page, encoding="utf-8").read()
        if again.returncode != 0 or "0.025" in twice or twice.count("figs:begin") != 1 or \
                not twice.endswith(OTHER + AFTER):
            failures.append(f"a second write does not replace the first one:\n{twice}")


def check_refusals(root, failures):
    # (what is wrong, the page, the block named, the figures): each leaves the page alone.
    cases = [
        ("no such block", BEFORE + OTHER + AFTER, "figs", "x\n"),
        ("no end", BEFORE + "<!-- figs:begin -->\nold\n" + AFTER, "figs", "x\n"),
        ("no begin", BEFORE + "old\n<!-- figs:end -->\n" + AFTER, "figs", "x\n"),
        ("end before begin", BEFORE + "<!-- figs:end -->\n<!-- figs:begin -->\n" + AFTER, "figs", "x\n"),
        ("two blocks of the name", BEFORE + OTHER + OTHER + AFTER, "other", "x\n"),
        ("no figures", BEFORE + OTHER + AFTER, "other", "\n"),
    ]
    for what, text, name, figures in cases:
        with tempfile.TemporaryDirectory() as tmp:
            page = os.path.join(tmp, "page.md")
            with open(page, "w", encoding="utf-8") as f:
                f.write(text)
            r = write_block(root, page, name, figures)
            after = open(page, encoding="utf-8").read()
            if r.returncode != 1 or after != text or os.listdir(tmp) != ["page.md"]:
                failures.append(f"{what}: exit {r.returncode} (1 wanted), page "
                                f"{'unchanged' if after == text else 'changed'}, files {os.listdir(tmp)}")


def written_blocks(root):
    """(page, block, script) for every doc-block call of the measuring scripts."""
    call = re.compile(r"doc-block\"?\s[^<]*?\$root/(docs/[\w.-]+\.md)\"?\s+([a-z][a-z0-9-]*)\s*<", re.S)
    found = []
    for name in sorted(os.listdir(os.path.join(root, "scripts"))):
        path = os.path.join(root, "scripts", name)
        if name == "doc-block" or not os.path.isfile(path):
            continue
        try:
            text = open(path, encoding="utf-8").read()
        except UnicodeDecodeError:
            continue
        found += [(m.group(1), m.group(2), name) for m in call.finditer(text)]
    return found


def check_pages(root, failures):
    blocks = written_blocks(root)
    if len(blocks) < 3:
        failures.append(f"only {len(blocks)} measuring scripts write a block: {blocks}")
    for page, name, script in blocks:
        try:
            lines = open(os.path.join(root, page), encoding="utf-8").read().splitlines()
        except OSError as e:
            failures.append(f"scripts/{script} writes into {page}: {e}")
            continue
        begins = [i for i, l in enumerate(lines) if l.strip() == f"<!-- {name}:begin -->"]
        ends = [i for i, l in enumerate(lines) if l.strip() == f"<!-- {name}:end -->"]
        if len(begins) != 1 or len(ends) != 1 or ends[0] < begins[0]:
            failures.append(f"{page}: the block {name} of scripts/{script} is not there once "
                            f"(begins {len(begins)}, ends {len(ends)})")
            continue
        inside = lines[begins[0] + 1:ends[0]]
        if not inside or not re.match(r"^Measured \d{4}-\d{2}-\d{2} on \S+, .* cores", inside[0]):
            failures.append(f"{page}: the block {name} does not start with when and where it was measured")
    # Every marked block of every page is closed.
    for folder, _, files in os.walk(os.path.join(root, "docs")):
        for f in files:
            if not f.endswith(".md"):
                continue
            lines = [l.strip() for l in open(os.path.join(folder, f), encoding="utf-8")]
            for line in lines:
                m = re.fullmatch(r"<!-- ([a-z][a-z0-9-]*):begin -->", line)
                if m and lines.count(f"<!-- {m.group(1)}:end -->") != 1:
                    failures.append(f"docs/{f}: the block {m.group(1)} is not closed once")


def main():
    if len(sys.argv) != 2:
        print("usage: doc_blocks_test.py REPOSITORY", file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    failures = []
    check_writer(root, failures)
    check_refusals(root, failures)
    check_pages(root, failures)
    for f in failures:
        print(f"FAIL {f}")
    print(f"doc blocks: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
