#!/usr/bin/env python3
"""Writes a synthetic Favorites tree from the Linux side: COUNT shortcuts in folders of about 50,
at most six levels deep, realistic .url files of some hundreds of bytes, some accented names.

    make-favorites-tree.py COUNT FOLDER

A tree already complete for COUNT is left as it is.
"""
import os
import shutil
import sys

PER_FOLDER = 50
BRANCHING = 4
MAX_DEPTH = 6
WORDS = ["Noticias", "Música", "Diseño", "Viajes", "Cocina", "Ciencia", "Economía", "Fútbol", "Cine", "Programación"]


def shortcut(n):
    site = f"www.sitio{n}.example"
    url = f"http://{site}/seccion/{n % 97}/articulo-{n}.html?ref=favoritos&id={n}"
    return (
        f"[DEFAULT]\r\nBASEURL={url}\r\n"
        "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n"
        f"[InternetShortcut]\r\nIDList=\r\nURL={url}\r\n"
        f"IconFile=http://{site}/favicon.ico\r\nIconIndex=1\r\nHotKey=0\r\n"
        "Modified=20F06BA06D07BD014D\r\n"
    ).encode("ascii")


def folders(count):
    """Relative folder paths, breadth first, so that no folder lies deeper than MAX_DEPTH."""
    paths, queue = [], [("", 0)]
    while len(paths) < count and queue:
        parent, depth = queue.pop(0)
        for i in range(BRANCHING):
            if len(paths) >= count or depth >= MAX_DEPTH:
                break
            name = f"{WORDS[len(paths) % len(WORDS)]} {len(paths)}"
            path = os.path.join(parent, name) if parent else name
            paths.append(path)
            queue.append((path, depth + 1))
    return paths


def main(count, root):
    marker = os.path.join(root, ".complete")
    if os.path.exists(marker):
        return
    shutil.rmtree(root, ignore_errors=True)
    homes = [""] + folders(max(0, (count + PER_FOLDER - 1) // PER_FOLDER - 1))
    for home in homes:
        os.makedirs(os.path.join(root, home), exist_ok=True)
    for n in range(count):
        home = homes[n // PER_FOLDER]
        name = f"{WORDS[n % len(WORDS)]} página {n}.url" if n % 7 == 0 else f"Sitio {n}.url"
        with open(os.path.join(root, home, name), "wb") as f:
            f.write(shortcut(n))
    with open(marker, "w") as f:
        f.write(f"{count} shortcuts in {len(homes) - 1} folders\n")


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2])
