#!/usr/bin/env bash
# Lays out the text of real CoilSnake projects with "hexmonger check
# --project --notes" and prints what the layout finds in each, as Markdown
# tables: the count of each kind of finding, then the files with the most
# layout problems. For checking the text window's rules by hand against
# projects no one here wrote; not run by CI, and the projects are not part of
# the repository.
#
#   bash scripts/real-projects.sh [--hexmonger PROGRAM] PROJECT[:SCRIPTS]...
#
# PROJECT is a CoilSnake project folder; its scripts are SCRIPTS, or else
# PROJECT/ccscript, or else the first PROJECT/ccscript* folder with .ccs
# files. PROGRAM is build/app/hexmonger unless given.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/app/hexmonger
if [[ ${1-} == --hexmonger ]]; then
    program=$2
    shift 2
fi
if (($# == 0)); then
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
[[ -x $program ]] || { echo "no program at $program (bash scripts/build.sh)" >&2; exit 2; }

# Each finding's kind from its words: the layout's by the start of their
# words, every other finding one of the codes'. Prints "kind<TAB>file" for
# each finding, the file only for layout problems.
classify() {  # scripts folder < check's output
    awk -v scripts="$1/" '
        /^[^ ].*:[0-9]+:[0-9]+: (problem|note): / {
            match($0, /:[0-9]+:[0-9]+: (problem|note): /)
            file = substr($0, 1, RSTART - 1)
            rest = substr($0, RSTART + RLENGTH)
            severity = ($0 ~ /:[0-9]+:[0-9]+: problem: /) ? "problem" : "note"
            kind = "code " severity "s"
            if (severity == "problem") {
                if (rest ~ /^A word is/) kind = "word or name wider than a line"
                else if (rest ~ /^The line runs/) kind = "printed text past the edge"
                else if (rest ~ /^With the longest names the text runs/) kind = "a name'"'"'s word no line holds at its longest"
                else if (rest ~ /^The font has no glyph/) kind = "byte without a glyph"
                else if (rest ~ /^Text after the end code/) kind = "text after an end code"
            } else {
                if (rest ~ /^With the longest names [0-9]+ lines? scrolls? away/) kind = "lines scrolled away, longest names only"
                else if (rest ~ /^[0-9]+ lines? scrolls? away/) kind = "lines scrolled away unread"
                else if (rest ~ /^The window table has no size/) kind = "window without a size"
            }
            if (index(file, scripts) == 1) file = substr(file, length(scripts) + 1)
            print kind "\t" ((severity == "problem" && kind !~ /^code/) ? file : "")
        }'
}

labels=("code problems" "code notes" "word or name wider than a line" "printed text past the edge"
    "a name's word no line holds at its longest" "byte without a glyph" "text after an end code"
    "lines scrolled away, longest names only" "lines scrolled away unread" "window without a size")

declare -a names
declare -A counts tops
for argument in "$@"; do
    project=${argument%%:*}
    scripts=${argument#*:}
    if [[ $scripts == "$argument" ]]; then
        scripts=$project/ccscript
        if [[ ! -d $scripts ]]; then
            for folder in "$project"/ccscript*/; do
                if compgen -G "$folder*.ccs" >/dev/null; then
                    scripts=${folder%/}
                    break
                fi
            done
        fi
    fi
    [[ -d $scripts ]] || { echo "$project: no script folder" >&2; exit 2; }
    name=$(basename "$project")
    names+=("$name")
    output=$(mktemp)
    status=0
    "$program" check --notes --project "$project" "$scripts" >"$output" 2>"$output.err" || status=$?
    if ((status == 2)); then
        echo "$name: the project or a script could not be read in full:" >&2
        sed 's/^/  /' "$output.err" >&2
    fi
    counts[$name,summary]=$(tail -n 1 "$output")
    classified=$(classify "$scripts" <"$output")
    while IFS=$'\t' read -r count kind; do
        counts[$name,$kind]=$count
    done < <(cut -f1 <<<"$classified" | sort | uniq -c | sed -E 's/^ *([0-9]+) /\1\t/')
    tops[$name]=$(awk -F'\t' '$2 != "" { print $2 }' <<<"$classified" | sort | uniq -c |
        sort -rn | head -n 8 | awk '{ printf "| %s | %s |\n", $2, $1 }')
    rm -f "$output" "$output.err"
done

printf '| Finding |'
printf ' %s |' "${names[@]}"
printf '\n|---|'
printf -- '---:|%.0s' "${names[@]}"
printf '\n'
for label in "${labels[@]}"; do
    printf '| %s |' "$label"
    for name in "${names[@]}"; do
        printf ' %s |' "${counts[$name,$label]:-0}"
    done
    printf '\n'
done
printf '| check says |'
for name in "${names[@]}"; do
    printf ' %s |' "${counts[$name,summary]}"
done
printf '\n'

for name in "${names[@]}"; do
    printf '\n%s: the files with the most layout problems\n\n| File | Layout problems |\n|---|---:|\n' "$name"
    printf '%s\n' "${tops[$name]}"
done
