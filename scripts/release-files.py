#!/usr/bin/env python3
"""The steps of scripts/release that must give the same bytes at any time, in any time zone:
    release-files.py zip OUT EPOCH FILE...   a zip of FILE..., in that order, dated EPOCH (UTC),
                                              with the archive attribute only
    release-files.py msi-times MSI EPOCH     dates an MSI's summary information (its creation and
                                              last save) EPOCH instead of the time it was built
    release-files.py texts HEADER [--wxi]    the texts HEADER defines as QUELMARO_NAME, of string
                                              literals and other such names, one "Name=text" line
                                              each, or (--wxi) as a WiX include of <?define Name =
                                              "text" ?>, which wixl reads as UTF-8 where it takes no
                                              accent from its command line
    release-files.py fill TEMPLATE HEADER [KEY=VALUE...]
                                              TEMPLATE with each @NAME@ replaced by HEADER's
                                              QUELMARO_NAME and each @KEY@ by VALUE; none may be
                                              left. A title's rule is made as long as its title"""
import os
import re
import struct
import sys
import time
import zipfile


def make_zip(out, epoch, files):
    # A zip dates its entries in local time without a zone; UTC, and never before 1980.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(out, "w") as archive:
        for path in files:
            info = zipfile.ZipInfo(os.path.basename(path), date_time=stamp)
            info.create_system = 0  # MS-DOS attributes, as Windows reads them
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


def stream_offsets(data, wanted):
    """The file offsets of every byte of the stream named `wanted` in a compound file."""
    sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    mini = 1 << struct.unpack_from("<H", data, 0x20)[0]
    fat_sectors, first_directory = struct.unpack_from("<II", data, 0x2C)
    cutoff, first_minifat, _, first_difat, _ = struct.unpack_from("<IIIII", data, 0x38)
    difat = list(struct.unpack_from("<109I", data, 0x4C))
    while first_difat < 0xFFFFFFFA:  # the list of FAT sectors goes on in DIFAT sectors
        entries = struct.unpack_from("<%dI" % (sector // 4), data, (first_difat + 1) * sector)
        difat += entries[:-1]
        first_difat = entries[-1]
    fat = []
    for s in difat[:fat_sectors]:
        fat += struct.unpack_from("<%dI" % (sector // 4), data, (s + 1) * sector)

    def chain(start, table):
        while start < 0xFFFFFFFA:
            yield start
            start = table[start]

    directory = b"".join(data[(s + 1) * sector:(s + 2) * sector] for s in chain(first_directory, fat))
    root_start = struct.unpack_from("<I", directory, 0x74)[0]
    minifat = []
    for s in chain(first_minifat, fat):
        minifat += struct.unpack_from("<%dI" % (sector // 4), data, (s + 1) * sector)
    ministream = [(s + 1) * sector + i for s in chain(root_start, fat) for i in range(sector)]
    for at in range(0, len(directory), 128):
        length = struct.unpack_from("<H", directory, at + 0x40)[0]
        if directory[at:at + max(length - 2, 0)].decode("utf-16-le") != wanted:
            continue
        start, size = struct.unpack_from("<II", directory, at + 0x74)
        if size < cutoff:
            offsets = [ministream[s * mini + i] for s in chain(start, minifat) for i in range(mini)]
        else:
            offsets = [(s + 1) * sector + i for s in chain(start, fat) for i in range(sector)]
        return offsets[:size]
    raise KeyError(wanted)


def msi_times(path, epoch):
    data = bytearray(open(path, "rb").read())
    offsets = stream_offsets(bytes(data), "\x05SummaryInformation")
    stream = bytes(data[o] for o in offsets)
    section = struct.unpack_from("<I", stream, 0x2C)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    filetime = struct.pack("<Q", (epoch + 11644473600) * 10000000)
    patched = 0
    for i in range(count):
        ident, where = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        if ident in (12, 13):  # PID_CREATE_DTM, PID_LASTSAVE_DTM
            assert struct.unpack_from("<I", stream, section + where)[0] == 64  # VT_FILETIME
            for k, byte in enumerate(filetime):
                data[offsets[section + where + 4 + k]] = byte
            patched += 1
    if patched != 2:
        raise SystemExit("%s: its summary information has no creation and save times" % path)
    open(path, "wb").write(data)


def defines(header):
    """QUELMARO_NAME -> its text, in the order defined: literals and earlier names, joined."""
    source = re.sub(r"\\\n\s*", " ", open(header, encoding="utf-8").read())
    found = {}
    for name, value in re.findall(r"^#define QUELMARO_(\w+) +(.*?)\s*$", source, re.M):
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"|QUELMARO_(\w+)', value)
        if not parts or re.sub(r'"(?:[^"\\]|\\.)*"|QUELMARO_\w+|\s', "", value):
            continue  # not text
        found[name] = "".join(re.sub(r"\\(.)", r"\1", literal) if not macro else found[macro] for literal, macro in parts)
    return found


def texts(header, wxi):
    if wxi:
        print('<?xml version="1.0" encoding="utf-8"?>\n<Include>')
    for name, text in defines(header).items():
        name = "".join(part.capitalize() for part in name.split("_"))
        print('  <?define %s = "%s" ?>' % (name, text) if wxi else "%s=%s" % (name, text))
    if wxi:
        print("</Include>")


def fill(template, header, pairs):
    values = dict(defines(header))
    values.update(pair.split("=", 1) for pair in pairs)
    text = open(template, encoding="utf-8").read()
    text = re.sub(r"@(\w+)@", lambda m: values.get(m.group(1), m.group(0)), text)
    # A title's rule of "=" or "-" is as long as the title it underlines, filled in.
    lines = text.split("\n")
    for i in range(1, len(lines)):
        if lines[i] and set(lines[i]) <= {"="} | {"-"} and len(set(lines[i])) == 1 and lines[i - 1]:
            lines[i] = lines[i][0] * len(lines[i - 1])
    text = "\n".join(lines)
    left = sorted(set(re.findall(r"@\w+@", text)))
    if left:
        raise SystemExit("%s: nothing to put for %s" % (template, " ".join(left)))
    sys.stdout.write(text)


def main(args):
    if len(args) >= 4 and args[0] == "zip":
        make_zip(args[1], int(args[2]), args[3:])
    elif len(args) == 3 and args[0] == "msi-times":
        msi_times(args[1], int(args[2]))
    elif len(args) in (2, 3) and args[0] == "texts" and args[2:] in ([], ["--wxi"]):
        texts(args[1], args[2:] == ["--wxi"])
    elif len(args) >= 3 and args[0] == "fill":
        fill(args[1], args[2], args[3:])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
