#!/usr/bin/env python3
"""Writes small crafted release archives as starting inputs for the release-archive fuzz harness:
well-formed ones that unpack and hostile ones that must be refused, so that the fuzzer reaches the
unpacker's checks instead of spending its time on the archive's framing.

Usage: tools/make_archive_seeds.py [folder]   (default fuzz/seeds/release_archive_fuzzer)
"""
import io
import os
import struct
import sys
import zipfile
import zlib


def built(entries, compression=zipfile.ZIP_STORED, comment=b""):
    """An archive made by the standard writer: entries are (name, bytes) or (name, bytes, external attributes)."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compression) as z:
        for entry in entries:
            info = zipfile.ZipInfo(entry[0], (2024, 1, 1, 0, 0, 0))
            info.compress_type = compression
            info.create_system = 3
            if len(entry) > 2:
                info.external_attr = entry[2]
            z.writestr(info, entry[1])
        z.comment = comment
    return out.getvalue()


def raw(entries):
    """An archive written field by field, so names, sizes, methods and flags say what a hostile one says.
    Entries are dicts: name (bytes), data (bytes), method (0 or 8), declared (size), flags, attributes."""
    out, directory = bytearray(), bytearray()
    for e in entries:
        data = e.get("data", b"")
        method = e.get("method", 0)
        packed = zlib.compress(data)[2:-4] if method == 8 else data
        declared = e.get("declared", len(data))
        flags = e.get("flags", 0x0800)
        name = e["name"]
        crc = zlib.crc32(data)
        offset = len(out)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flags, method, 0, 0x5821, crc, len(packed), declared,
                           len(name), 0) + name + packed
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, (3 << 8) | 20, 20, flags, method, 0, 0x5821,
                                 crc, len(packed), declared, len(name), 0, 0, 0, 0, e.get("attributes", 0),
                                 offset) + name
    start = len(out)
    out += directory
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(directory), start, 0)
    return bytes(out)


def seeds():
    text = b"release notes\n" * 20
    link = (0o120777 << 16)
    yield "whole-stored", built([("AutoStart.exe", b"updater"), ("data/readme.txt", text)])
    yield "whole-deflated", built([("AutoStart.exe", b"updater" * 30), ("data/readme.txt", text)],
                                  zipfile.ZIP_DEFLATED)
    yield "folders", built([("AutoStart.exe", b"u"), ("data/", b""), ("data/a/", b""), ("data/a/b.bin", b"\0\1\2")])
    yield "unicode-name", built([("AutoStart.exe", b"u"), ("\u4e2d\u6587/\u8bf4\u660e.txt", "text".encode())])
    yield "empty-file", built([("AutoStart.exe", b""), ("empty.txt", b"")])
    yield "comment", built([("AutoStart.exe", b"u")], comment=b"built by hand")
    yield "names-like-devices", built([("console.txt", b"c"), ("com10", b"c"), ("lpt.log", b"c")])
    yield "device-name", built([("AutoStart.exe", b"u"), ("con", b"x")])
    yield "device-name-extension", built([("aux.txt", b"x")])
    yield "device-numbered", built([("data/LPT1.log", b"x")])
    yield "climbing-out", built([("AutoStart.exe", b"u"), ("../escape.txt", b"x")])
    yield "backslash-climb", raw([{"name": b"dir\\..\\..\\escape.txt", "data": b"x"}])
    yield "absolute", raw([{"name": b"/tmp/escape.txt", "data": b"x"}])
    yield "drive", raw([{"name": b"C:/escape.txt", "data": b"x"}])
    yield "empty-part", raw([{"name": b"a//b.txt", "data": b"x"}])
    yield "trailing-dot", raw([{"name": b"AutoStart.exe.", "data": b"x"}])
    yield "not-utf8", raw([{"name": b"\xff\xfe.txt", "data": b"x"}])
    yield "link", built([("AutoStart.exe", b"u"), ("link", b"/etc/passwd", link)])
    yield "same-name-twice", built([("AutoStart.exe", b"a"), ("autostart.EXE", b"b")])
    yield "inflates-past-declared", raw([{"name": b"bomb.bin", "data": b"\0" * 4096, "method": 8, "declared": 100}])
    yield "stored-short", raw([{"name": b"short.bin", "data": b"short", "declared": 100}])
    yield "unknown-method", raw([{"name": b"a.bin", "data": b"abc", "method": 12}])
    yield "encrypted-flag", raw([{"name": b"a.bin", "data": b"abc", "flags": 0x0801}])
    yield "no-entries", raw([])
    whole = built([("AutoStart.exe", b"updater"), ("data/readme.txt", text)])
    yield "cut-in-directory", whole[: len(whole) - 30]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join("fuzz", "seeds", "release_archive_fuzzer")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name + ".zip"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
