#!/usr/bin/env python3
"""Writes Sublime Text's CCScript.tmLanguage (a property list) from the VS Code
extension's grammar, so that the two editors colour CCScript alike from one
grammar. With --check, only says whether the written file is up to date."""
import json
import plistlib
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
grammar = json.loads((here.parent / "vscode" / "syntaxes" / "ccscript.tmLanguage.json").read_text())
made = plistlib.dumps(grammar, sort_keys=True)
target = here / "CCScript.tmLanguage"
if "--check" in sys.argv[1:]:
    if not target.exists() or target.read_bytes() != made:
        sys.exit(f"{target} is not made from the VS Code grammar: run {Path(__file__).name}")
    print(f"{target.name} is up to date")
else:
    target.write_bytes(made)
