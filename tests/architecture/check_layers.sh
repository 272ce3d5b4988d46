#!/usr/bin/env bash
# Checks that every folder includes only from the folders it stands on, so the
# core never learns of Qt and no window folder reaches back into one that uses
# it. Prints each include that breaks the rule; fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/../.."

# folder | project folders its files may include from | may it use Qt?
RULES=(
  "core|core|no"
  "core/explain|core/codetext core/explain|no"
  "core/ccscript|core/codetext core/explain core/ccscript|no"
  "core/textwindow|core/codetext core/explain core/ccscript core/textwindow|no"
  "secrets|core secrets|no"
  "cli|core cli|no"
  "lsp|core lsp|no"
  "music|music|no"
  "ui/widgets|core secrets ui/widgets|yes"
  "ui/settings|core/codetext ui/settings|yes"
  "ui/media|core ui/widgets ui/media|yes"
  "ui/dialogs|core ui/widgets ui/dialogs|yes"
  "ui/explain|core ui/widgets ui/settings ui/explain|yes"
  "ui/preview|core ui/widgets ui/settings ui/preview|yes"
  "ui/main|core secrets music ui|yes"
)
# The Secret Descriptions window belongs with the secrets file but is a window.
EXCEPT_FILES_RE='^secrets/SecretDescriptions\.(h|cpp)$'
SECRETS_WINDOW_ALLOWED="core secrets ui/widgets"

broken=0
allowed_by() {  # include path, allowed folder list
    local inc=$1 folder
    for folder in $2; do
        [[ $inc == "$folder"/* ]] && return 0
    done
    return 1
}

for rule in "${RULES[@]}"; do
    IFS='|' read -r dir allowed qt <<<"$rule"
    while IFS= read -r file; do
        allow=$allowed
        useQt=$qt
        if [[ $file =~ $EXCEPT_FILES_RE ]]; then
            allow=$SECRETS_WINDOW_ALLOWED
            useQt=yes
        fi
        while IFS= read -r line; do
            inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
            if ! allowed_by "$inc" "$allow"; then
                echo "$file: includes \"$inc\", outside $allow"
                broken=1
            fi
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
        if [[ $useQt == no ]] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
            echo "$file: uses Qt, which this folder must not"
            broken=1
        fi
    done < <(find "$dir" -name '*.h' -o -name '*.cpp' | sort)
done

if ((broken)); then
    echo "Includes that break the folder layering were found." >&2
    exit 1
fi
echo "Every folder includes only from the folders it stands on."
