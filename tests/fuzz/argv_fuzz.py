#!/usr/bin/env python3
"""Random command lines for the real program, built from what its --help lists.

Every command and option is read from `zandrift --help` and each command's
--help, so the fuzzer follows the options as they are added. Each run takes
a random command, a random set of its options with values drawn from a pool
of good, odd and hostile texts (chosen by the option's metavariable), and
random file names among the decks, devices and links of a scratch directory.
After every run it checks:

  - the process was not ended by a signal and did not hang;
  - its status is 0, 2 (refused) or a file error number the program defines;
  - a run that failed wrote nothing on standard output, changed no file of
    the scratch directory and left no new file behind;
  - no run leaves a temporary file.

  argv_fuzz.py PROGRAM SOURCE_DIR [--seconds S] [--seed N]

The runs are reproducible from the seed; a failure prints the command line.
"""
import argparse
import hashlib
import os
import random
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

SHELL_QUOTE = shlex.quote
HANG_SECONDS = 20

# Values by what the option says is typed; the first few of each are good.
VALUES = {
    "HZ": ["1MHz", "10k", "7.1 MHz", "3MEG", "14mhz", "0", "-1k", "1e40", "1e-40", "nan",
           "inf", "abc", "1MHzz", "", " 1k ", "4k7", "1e309"],
    "OHM": ["50", "75ohm", "600 Ohms", "4R7", "1k", "0", "-50", "1e39", "x", ""],
    "DB": ["0.5", "0.1dB", "60", "3 dB", "0", "-1", "1e6", "dB", ""],
    "N": ["5", "1", "13", "0", "14", "-3", "1k", "2.5", "1e3", "x", ""],
    "E-SERIES": ["E12", "e24", "E192", "E7", "", "E6"],
    "Q": ["100", "50", "1e6", "0", "-1", "1e30", "x"],
    "FORMAT": ["table", "deck", "json", "csv", "plot", "text", "svg", "x", ""],
    "FAMILY": ["b", "t", "butterworth", "chebyshev", "cheb", "x", ""],
    "FORM": ["shunt", "series", "c", "l", "x"],
    "TEXT": ["1", "x", "", "-", "5", "1MHz"],
}
FAMILY_OPTIONS = {"-f", "--family"}
FORM_OPTIONS = {"--form"}
FORMAT_OPTIONS = {"--format"}
# Options that name a file, whatever their help calls the value.
FILE_OPTIONS = {"-o", "--output", "--svg", "--s2p", "--schematic"}


def help_text(program, *command):
    run = subprocess.run([program, *command, "--help"], capture_output=True, text=True,
                         timeout=HANG_SECONDS)
    if run.returncode != 0:
        sys.exit(f"argv_fuzz: {' '.join(command)} --help ended with {run.returncode}")
    return run.stdout


def section_lines(text, heading):
    lines, inside = [], False
    for line in text.splitlines():
        if line.startswith(heading):
            inside = True
            continue
        if inside and line and not line.startswith(" "):
            inside = False
        if inside and line.strip():
            lines.append(line)
    return lines


def commands_of(program):
    names = []
    for line in section_lines(help_text(program), "Subcommands:"):
        # Continuation lines of a wrapped description are indented further.
        if re.match(r"^  \S", line):
            names.append(line.split()[0])
    return names


def options_of(program, command):
    """(names, metavariable or None for a flag) of each option of a command."""
    options = []
    for line in section_lines(help_text(program, command), "Options:"):
        match = re.match(r"^  (-\S+)(?: ([A-Z][A-Z0-9:=_-]*))?", line)
        if not match:
            continue
        names = [n for n in match.group(1).split(",") if n]
        if "--help" in names or "-h" in names:
            continue
        meta = match.group(2)
        if meta:
            meta = re.split(r"[:=]", meta)[0]
        options.append((names, meta))
    return options


def error_numbers(source_dir):
    header = open(os.path.join(source_dir, "platform", "runtime_error.h")).read()
    enum = re.search(r"enum class ErrorNumber[^{]*\{(.*?)\};", header, re.S).group(1)
    return {int(n) for n in re.findall(r"=\s*(\d+)", enum)}


DECK = """Butterworth lowpass, order 3
* fc 1MHz
IIN 0 1 AC 1
RSOURCE 1 0 50
C1 1 0 3.18310E-09
L2 1 2 1.59155E-05
C3 2 0 3.18310E-09
RLOAD 2 0 50
.AC DEC 20 10k 100MEG
.END
"""


EXISTING = ["IN.CIR", "old.svg", "link.CIR"]


def make_scratch(directory):
    """Decks, odd files, links and a directory the file names point at."""
    files = {}
    with open(os.path.join(directory, "IN.CIR"), "w") as f:
        f.write(DECK)
    with open(os.path.join(directory, "BROKEN.CIR"), "w") as f:
        f.write("title\nL1 1 2 abc\n")
    with open(os.path.join(directory, "old.svg"), "w") as f:
        f.write("an earlier file\n")
    os.mkdir(os.path.join(directory, "adir"))
    os.symlink("IN.CIR", os.path.join(directory, "link.CIR"))
    os.symlink("nowhere/none.CIR", os.path.join(directory, "dangling.CIR"))
    files["paths"] = ["IN.CIR", "BROKEN.CIR", "old.svg", "adir", "link.CIR", "dangling.CIR",
                      "new.txt", "new.json", "new.csv", "new.CIR", "out.svg", "out.s2p",
                      "nodir/x.s2p", "", "-", "/dev/null", "/dev/full", "adir/",
                      "IN.CIR/x"]
    return files


