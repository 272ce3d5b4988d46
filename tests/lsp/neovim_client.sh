#!/usr/bin/env bash
# Neovim, headless and with no user configuration, runs neovim_client.lua
# against the real program's language server. Argument: the hexmonger program.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(bash "$here/client_fixture.sh")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
mkdir -p "$HOME"
HEXMONGER="$program" PROJECT="$work/project" timeout 240 \
  nvim --headless -u NONE -i NONE -n -c "luafile $here/neovim_client.lua" </dev/null
