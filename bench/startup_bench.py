#!/usr/bin/env python3
"""Start-up, idle and memory cost of the editor against the framework's floor.

Runs, on one virtual display and interleaved, the floor (bench/window/FloorMain.cpp: a bare window
with the status animation, repainted only where it changes, and the 600 ms port and device scans) and
the editor, each with no
controller and with an emulated one, and prints JSON: every run's figures, the medians and the
editor-to-floor ratios with the aims they are held against.

Per run: time from process start to the first painted frame, CPU time over an idle period after the
start-up work has settled (as a percentage of one core), and peak resident memory.

Usage: bench/startup_bench.py [BIN_DIR] [--runs N] [--idle SECONDS] [--settle SECONDS]
BIN_DIR holds KorvalisMapdeck, korvalis_floor and korvalis_editor_connected (default build/bin).
"""
import argparse
import json
import os
import pathlib
import selectors
import statistics
import subprocess
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")

# name: (program, arguments, what marks the idle state as reached)
SUBJECTS = {
    "floor": ("korvalis_floor", [], "first-paint"),
    "editor": ("KorvalisMapdeck", [], "first-paint"),
    "floor_connected": ("korvalis_floor", ["--connected"], "ready"),
    "editor_connected": ("korvalis_editor_connected", [], "ready"),
}

# ratio name: (editor subject, floor subject, figure, aim)
AIMS = {
    "idle_no_device": ("editor", "floor", "idle_cpu_percent", 1.1),
    "idle_connected": ("editor_connected", "floor_connected", "idle_cpu_percent", 1.1),
    "first_frame": ("editor", "floor", "first_paint_seconds", 1.1),
    "peak_rss": ("editor", "floor", "peak_rss_mb", 1.3),
    "peak_rss_connected": ("editor_connected", "floor_connected", "peak_rss_mb", 1.6),
}


def cpu_seconds(pid):
    """CPU time of the process so far: the scheduler's nanosecond counts of its threads where the
    kernel keeps them, else the clock-tick totals of /proc/PID/stat."""
    try:
        total = 0
        for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
            total += int((task / "schedstat").read_text().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLK_TCK


def status_kb(pid, key):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0


def start_display():
    for n in range(90, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return proc, f":{n}"
                if proc.poll() is not None:
                    break
                time.sleep(0.05)
            proc.kill()
    raise RuntimeError("no free display")


def wait_for_lines(proc, wanted, timeout):
    """Reads the program's output until every wanted prefix has appeared; returns {prefix: line}."""
    found = {}
    sel = selectors.DefaultSelector()
    sel.register(proc.stdout, selectors.EVENT_READ)
    deadline = time.monotonic() + timeout
    while len(found) < len(wanted) and time.monotonic() < deadline:
        if not sel.select(timeout=max(0.0, deadline - time.monotonic())):
            continue
        line = proc.stdout.readline()
        if not line:
            break
        for prefix in wanted:
            if line.startswith(prefix) and prefix not in found:
                found[prefix] = line.strip()
    sel.close()
    return found


def measure(bin_dir, subject, display, idle, settle):
    program, arguments, ready = SUBJECTS[subject]
    path = bin_dir / program
    env = dict(os.environ, DISPLAY=display, KORVALIS_REPORT_FIRST_PAINT="1")
    started = time.time()
    proc = subprocess.Popen([str(path)] + arguments, cwd=bin_dir, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    try:
        lines = wait_for_lines(proc, {"first-paint", ready}, 60)
        if "first-paint" not in lines or ready not in lines:
            raise RuntimeError(f"{subject}: never reached its idle state (saw {sorted(lines)})")
        first_paint = int(lines["first-paint"].split()[1]) / 1000.0 - started

        time.sleep(settle)  # start-up work (decoding, the first layout, the connection) ends
        cpu_before, wall_before = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(idle)
        cpu_after, wall_after = cpu_seconds(proc.pid), time.monotonic()
        return {
            "first_paint_seconds": round(first_paint, 3),
            "idle_cpu_percent": round(100 * (cpu_after - cpu_before) / (wall_after - wall_before), 3),
            "peak_rss_mb": round(status_kb(proc.pid, "VmHWM") / 1024, 1),
        }
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir", nargs="?", default="build/bin")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=2.0)
    parser.add_argument("--only", nargs="*", choices=list(SUBJECTS), help="measure only these")
    args = parser.parse_args()
    bin_dir = pathlib.Path(args.bin_dir).resolve()
    subjects = args.only or list(SUBJECTS)

    xvfb, display = start_display()
    runs = {s: [] for s in subjects}
    try:
        for run in range(args.runs):
            # Interleaved, and each pair in turn first, so drift in the machine's load hits both alike.
            order = subjects if run % 2 == 0 else list(reversed(subjects))
            for subject in order:
                runs[subject].append(measure(bin_dir, subject, display, args.idle, args.settle))
    finally:
        xvfb.terminate()

    # Medians, and minimums: on a shared machine other work only ever adds to a run's figures, so the
    # smallest run is the one least disturbed.
    figures = ("first_paint_seconds", "idle_cpu_percent", "peak_rss_mb")
    medians = {s: {f: round(statistics.median(r[f] for r in runs[s]), 3) for f in figures} for s in subjects}
    minimums = {s: {f: min(r[f] for r in runs[s]) for f in figures} for s in subjects}
    ratios = {}
    for name, (editor, floor, figure, aim) in AIMS.items():
        if editor in medians and floor in medians and medians[floor][figure] > 0 and minimums[floor][figure] > 0:
            ratio = medians[editor][figure] / medians[floor][figure]
            of_minimums = minimums[editor][figure] / minimums[floor][figure]
            ratios[name] = {"ratio": round(ratio, 3), "ratio_of_minimums": round(of_minimums, 3), "aim": aim,
                            "within_aim": ratio <= aim}
    print(json.dumps({"runs": args.runs, "idle_seconds": args.idle, "medians": medians, "minimums": minimums,
                      "ratios": ratios, "each_run": runs}, indent=2))


if __name__ == "__main__":
    main()
