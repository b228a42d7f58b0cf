#!/usr/bin/env python3
"""Prints the main window's layout as the program's own resource holds it, scaled for a DPI the
way the program scales it (each edge rounded): one line "ID LEFT TOP RIGHT BOTTOM" per rectangle,
ID 0 being the client area.
    layout.py QUELMARO_EXE DPI"""
import struct
import sys

RT_RCDATA = 10
IDR_LAYOUT = 110


def resource(exe, type_id, name_id):
    """The bytes of resource (type_id, name_id), any language, of a PE file."""
    data = open(exe, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    directories = optional + (112 if struct.unpack_from("<H", data, optional)[0] == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size

    def offset(rva):
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            if address <= rva < address + max(size, 1):
                return rva - address + raw
        raise ValueError("RVA outside every section")

    base = offset(rsrc_rva)

    def entry(directory, wanted):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            if wanted is None or name == wanted:
                return target
        raise KeyError(wanted)

    language = entry(entry(entry(0, type_id) & 0x7FFFFFFF, name_id) & 0x7FFFFFFF, None)
    rva, size = struct.unpack_from("<II", data, base + language)
    return data[offset(rva):offset(rva) + size]


def scaled(pixels, dpi):
    return (pixels * dpi + 48) // 96  # MulDiv's rounding, for the positive values here


def main(exe, dpi):
    table = resource(exe, RT_RCDATA, IDR_LAYOUT)
    words = struct.unpack("<%dH" % (len(table) // 2), table)
    for i in range(0, len(words) - 4, 5):
        ident, left, top, width, height = words[i:i + 5]
        print(ident, scaled(left, dpi), scaled(top, dpi), scaled(left + width, dpi), scaled(top + height, dpi))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