def snapshot(directory):
    state = {}
    for root, dirs, names in os.walk(directory):
        for name in dirs + names:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, directory)
            if os.path.islink(path):
                state[rel] = "link:" + os.readlink(path)
            elif os.path.isdir(path):
                state[rel] = "dir"
            else:
                with open(path, "rb") as f:
                    state[rel] = hashlib.sha256(f.read()).hexdigest()
    return state


def pick_path(rng, paths):
    # Half the time one of the files that exist before the run, the ones an
    # output must not destroy.
    return rng.choice(EXISTING) if rng.random() < 0.5 else rng.choice(paths)


def random_value(rng, names, meta, paths):
    if meta == "FILE" or set(names) & FILE_OPTIONS:
        return pick_path(rng, paths)
    if set(names) & FAMILY_OPTIONS:
        return rng.choice(VALUES["FAMILY"])
    if set(names) & FORM_OPTIONS:
        return rng.choice(VALUES["FORM"])
    if set(names) & FORMAT_OPTIONS:
        return rng.choice(VALUES["FORMAT"])
    pool = VALUES.get(meta, VALUES["TEXT"])
    # Mostly good values, so that the runs get past the first refusal.
    return rng.choice(pool[:4]) if rng.random() < 0.8 else rng.choice(pool)


def random_command_line(rng, command, options, paths, deck_options):
    args = [command]
    deck = None
    if command == "response" and rng.random() < 0.3:
        deck = pick_path(rng, paths)
        args.append(deck)
    elif command == "design" or command == "response":
        args += ["-f", rng.choice(["b", "t", "b", "x"])]
    # With a deck, mostly the options that apply to one: those the design
    # command lacks.
    if deck is not None and rng.random() < 0.8:
        options = deck_options
    chosen = rng.sample(options, k=min(len(options), rng.randint(1, 6)))
    for names, meta in chosen:
        name = rng.choice(names)
        if meta is None:
            args.append(name)
        elif rng.random() < 0.1 and name.startswith("--"):
            args.append(f"{name}={random_value(rng, names, meta, paths)}")
        else:
            args += [name, random_value(rng, names, meta, paths)]
    if rng.random() < 0.05:
        args.append(rng.choice(["stray", "--nosuch", "-x", "--"]))
    return args, deck


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("source_dir")
    parser.add_argument("--seconds", type=float, default=float(os.environ.get("ARGV_FUZZ_SECONDS", 20)))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("ARGV_FUZZ_SEED", 1)))
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    rng = random.Random(arguments.seed)
    allowed = {0, 2} | error_numbers(arguments.source_dir)
    catalogue = {c: options_of(program, c) for c in commands_of(program)}
    if not catalogue:
        sys.exit("argv_fuzz: the program lists no commands")
    design_names = {n for names, _ in catalogue.get("design", []) for n in names}
    deck_options = [o for o in catalogue.get("response", [])
                    if not set(o[0]) & design_names] or catalogue.get("response", [])

    runs = failures = 0
    deadline = time.monotonic() + arguments.seconds
    with tempfile.TemporaryDirectory() as top:
        while time.monotonic() < deadline:
            directory = tempfile.mkdtemp(dir=top)
            paths = make_scratch(directory)["paths"]
            command = rng.choice(sorted(catalogue))
            args, deck = random_command_line(rng, command, catalogue[command], paths,
                                             deck_options)
            before = snapshot(directory)
            shown = " ".join(SHELL_QUOTE(a) for a in ["zandrift", *args])
            try:
                run = subprocess.run([program, *args], cwd=directory, stdin=subprocess.DEVNULL,
                                     capture_output=True, timeout=HANG_SECONDS,
                                     env={**os.environ, "LC_ALL": "C.UTF-8"})
            except subprocess.TimeoutExpired:
                print(f"FAIL (hang over {HANG_SECONDS} s): {shown}")
                failures += 1
                continue
            runs += 1
            problems = []
            if run.returncode < 0:
                problems.append(f"ended by signal {signal.Signals(-run.returncode).name}")
            elif run.returncode not in allowed:
                problems.append(f"status {run.returncode} is not documented")
            after = snapshot(directory)
            temporaries = [p for p in after if p not in before and "zandrift-tmp" in p]
            if temporaries:
                problems.append(f"temporaries left: {temporaries}")
            changed = sorted(p for p in set(before) | set(after) if before.get(p) != after.get(p))
            # Whatever the status: the deck read is never written, and only
            # files the command line names change.
            # A save follows a link to its file, so a name also names the
            # file it resolves to.
            read = os.path.realpath(os.path.join(directory, deck)) if deck else None
            resolved = {os.path.realpath(os.path.join(directory, a.split("=")[-1]))
                        for a in args if a}
            for path in changed:
                real = os.path.realpath(os.path.join(directory, path))
                if read and real == read:
                    problems.append(f"the deck read, {deck}, was changed")
                elif not any(a.rstrip("/").endswith(path) for a in args) and real not in resolved:
                    problems.append(f"{path} changed though no option names it")
            if run.returncode != 0:
                if run.stdout:
                    problems.append(f"a failed run wrote {len(run.stdout)} bytes on stdout")
                if changed:
                    problems.append(f"a failed run changed {changed}")
                if not run.stderr.strip():
                    problems.append("a failed run said nothing on stderr")
            if problems:
                failures += 1
                print(f"FAIL: {shown}\n  " + "\n  ".join(problems) +
                      f"\n  stderr: {run.stderr.decode(errors='replace').strip()[:300]}")
    print(f"argv fuzz: {runs} runs in {arguments.seconds:g} s (seed {arguments.seed}), "
          f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
