#!/bin/sh
# The program without a window on a fresh data folder: the first launch reaches
# level 1 (the run answers the consent popup itself and plays nothing), and a
# second launch on the same folder opens the home screen without asking again.
# The device speaks one of the game's languages: otherwise the first launch
# opens the home screen for the language tutorial instead of level 1.
set -eu
program="$1"
frames="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

first="$(LC_ALL=en_US.UTF-8 "$program" --headless --frames "$frames" --data-dir "$data")"
echo "$first"
echo "$first" | grep -q "pressed the consent popup's accept button"
echo "$first" | grep -q "menu From .* To InGameMenu, state Done.*; level 1;"

second="$(LC_ALL=en_US.UTF-8 "$program" --headless --frames "$frames" --data-dir "$data")"
echo "$second"
if echo "$second" | grep -q "consent popup"; then echo "the consent popup was asked again" >&2; exit 1; fi
echo "$second" | grep -q "To SplashMenu, state Done"
