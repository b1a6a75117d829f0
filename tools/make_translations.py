#!/usr/bin/env python3
"""Writes the two translation files from tools/translations.tsv.

Keys are the program's own texts, exactly as the code passes them through TRANS (typos included).
The Chinese file maps every key; the English file maps the keys whose English text differs from the key.
"""
import pathlib
import sys

ENGLISH_OVERRIDES = {"Channe1": "Channel", "Channel1": "Channel", "Type1": "Type", "SEND": "Send"}


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main(source, out_dir):
    rows = []
    for line in pathlib.Path(source).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        key, chinese = line.split("\t", 1)
        rows.append((key, chinese))
    out = pathlib.Path(out_dir)
    zh = ["language: Chinese", "countries: cn", ""] + [f"{quote(k)} = {quote(v)}" for k, v in rows]
    en = ["language: English", "countries: us gb", ""] + [f"{quote(k)} = {quote(ENGLISH_OVERRIDES.get(k, k))}" for k, _ in rows]
    (out / "translate.zelt").write_text("\n".join(zh) + "\n", encoding="utf-8")
    (out / "translate_ES.zelt").write_text("\n".join(en) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
