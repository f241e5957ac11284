#!/usr/bin/env python3
"""Times the window program from its start to its main window shown, against
a bare Qt window (one label), and prints the ratio.

    bench/window_start.py BUILD_DIR [RUNS]

BUILD_DIR is a Release build with -DKOTENA_BENCH=ON. Each run is a whole
process, from exec until the first window has been exposed and painted: the
probe plugin (bench/shown_probe.cpp) ends the process there. The two
programs take turns, so a change of load on the machine hits both alike.
Without a display, Xvfb serves one (xvfb-run); QT_QPA_PLATFORM=offscreen
works too and is tried as well.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, env):
    start = time.perf_counter()
    done = subprocess.run([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    elapsed = (time.perf_counter() - start) * 1000.0
    if done.returncode != 0:
        sys.exit(f"{program} ended with {done.returncode}: {done.stderr.strip()}")
    since_application = None
    for line in done.stderr.splitlines():
        if line.startswith("shown "):
            since_application = float(line.split()[1])
    return elapsed, since_application


def measure(programs, env, runs):
    times = {program: ([], []) for program in programs}
    for program in programs:  # warm the page cache and the font caches
        for _ in range(3):
            run_once(program, env)
    for _ in range(runs):
        for program in programs:
            whole, inside = run_once(program, env)
            times[program][0].append(whole)
            times[program][1].append(inside)
    return times


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    bare = os.path.join(build, "bench", "kotena_bare_window")
    kotena = os.path.join(build, "kotena")
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ)
        env.update({
            "QT_PLUGIN_PATH": os.path.join(build, "bench", "qt-plugins"),
            "QT_QPA_GENERIC_PLUGINS": "kotena_shown_probe",
            "KOTENA_SHOWN_PROBE_REPORT": "1",
            "XDG_RUNTIME_DIR": runtime,  # the window program's lock
        })
        platform = env.get("QT_QPA_PLATFORM") or ("xcb" if env.get("DISPLAY") else "offscreen")
        env["QT_QPA_PLATFORM"] = platform
        times = measure([bare, kotena], env, runs)
    print(f"platform {platform}, {runs} runs each, taking turns; load average {os.getloadavg()[0]:.2f}")
    medians = {}
    for program, (whole, inside) in times.items():
        medians[program] = statistics.median(whole)
        print(f"{os.path.basename(program):20s} start to shown: median {medians[program]:6.1f} ms "
              f"(min {min(whole):6.1f}); after the application object: median {statistics.median(inside):6.1f} ms")
    print(f"ratio (median): {medians[kotena] / medians[bare]:.2f}")


if __name__ == "__main__":
    main()
