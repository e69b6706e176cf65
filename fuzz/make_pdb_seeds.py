#!/usr/bin/env python3
"""Writes a few small, valid database files as seeds for pdb_load_fuzz, one that holds
more records than a database may (65,001: the largest input the fuzzer makes reaches the
limit), and the same files behind each choice byte of authorized_open_fuzz (password given,
typed, or not) at every open access level.

The files are built from the layout in doc/pdb_format.md, independently of the engine.
Run from the repository root: fuzz/make_pdb_seeds.py
"""
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "corpus", "pdb_load_fuzz")
AUTHORIZED = os.path.join(os.path.dirname(__file__), "corpus", "authorized_open_fuzz")


def master(types, layout=2, record_tags=0, password=b"", access=0):
    m = bytearray(2152)
    struct.pack_into(">I", m, 0, 1)
    struct.pack_into(">I", m, 4 + 88, 65000)
    struct.pack_into(">I", m, 96 + 88, 65000)
    m[188:194] = bytes([255, 1, 255, 1, 255, 1])
    m[194], m[195] = 255, 1
    struct.pack_into(">H", m, 196, 31)
    m[200], m[201] = 1, 1
    m[202:202 + len(password)] = password
    for s in range(30):
        f = 222 + 56 * s
        struct.pack_into(">HH", m, f, types.get(s, 0), 40)
        m[f + 5] = 1
        struct.pack_into(">H", m, f + 6, 58)
        m[f + 8], m[f + 9], m[f + 35] = 1, 1, 255
        name = b"Field %d" % (s + 1)
        m[f + 36:f + 36 + len(name)] = name
        m[1948 + s] = s
    m[1902] = 255
    struct.pack_into(">H", m, 1940, record_tags)
    m[1946] = layout
    struct.pack_into(">H", m, 2038, access)
    return bytes(m[:2038] if layout == 1 else m)


def pdb(name, master_bytes, popups, records):
    count = 31 + len(records)
    app_info = 78 + 8 * count + 2
    header = bytearray(78)
    header[0:len(name)] = name
    struct.pack_into(">HHIIIIII", header, 32, 8, 0, 3000000000, 3000000100, 0, 86, app_info, 0)
    header[60:68] = b"DATACrvl"
    struct.pack_into(">H", header, 76, count)
    bodies = [master_bytes] + popups + records
    entries = bytearray()
    offset = app_info + 40
    for i, body in enumerate(bodies):
        entries += struct.pack(">IB", offset, 0x40 if i > 30 else 0) + (i).to_bytes(3, "big")
        offset += len(body)
    return bytes(header) + bytes(entries) + bytes(42) + b"".join(bodies)


def popup(*items):
    return b"".join(i + b"\0" for i in items) + b"\0\0\0"


def text(s):
    return struct.pack("<H", len(s) + 1) + s + b"\0"


def value(b):
    return struct.pack("<H", len(b)) + b


def main():
    os.makedirs(OUT, exist_ok=True)
    empty = [popup()] * 30
    seeds = {
        "empty.pdb": pdb(b"Empty", master({}), empty, []),
        "text.pdb": pdb(b"Text", master({0: 1, 2: 1}), empty,
                        [b"\0" + text(b"ab") + b"\0\0" + text(b"c") + b"\xff\xff"]),
        "mixed.pdb": pdb(
            b"Mixed", master({0: 2, 1: 3, 2: 4, 3: 5, 4: 6, 5: 8, 6: 9, 7: 11, 8: 12, 9: 15}),
            [popup(), popup(), popup(b"red", b"green")] + [popup()] * 27,
            [b"\0" + value(struct.pack("<i", -5)) + text(b"1.25") + value(b"\1") + value(b"\1")
             + value(struct.pack("<I", 100000001)) + value(struct.pack("<I", 35064))
             + value(bytes([30, 20, 10, 0])) + value(struct.pack("<I", 7) + bytes(20) + b"p\0")
             + text(b"line\nline") + text(b"3725") + b"\xff\xff"] * 3),
        "tagged.pdb": pdb(b"Tagged", master({0: 1}, record_tags=1), empty,
                          [b"\1" + b"FromCSV".ljust(20, b"\0") + text(b"x") + b"\xff\xff"]),
        "layout1.pdb": pdb(b"Old", master({0: 3}, layout=1, password=b"pw"), empty,
                           [b"\0" + text(b"2.5") + b"\xff\xff"]),
        "image.pdb": pdb(b"Image", master({29: 7}), empty,
                         [b"\0" + b"\0\0" * 29 + value(b"\1" + bytes([0x80]) + bytes(1999)),
                          b"\0" + b"\0\0" * 29 + value(b"\0")]),
    }
    # Zero-length records: the record list alone reaches the limit.
    seeds["limit-65001.pdb"] = pdb(b"Limit", master({0: 1}), empty, [b""] * 65001)
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    # The open level in bits 0-1 of the access word: full, password, no access, view only.
    os.makedirs(AUTHORIZED, exist_ok=True)
    for level in range(4):
        data = pdb(b"Locked", master({0: 1}, password=b"Owl", access=level), empty,
                   [b"\0" + text(b"kept") + b"\xff\xff"])
        for choice in (0, 1, 2, 3, 4, 8):
            name = "level%d-choice%d.pdb" % (level, choice)
            with open(os.path.join(AUTHORIZED, name), "wb") as f:
                f.write(bytes([choice]) + data)
    with open(os.path.join(AUTHORIZED, "layout1-password.pdb"), "wb") as f:
        f.write(b"\4" + seeds["layout1.pdb"])


if __name__ == "__main__":
    main()
