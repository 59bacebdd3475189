#!/bin/sh
# The sample's program without a window on a fresh data folder: the first
# launch enters level 1 straight from loading; a second launch on the same
# folder opens the home menu.
set -eu
program="$1"
frames="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

first="$("$program" --headless --frames "$frames" --data-dir "$data")"
echo "$first"
echo "$first" | grep -q "menu From .* To InGameMenu, state Done.*; level 1;"
echo "$first" | grep -q "start-up steps answered 17"

second="$("$program" --headless --frames "$frames" --data-dir "$data")"
echo "$second"
echo "$second" | grep -q "To SplashMenu, state Done"
