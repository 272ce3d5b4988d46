#!/usr/bin/env bash
# The VS Code extension, built as its README says, in a folder of the build:
# its npm tools installed from its package-lock.json (once; again when the
# lock changes), the grammar tested with vscode-tmgrammar-test against
# test/*.ccs, and the extension packaged into a .vsix with vsce, whose files
# are then checked. VS Code itself is not run here.
# Arguments: the extension's source folder, the folder to build it in.
set -euo pipefail
source=$(realpath "$1")
out=$2
mkdir -p "$out"
out=$(realpath "$out")
# The extension's own files, fresh; node_modules stays between runs.
find "$out" -mindepth 1 -maxdepth 1 ! -name node_modules ! -name .lock -exec rm -rf {} +
(cd "$source" && find . -path ./node_modules -prune -o -type f -print | grep -v '\.vsix$' |
  while read -r file; do mkdir -p "$out/$(dirname "$file")"; cp "$file" "$out/$file"; done)
cp "$source/../../LICENSE" "$out/LICENSE"
cd "$out"
if ! cmp -s package-lock.json .lock 2>/dev/null || [[ ! -d node_modules ]]; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json .lock
fi
npx --no-install vscode-tmgrammar-test "test/*.ccs"
version=$(node -p 'require("./package.json").version')
npx --no-install vsce package --allow-missing-repository --out "hexmonger-ccscript-$version.vsix"
python3 - "hexmonger-ccscript-$version.vsix" <<'PY'
import sys, zipfile
names = set(zipfile.ZipFile(sys.argv[1]).namelist())
for needed in ["extension/extension.js", "extension/package.json", "extension/language-configuration.json",
               "extension/syntaxes/ccscript.tmLanguage.json", "extension/LICENSE.txt",
               "extension/node_modules/vscode-languageclient/node.js"]:
    if needed not in names:
        sys.exit(f"{sys.argv[1]} lacks {needed}")
if any(name.startswith("extension/test/") or "/@vscode/vsce/" in name for name in names):
    sys.exit(f"{sys.argv[1]} holds the tests or the packaging tools")
print(f"{sys.argv[1]}: {len(names)} files, the extension's own and its client library")
PY
