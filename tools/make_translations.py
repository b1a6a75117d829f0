#!/usr/bin/env python3
"""Writes the two translation files from tools/translations.tsv, or with --check fails when they differ.

Keys are the program's own texts, exactly as the code passes them through TRANS (typos included).
The Chinese file maps every key; the English file maps the keys whose English text differs from the key.
Add a text to the table and run this: the files are not edited by hand.
"""
import pathlib
import sys

# Keys that are markers ("Channel1") or carry a typo read in correct English; the keys stay as they are.
# Source/public/utils/Translations.cpp keeps the same list for a program without its English file
# (a test compares the two).
ENGLISH_OVERRIDES = {
    "Channe1": "Channel",
    "Channel1": "Channel",
    "Type1": "Type",
    "SEND": "Send",
    "Norma1": "Normal",
    "Modifiled Preset": "Modified Preset",
    "The current preset has been modifiled, do you want to send to device?":
        "The current preset has been modified, do you want to send to device?",
    "Orcjestra": "Orchestra",
    "Liner": "Linear",
    "0rder": "Order",
    "RETIRGGER": "RETRIGGER",
    "HarMonic Minor": "Harmonic Minor",
    "Current Firmware Version: Unknow": "Current Firmware Version: Unknown",
    "Retset your password": "Reset your password",
    "Sing Up": "Sign Up",
    "Moudulation": "Modulation",
    "Switchs": "Switch",
    "touch Allocation": "Touch Allocation",
    "channel": "Channel",
    "linear": "Linear",
    "NormalKestrel": "Normal",
    "GateKestrel": "Gate",
    "HoldKestrel": "Hold",
    "PitchOsprey": "Pitch",
    "MoudulationOsprey": "Modulation",
    "PitchPipit": "Pitch",
}


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def files_from(source):
    rows = []
    for line in pathlib.Path(source).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        key, chinese = line.split("\t", 1)
        rows.append((key, chinese))
    zh = ["language: Chinese", "countries: cn", ""] + [f"{quote(k)} = {quote(v)}" for k, v in rows]
    en = ["language: English", "countries: us gb", ""] + [f"{quote(k)} = {quote(ENGLISH_OVERRIDES.get(k, k))}" for k, _ in rows]
    return {"translate.zelt": "\n".join(zh) + "\n", "translate_ES.zelt": "\n".join(en) + "\n"}


def main(args):
    check = bool(args) and args[0] == "--check"
    source, out_dir = args[1:] if check else args
    out = pathlib.Path(out_dir)
    stale = []
    for name, text in files_from(source).items():
        if not check:
            (out / name).write_text(text, encoding="utf-8")
        elif (out / name).read_text(encoding="utf-8") != text:
            stale.append(name)
    for name in stale:
        print(f"{out / name} differs from {source}: add the text to the table and run make_translations.py")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
