#!/usr/bin/env python3
"""Reads a Wine prefix's registry files as text, for the installer tests.
    wine_registry.py entries PREFIX NAME     the Apps / Programs and Features entries whose
                                             DisplayName is NAME: "KEY", then "  value=data" lines
    wine_registry.py values PREFIX KEY       the values of the machine's key KEY (as regedit names
                                             it under HKLM, single backslashes): "value=data" lines
    wine_registry.py normal PREFIX [KEY...]  every registry file, less the times Wine stamps on
                                             each key it writes and the keys (with their values)
                                             that match the regular expressions KEY, to compare
                                             before and after"""
import os
import re
import sys

HIVES = ("system.reg", "user.reg", "userdef.reg")


def keys(path):
    """{key: {value name: data as written}} of one registry file."""
    found, key = {}, None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            header = re.match(r"^\[(.*)\](?: \d+)?$", line)
            if header:
                key = header.group(1)
                found[key] = {}
            elif key is not None and line.startswith(("\"", "@")) and "=" in line:
                name, _, data = line.partition("=") if line.startswith("@") else line[1:].partition("\"=")
                found[key][name] = data
    return found


def entries(prefix, name):
    for hive in HIVES:
        for key, values in sorted(keys(os.path.join(prefix, hive)).items()):
            if re.search(r"\\\\Uninstall\\\\[^\\\\]+$", key) and values.get("DisplayName") == "\"%s\"" % name:
                print(key)
                for value, data in sorted(values.items()):
                    print("  %s=%s" % (value, data))


def values(prefix, key):
    stored = keys(os.path.join(prefix, "system.reg")).get(key.replace("\\", "\\\\"), {})
    for value, data in sorted(stored.items()):
        if len(data) >= 2 and data[0] == data[-1] == "\"":
            data = re.sub(r"\\(.)", r"\1", data[1:-1])
        print("%s=%s" % (value, data))


def normal(prefix, ignored):
    for hive in HIVES:
        skipping = False
        with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
            for line in f:
                header = re.match(r"^\[(.*)\](?: \d+)?$", line.rstrip("\n"))
                if header:
                    skipping = any(re.search(pattern, header.group(1)) for pattern in ignored)
                if skipping or line.startswith("#time="):
                    continue
                print(hive, re.sub(r"^(\[.*\]) \d+$", r"\1", line.rstrip("\n")))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "entries":
        entries(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "values":
        values(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 3 and sys.argv[1] == "normal":
        normal(sys.argv[2], sys.argv[3:])
    else:
        raise SystemExit(__doc__)
