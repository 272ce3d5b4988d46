#!/usr/bin/env bash
# Emacs, in batch and with no user configuration, runs eglot_client.el
# against the real program's language server. Argument: the hexmonger program.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(bash "$here/client_fixture.sh")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
HEXMONGER="$program" PROJECT="$work/project" timeout 240 \
  emacs --batch -l "$here/eglot_client.el" </dev/null
