#!/usr/bin/env python3
"""Checks the pages of random Favorites trees with a real HTML parser: every heading and link
stands in the folder its path names (folders with the system attribute left out), every entry
appears exactly once, in the order, and only the Favorites Bar's heading says it is the bar. With
--ie, the trees are in IE's order.

    page_structure.py PAGE_TREE_EXE [--ie] SEED...
"""
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

MAKER = "http://maker.example"


class Outline(HTMLParser):
    """The page's headings and links, each with the folder path of the lists around it."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lists = []        # names of the open lists, outermost first ("" for the page's own)
        self.heading = None    # the last heading's name: the next list is its folder's
        self.text = None
        self.href = None
        self.items = []

    def path(self):
        return "/".join(self.lists[1:])

    def handle_starttag(self, tag, attrs):
        if tag == "dl":
            self.lists.append(self.heading if self.heading is not None else "")
            self.heading = None
        elif tag in ("h3", "a"):
            self.text = ""
            self.href = dict(attrs).get("href")
            self.bar = "1" if dict(attrs).get("personal_toolbar_folder") == "true" else "0"

    def handle_endtag(self, tag):
        if tag == "dl":
            if not self.lists:
                raise AssertionError("a list is closed that was never opened")
            self.lists.pop()
        elif tag == "h3":
            self.items.append(("H", self.path(), self.text, self.bar))
            self.heading = self.text
            self.text = None
        elif tag == "a":
            if self.href != MAKER:
                self.items.append(("A", self.path(), self.text, self.href))
            self.text = None

    def handle_data(self, data):
        if self.text is not None:
            self.text += data


def check(exe, seed, ie):
    with tempfile.TemporaryDirectory() as work:
        page, expected = f"{work}/page.html", f"{work}/expected.txt"
        subprocess.run([exe, str(seed), page, expected] + (["ie"] if ie else []), check=True, stdout=subprocess.DEVNULL)
        outline = Outline()
        outline.feed(open(page, encoding="utf-8").read())
        outline.close()
        want = [tuple(line.split("\t")) for line in open(expected, encoding="utf-8").read().splitlines()]
    if outline.lists:
        return f"seed {seed}: {len(outline.lists)} lists left open"
    if outline.items != want:
        first = next((i for i, (a, b) in enumerate(zip(outline.items, want)) if a != b), min(len(outline.items), len(want)))
        got = outline.items[first] if first < len(outline.items) else None
        exp = want[first] if first < len(want) else None
        return f"seed {seed}: entry {first} is {got}, should be {exp} ({len(outline.items)} found, {len(want)} expected)"
    return None


def main():
    exe, seeds = sys.argv[1], sys.argv[2:]
    ie = seeds[:1] == ["--ie"]
    seeds = seeds[1:] if ie else seeds
    failures = [f for f in (check(exe, s, ie) for s in seeds) if f]
    for f in failures:
        print("FAIL:", f)
    print(f"{len(seeds) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
