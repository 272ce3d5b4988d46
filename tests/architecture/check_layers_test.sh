#!/usr/bin/env bash
# The layer check must fail on each fault below: a copy of the tree's rooms
# and of the check, each fault put into the copy alone, the check run there
# and its words looked for; the copy as it is must pass.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/tests/architecture"
cp "$ROOT/tests/architecture/check_layers.sh" "$copy/tests/architecture/"
rooms=(core secrets lsp cli music ui app)
(cd "$ROOT" && cp -r "${rooms[@]}" "$copy/")

check() {  # prints the check's words; its status in STATUS
    STATUS=0
    OUTPUT=$(bash "$copy/tests/architecture/check_layers.sh" 2>&1) || STATUS=$?
}

check
if ((STATUS != 0)); then
    echo "the check fails on the tree's copy as it is:" >&2
    echo "$OUTPUT" >&2
    exit 1
fi

# file | line added to it (a new file when it is not there) | words the check must say
CASES=(
  # a cycle: the code texts below everything, the CCScript reader above them
  'core/codetext/ByteText.cpp|#include "core/ccscript/ScriptText.h"|core/codetext/ByteText.cpp: includes "core/ccscript/ScriptText.h", outside core/codetext'
  'core/block/CodeBlock.cpp|#include "core/explain/Explain.h"|core/block/CodeBlock.cpp: includes "core/explain/Explain.h", outside'
  'core/explain/Explain.h|#include "core/textwindow/TextWindow.h"|core/explain/Explain.h: includes "core/textwindow/TextWindow.h", outside'
  'core/codetext/Catalogue.cpp|#include <QString>|core/codetext/Catalogue.cpp: uses Qt'
  'core/newroom/Thing.cpp|#include "core/codetext/ByteText.h"|core/newroom/Thing.cpp: no room'"'"'s rule holds it'
  'lsp/Server.cpp|#include "cli/Check.h"|lsp/Server.cpp: includes "cli/Check.h", outside core lsp'
  'secrets/Secrets.cpp|#include "secrets/SecretDescriptions.h"|secrets/Secrets.cpp: includes "secrets/SecretDescriptions.h", of secrets/SecretDescriptions, which stands above secrets'
  'ui/widgets/Twips.h|#include "secrets/Secrets.h"|ui/widgets/Twips.h: includes "secrets/Secrets.h", outside core ui/widgets'
  'ui/settings/Settings.h|#include "ui/main/MainForm.h"|ui/settings/Settings.h: includes "ui/main/MainForm.h", outside'
  'cli/Check.cpp|#include "ui/preview/PreviewCommand.h"|cli/Check.cpp: includes "ui/preview/PreviewCommand.h", outside'
)

failed=0
for row in "${CASES[@]}"; do
    IFS='|' read -r file line words <<<"$row"
    target="$copy/$file"
    existed=0
    if [[ -e $target ]]; then
        existed=1
        cp "$target" "$target.kept"
    else
        mkdir -p "$(dirname "$target")"
    fi
    echo "$line" >>"$target"
    check
    if ((STATUS == 0)) || ! grep -qF -- "$words" <<<"$OUTPUT"; then
        echo "FAIL: $line in $file: status $STATUS, words:" >&2
        echo "$OUTPUT" >&2
        failed=1
    else
        echo "fails as it should: $line in $file"
    fi
    if ((existed)); then
        mv "$target.kept" "$target"
    else
        rm -rf "$copy/core/newroom"
        rm -f "$target"
    fi
done
exit "$failed"
