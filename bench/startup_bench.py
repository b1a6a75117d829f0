#!/usr/bin/env python3
"""Start-up and idle cost of the editor on a virtual display.

Starts the editor under Xvfb and prints JSON: the time from process start to the first painted
frame, the peak resident memory, and the CPU time and memory growth over an idle period.
Usage: bench/startup_bench.py [path/to/KorvalisMapdeck] [--idle SECONDS]
"""
import json
import os
import pathlib
import subprocess
import sys
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime + stime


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
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return proc, f":{n}"
                time.sleep(0.05)
            proc.kill()
    raise RuntimeError("no free display")


def main():
    args = sys.argv[1:]
    idle = 10.0
    if "--idle" in args:
        i = args.index("--idle")
        idle = float(args[i + 1])
        del args[i:i + 2]
    app = pathlib.Path(args[0] if args else "build/bin/KorvalisMapdeck").resolve()

    xvfb, display = start_display()
    env = dict(os.environ, DISPLAY=display, KORVALIS_REPORT_FIRST_PAINT="1")
    try:
        started = time.time()
        proc = subprocess.Popen([str(app)], cwd=app.parent, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        first_paint = None
        deadline = started + 30
        while time.time() < deadline:
            line = proc.stdout.readline()
            if not line:
                break
            if line.startswith("first-paint "):
                first_paint = int(line.split()[1]) / 1000.0 - started
                break
        time.sleep(1.0)  # let start-up work (animation decoding, first layout) settle
        rss_before = status_kb(proc.pid, "VmRSS")
        cpu_before = cpu_seconds(proc.pid)
        time.sleep(idle)
        cpu_after = cpu_seconds(proc.pid)
        result = {
            "first_paint_seconds": round(first_paint, 3) if first_paint is not None else None,
            "peak_rss_mb": round(status_kb(proc.pid, "VmHWM") / 1024, 1),
            "idle_seconds": idle,
            "idle_cpu_seconds": round(cpu_after - cpu_before, 3),
            "idle_cpu_percent": round(100 * (cpu_after - cpu_before) / idle, 2),
            "idle_rss_growth_kb": status_kb(proc.pid, "VmRSS") - rss_before,
        }
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
        print(json.dumps(result, indent=2))
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
