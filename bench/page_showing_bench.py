#!/usr/bin/env python3
"""Each model's page shown for the first time, cold, through the editor's own window.

Runs bench/window/PageShowingMain.cpp (korvalis_page_showing) once per model and run, in a fresh
process each time, on one virtual display, the models in a new order each run. Prints JSON: per
model the median time from choosing the model to the end of the window's first real paint after it
(the selection, the wait for the peer, the paint), the time until the window went quiet (the
switches' thumbs slide in after the first paint), the pixels the picture library holds drawn over
the pixels of the pictures on show, and the resident memory; then, from a tour of every model that
comes back to the first, the resident memory after the tour over the memory with the first page
alone.

Usage: bench/page_showing_bench.py [BIN_DIR] [--runs N] [--models ID ...]
"""
import argparse
import json
import pathlib
import statistics
import subprocess
import os

from startup_bench import start_display

NAMES = {1: "Wren B", 2: "Wren A", 3: "HeronA", 4: "HeronB", 5: "HeronC", 6: "HeronD", 7: "Ibis Series",
         8: "Midge", 9: "Midge+", 10: "Kestrel", 11: "Osprey", 12: "Pipit"}
AIM_MS = 100.0
AIM_TOUR = 1.2


def run(bin_dir, display, arguments):
    env = dict(os.environ, DISPLAY=display)
    out = subprocess.run([str(bin_dir / "korvalis_page_showing")] + arguments, cwd=bin_dir, env=env,
                         capture_output=True, text=True, timeout=120).stdout
    figures = {}
    for line in out.splitlines():
        words = line.split()
        if words and words[0] in ("first-showing", "tour"):
            figures[words[0]] = {words[i]: float(words[i + 1]) for i in range(1 if words[0] == "tour" else 2,
                                                                               len(words) - 1, 2)}
            if words[0] == "first-showing":
                figures[words[0]]["ms"] = float(words[1])
    if "first-showing" not in figures:
        raise RuntimeError(f"no figures from {arguments}: {out!r}")
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir", nargs="?", default="build/bin")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--models", type=int, nargs="*", default=list(NAMES))
    args = parser.parse_args()
    bin_dir = pathlib.Path(args.bin_dir).resolve()

    xvfb, display = start_display()
    runs = {m: [] for m in args.models}
    tours = []
    try:
        for r in range(args.runs):
            order = args.models[r % len(args.models):] + args.models[:r % len(args.models)]
            for model in order:
                runs[model].append(run(bin_dir, display, [str(model)])["first-showing"])
            tour = run(bin_dir, display, [str(args.models[0]), "--tour"])["tour"]
            tours.append(tour["rss-after"] / tour["rss-alone"])
    finally:
        xvfb.terminate()

    pages = {}
    for model, figures in runs.items():
        ms = statistics.median(f["ms"] for f in figures)
        drawn = statistics.median(f["drawn"] / f["shown"] if f["shown"] else 0 for f in figures)
        pages[NAMES[model]] = {"first_showing_ms": round(ms, 1),
                               **{f"{part}_ms": round(statistics.median(f[part] for f in figures), 1)
                                  for part in ("choosing", "waiting", "painting", "settled")},
                               "paints": statistics.median(f["paints"] for f in figures),
                               "drawn_over_shown": round(drawn, 2),
                               "rss_mb": round(statistics.median(f["rss"] for f in figures) / 1024, 1),
                               "within_aim": ms <= AIM_MS, "each_run_ms": [round(f["ms"], 1) for f in figures]}
    tour = statistics.median(tours)
    print(json.dumps({"runs": args.runs, "aim_ms": AIM_MS, "pages": pages,
                      "tour_rss_ratio": {"first_model": NAMES[args.models[0]], "ratio": round(tour, 3),
                                         "aim": AIM_TOUR, "within_aim": tour <= AIM_TOUR,
                                         "each_run": [round(t, 3) for t in tours]}}, indent=2))


if __name__ == "__main__":
    main()
