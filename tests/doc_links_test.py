#!/usr/bin/env python3
"""Every relative link of the README and of docs/ leads somewhere: to a file or folder
of the repository and, with a #part, to a heading of that page (its anchor as the
repository's web view makes it). Links to other sites, and links inside code, are left
alone. First the checker itself is tried on small pages with known faults.

Usage: tests/doc_links_test.py REPOSITORY   (prints every link that leads nowhere)
"""
import os
import re
import sys
import tempfile

FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"`+[^`]*`+")
LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s*\[[^\]]+\]:\s*(\S+)")
HTML_LINK = re.compile(r"<(?:a|img)\b[^>]*\b(?:href|src)=\"([^\"]+)\"")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")


def anchor_of(heading):
    text = re.sub(r"`", "", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def page_lines(path):
    """The page's lines outside fenced code."""
    inside = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
                continue
            if not inside:
                yield number, line


def anchors(path, cache):
    if path not in cache:
        seen, found = {}, set()
        for _, line in page_lines(path):
            m = HEADING.match(line)
            if m:
                a = anchor_of(m.group(2))
                n = seen.get(a, 0)
                seen[a] = n + 1
                found.add(a if n == 0 else f"{a}-{n}")
        for _, line in page_lines(path):
            for m in re.finditer(r"<a\s+(?:name|id)=\"([^\"]+)\"", line):
                found.add(m.group(1))
        cache[path] = found
    return cache[path]


def targets(line):
    plain = INLINE_CODE.sub("", line)
    for rx in (LINK, HTML_LINK):
        for m in rx.finditer(plain):
            yield m.group(1)
    m = REFERENCE.match(plain)
    if m:
        yield m.group(1)


def pages(root):
    readme = os.path.join(root, "README.md")
    if os.path.isfile(readme):
        yield readme
    for folder, _, files in os.walk(os.path.join(root, "docs")):
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def broken_links(root):
    faults, cache, checked = [], {}, 0
    for page in pages(root):
        for number, line in page_lines(page):
            for target in targets(line):
                if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", target):
                    continue  # another site, mailto: and the like
                checked += 1
                where = f"{os.path.relpath(page, root)}:{number}: {target}"
                path, _, part = target.partition("#")
                dest = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
                if os.path.isabs(path) or not (dest + os.sep).startswith(root + os.sep):
                    faults.append(f"{where} (leaves the repository)")
                elif not os.path.exists(dest):
                    faults.append(f"{where} (no such file)")
                elif part and dest.endswith(".md") and part not in anchors(dest, cache):
                    faults.append(f"{where} (no heading #{part} there)")
    return faults, checked


def self_test():
    """The checker on pages whose faults are known: (page text, faults it must find)."""
    cases = [
        ("[ok](docs/a.md) and [there](docs/a.md#the-part) and [folder](docs/)", 0),
        ("![missing picture](docs/screens/none.png)", 1),
        ("[missing page](docs/b.md)", 1),
        ("[no such heading](docs/a.md#nowhere)", 1),
        ("[own heading](#a-title) [not own](#no-title)", 1),
        ("`[in code](nowhere.md)` and [site](https://example.org/x.md)", 0),
        ("```\n[in a fence](nowhere.md)\n```", 0),
        ("[up and out](../outside.md)", 1),
        ("<img src=\"docs/none.png\">\n[ref]: docs/none.md", 2),
    ]
    failures = []
    for text, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            root = os.path.abspath(root)
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "docs", "a.md"), "w", encoding="utf-8") as f:
                f.write("# A\n\n## The part\n")
            with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
                f.write("# A title\n\n" + text + "\n")
            found, _ = broken_links(root)
            if len(found) != expected:
                failures.append(f"self-test: {text!r}: expected {expected} faults, found {found}")
    return failures


def main():
    if len(sys.argv) != 2:
        print("usage: doc_links_test.py REPOSITORY", file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    failures = self_test()
    faults, checked = broken_links(root)
    failures += [f"FAIL {f}" for f in faults]
    for f in failures:
        print(f)
    print(f"links checked: {checked}, leading nowhere: {len(faults)}")
    if checked < 20:
        print(f"FAIL only {checked} relative links found: are README.md and docs/ there?")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
