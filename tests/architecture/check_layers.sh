#!/usr/bin/env bash
# Checks that every folder includes only from the folders it stands on, so the
# core never learns of Qt, no folder of the core or of the window reaches back
# into one that stands on it, and no two folders include each other. Prints
# each include that breaks the rule; fails when there is one.
#
# It checks the tree it lies in (two folders up): tests/architecture/
# check_layers_test.sh runs a copy of it over a copy of the tree with faults.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Each room, lowest first: the room (a folder, or a file's name without its
# ending) | the folders its files may include from | may it use Qt?
# A room may include only from itself and from rooms listed before it, so the
# rooms stand in layers and no include can close a cycle; a file takes the
# rule of the longest room that holds it, and a file that no room holds is
# a fault of its own, so a new folder needs its line here.
RULES=(
  "core/codetext|core/codetext|no"
  "core/block|core/codetext core/block|no"
  "core/explain|core/codetext core/explain|no"
  "core/ccscript|core/codetext core/explain core/ccscript|no"
  "core/textwindow|core/codetext core/explain core/ccscript core/textwindow|no"
  "secrets|core secrets|no"
  "lsp|core lsp|no"
  "cli|core lsp cli|no"
  "music|music|no"
  "ui/widgets|core ui/widgets|yes"
  # The Secret Descriptions window belongs with the secrets file but is a window.
  "secrets/SecretDescriptions|core secrets ui/widgets|yes"
  "ui/settings|core/codetext ui/settings|yes"
  "ui/media|core ui/widgets ui/media|yes"
  "ui/dialogs|core ui/widgets ui/dialogs|yes"
  "ui/explain|core ui/widgets ui/settings ui/explain|yes"
  "ui/preview|core ui/widgets ui/settings ui/preview|yes"
  "ui/main|core secrets music ui|yes"
  "app|core cli secrets music ui app|yes"
)
ROOTS=(core secrets lsp cli music ui app)

broken=0
fault() {
    echo "$1"
    broken=1
}

holds() {  # room, path: whether the room holds the path (a folder, or a file's stem)
    [[ $2 == "$1"/* || $2 == "$1".* || $2 == "$1" ]]
}

declare -A RULE_OF PLACE_OF
rule_of() {  # path: sets RULE and PLACE to the rule of the longest room that holds it, and its place
    local best="" room i
    if [[ -z ${RULE_OF[$1]+known} ]]; then
        RULE_OF[$1]=""
        for ((i = 0; i < ${#RULES[@]}; i++)); do
            room=${RULES[i]%%|*}
            if holds "$room" "$1" && ((${#room} > ${#best})); then
                best=$room
                RULE_OF[$1]=${RULES[i]}
                PLACE_OF[$1]=$i
            fi
        done
    fi
    RULE=${RULE_OF[$1]}
    PLACE=${PLACE_OF[$1]:-}
    [[ -n $RULE ]]
}

mapfile -t FILES < <(find "${ROOTS[@]}" \( -name '*.h' -o -name '*.cpp' \) | sort)
for file in "${FILES[@]}"; do
    if ! rule_of "$file"; then
        fault "$file: no room's rule holds it; give its folder a line in check_layers.sh"
    fi
done

# Every include of the project's own files, as "file:included path".
while IFS= read -r found; do
    file=${found%%:*}
    inc=${found#*:}
    rule_of "$file" || continue
    IFS='|' read -r room allowed _ <<<"$RULE"
    place=$PLACE
    ok=0
    for folder in $allowed; do
        if [[ $inc == "$folder"/* ]]; then
            ok=1
            break
        fi
    done
    if ((!ok)); then
        fault "$file: includes \"$inc\", outside $allowed"
    elif rule_of "$inc" && ((PLACE > place)); then
        fault "$file: includes \"$inc\", of ${RULE%%|*}, which stands above $room"
    fi
done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${FILES[@]}" |
    sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2/')

# Qt, in the rooms that must do without it.
while IFS= read -r file; do
    if rule_of "$file" && [[ ${RULE##*|} == no ]]; then
        fault "$file: uses Qt, which ${RULE%%|*} must not"
    fi
done < <(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "${FILES[@]}" || true)

if ((broken)); then
    echo "Includes that break the folder layering were found." >&2
    exit 1
fi
echo "Every folder includes only from the folders it stands on."
