#!/usr/bin/env python3
"""Breaks lines of a real project on purpose and counts how many of the
breaks `hexmonger check` finds.

    mutate.py [--count N] [--seed S] [--check CMD] CCSCRIPT_FOLDER

Each round copies one file of the folder with one line broken in one of five
ways (a byte dropped from a code, an unknown code, an undefined label, a
wrong number of arguments, an unclosed brace), checks the whole folder with
that file in place (`CMD check --format json FOLDER`, CMD defaulting to the
`hexmonger` on the PATH), and counts the break as found when check reports a
problem it did not report before, on the broken line or the one after. It
prints a row for each kind and the share found. The folder itself is never
written; the copy lives in a temporary folder that is removed at the end.
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

CODE = re.compile(r"\[((?:[0-9A-Fa-f]{2} )+[0-9A-Fa-f]{2})\]")
CALL_WITH_ARGUMENTS = re.compile(r"\b(pause|sound|music|name|itemname|set|unset|window_open|"
                                 r"text_blips|event|isset|counter|result_is)\((\d+)\)")
LABEL_USE = re.compile(r"\b(e|goto|call)\(((?:\w+\.)?l_0x[0-9a-f]+)\)")
BRACE = re.compile(r"\{[a-z_]+\([^{}()]*\)\}")

KINDS = ["dropped byte", "unknown code", "undefined label", "wrong arguments", "unclosed brace"]


def drop_byte(line):
    for match in CODE.finditer(line):
        tokens = match.group(1).split()
        if len(tokens) >= 3:
            return line[:match.start(1)] + " ".join(tokens[:-1]) + line[match.end(1):]
    return None


def unknown_code(line):
    if '"' not in line:
        return None
    quote = line.index('"')
    return line[:quote + 1] + "[18 0B]" + line[quote + 1:]


def undefined_label(line):
    match = LABEL_USE.search(line)
    if not match:
        return None
    return line[:match.start(2)] + "l_0xdeadbeef" + line[match.end(2):]


def wrong_arguments(line):
    match = CALL_WITH_ARGUMENTS.search(line)
    if not match:
        return None
    return line[:match.end(2)] + ", 1" + line[match.end(2):]


def unclosed_brace(line):
    match = BRACE.search(line)
    if not match:
        return None
    return line[:match.end() - 1] + line[match.end():]


MUTATORS = [drop_byte, unknown_code, undefined_label, wrong_arguments, unclosed_brace]


def problems(command, folder):
    """{(file name, line)} of every problem check reports."""
    result = subprocess.run(command + ["check", "--format", "json", folder],
                            capture_output=True, text=True)
    if result.returncode not in (0, 1):
        sys.exit(f"check failed ({result.returncode}): {result.stderr.strip()}")
    found = set()
    for finding in json.loads(result.stdout)["findings"]:
        if finding["severity"] == "problem":
            found.add((os.path.basename(finding["path"]), finding["line"]))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--count", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--check", default="hexmonger", help="the program to run")
    args = parser.parse_args()
    command = args.check.split()
    random.seed(args.seed)

    work = tempfile.mkdtemp(prefix="hexmonger-mutate-")
    try:
        copy = os.path.join(work, "ccscript")
        shutil.copytree(args.folder, copy)
        files = sorted(f for f in os.listdir(copy) if f.endswith(".ccs"))
        texts = {f: open(os.path.join(copy, f), encoding="utf-8", errors="surrogateescape")
                 .read().split("\n") for f in files}
        before = problems(command, copy)
        print(f"{len(before)} problems before any change")

        # Every line each kind can break.
        candidates = {kind: [] for kind in KINDS}
        for name in files:
            for number, line in enumerate(texts[name]):
                for kind, mutate in zip(KINDS, MUTATORS):
                    if mutate(line) is not None:
                        candidates[kind].append((name, number))
        tried = {kind: 0 for kind in KINDS}
        found = {kind: 0 for kind in KINDS}
        missed = []
        for round_number in range(args.count):
            kind = KINDS[round_number % len(KINDS)]
            name, number = random.choice(candidates[kind])
            lines = list(texts[name])
            lines[number] = MUTATORS[KINDS.index(kind)](lines[number])
            path = os.path.join(copy, name)
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as out:
                out.write("\n".join(lines))
            after = problems(command, copy)
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as out:
                out.write("\n".join(texts[name]))
            tried[kind] += 1
            new = {p for p in after - before if p[0] == name and number + 1 <= p[1] <= number + 2}
            if new:
                found[kind] += 1
            else:
                missed.append((kind, name, number + 1, lines[number].strip()))
        print(f"{'kind':<18} {'tried':>6} {'found':>6} {'share':>7}")
        for kind in KINDS:
            share = found[kind] / tried[kind] if tried[kind] else 0
            print(f"{kind:<18} {tried[kind]:>6} {found[kind]:>6} {share:>7.1%}")
        total = sum(found.values()) / max(1, sum(tried.values()))
        print(f"{'all':<18} {sum(tried.values()):>6} {sum(found.values()):>6} {total:>7.1%}")
        for kind, name, number, line in missed[:20]:
            print(f"missed: {kind}: {name}:{number}: {line[:100]}")
        return 0 if total >= 0.95 else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
