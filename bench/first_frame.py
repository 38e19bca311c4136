#!/usr/bin/env python3
"""Milliseconds from starting a program to its first frame on screen: the moment it prints
"first frame shown" on its standard error (the game with --log debug, the bare window always).
The least of RUNS runs.

    bench/first_frame.py RUNS PROGRAM [ARGUMENT...]
"""
import subprocess
import sys
import time


def once(command):
    started = time.monotonic()
    shown = None
    with subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE) as program:
        for line in program.stderr:
            if shown is None and b"first frame shown" in line:
                shown = time.monotonic()
        program.wait()
    if shown is None:
        sys.exit(f"first_frame: {command[0]} never said its first frame was shown")
    return 1000 * (shown - started)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    print(round(min(once(sys.argv[2:]) for _ in range(runs))))


if __name__ == "__main__":
    main()
