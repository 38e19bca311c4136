#!/usr/bin/env python3
"""Milliseconds from starting a program to its first frame on screen: the moment it prints
"first frame shown" on its standard error (the game with --log debug, the bare window always).

    bench/first_frame.py RUNS PROGRAM [ARGUMENT...]
        the least of RUNS runs
    bench/first_frame.py --in-turn RUNS PROGRAM [ARGUMENT...] -- PROGRAM [ARGUMENT...] ...
        the programs run in turn, RUNS times each; the median of each, in the order given

A start-up on a shared machine moves by a third from run to run, and the least of a few runs
is the luckiest of them: programs compared run in turn, so each meets the same machine, and
their medians are compared.
"""
import statistics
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


def split_commands(words):
    commands = [[]]
    for word in words:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    if any(not command for command in commands):
        sys.exit(__doc__)
    return commands


def main():
    in_turn = len(sys.argv) > 1 and sys.argv[1] == "--in-turn"
    args = sys.argv[2:] if in_turn else sys.argv[1:]
    if len(args) < 2 or not args[0].isdigit():
        sys.exit(__doc__)
    runs = int(args[0])
    if not in_turn:
        print(round(min(once(args[1:]) for _ in range(runs))))
        return
    commands = split_commands(args[1:])
    times = [[] for _ in commands]
    for _ in range(runs):
        for command, taken in zip(commands, times):
            taken.append(once(command))
    print(" ".join(str(round(statistics.median(taken))) for taken in times))


if __name__ == "__main__":
    main()
