#!/usr/bin/env python3
"""Compares two --printCode listings file by file: the CCScript compiler's and
`hexmonger check --print-code`'s. Hexmonger writes "??" for a byte of an
address known only when the project is placed in the ROM; such a byte
matches any byte. Prints one row per file and a total; exit status 1 when
any file differs.

    compare_print_code.py COMPILER_LISTING HEXMONGER_LISTING
"""
import re
import sys

HEADER = re.compile(rb"^Compiled code -- '(.*)'\n=+\n", re.M)


def sections(data):
    """{file name: code text} of a listing."""
    found = {}
    marks = list(HEADER.finditer(data))
    for i, mark in enumerate(marks):
        end = marks[i + 1].start() if i + 1 < len(marks) else len(data)
        body = data[mark.end():end]
        if body.endswith(b"\n"):
            body = body[:-1]
        name = mark.group(1).decode("utf-8", "replace")
        found[name.rsplit("/", 1)[-1]] = body
    return found


def byte_list(code):
    """The bytes of a code text: letters as the compiler wrote them (the
    character + 0x30), bracketed hex pairs, and None for "??"."""
    out = []
    i = 0
    while i < len(code):
        c = code[i]
        if c == ord("["):
            close = code.index(b"]", i)
            for token in code[i + 1:close].split():
                out.append(None if token == b"??" else int(token, 16))
            i = close + 1
        else:
            out.append((c + 0x30) & 0xFF)
            i += 1
    return out


def compare(theirs, ours):
    """(bytes, first difference or None) of two byte lists."""
    if len(theirs) != len(ours):
        limit = min(len(theirs), len(ours))
    else:
        limit = len(theirs)
    for i in range(limit):
        if ours[i] is not None and ours[i] != theirs[i]:
            return len(theirs), i
    if len(theirs) != len(ours):
        return len(theirs), limit
    return len(theirs), None


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip())
        return 2
    theirs = sections(open(sys.argv[1], "rb").read())
    ours = sections(open(sys.argv[2], "rb").read())
    differing = 0
    total = 0
    wildcards = 0
    print(f"{'file':<24} {'compiler':>9} {'hexmonger':>9} {'??':>6}  result")
    for name in sorted(set(theirs) | set(ours)):
        if name not in theirs or name not in ours:
            print(f"{name:<24} {'-' if name not in theirs else len(byte_list(theirs[name])):>9} "
                  f"{'-' if name not in ours else len(byte_list(ours[name])):>9} {'':>6}  "
                  f"only in {'hexmonger' if name not in theirs else 'the compiler'}'s listing")
            differing += 1
            continue
        a = byte_list(theirs[name])
        b = byte_list(ours[name])
        count, first = compare(a, b)
        unknown = sum(1 for x in b if x is None)
        total += count
        wildcards += unknown
        if first is None:
            result = "same"
        else:
            differing += 1
            around = lambda l: " ".join("??" if x is None else f"{x:02x}" for x in l[max(0, first - 4):first + 6])
            result = f"differs at byte {first}: compiler {around(a)} / hexmonger {around(b)}"
        print(f"{name:<24} {len(a):>9} {len(b):>9} {unknown:>6}  {result}")
    print(f"{'all':<24} {total:>9} {'':>9} {wildcards:>6}  "
          f"{'same' if differing == 0 else str(differing) + ' files differ'}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
