#!/bin/sh
# A game's program without a window on a fresh data folder: the first launch
# answers the consent popup itself (it plays nothing), answers every start-up
# step and enters level 1; a second launch on the same folder opens the home
# screen without asking again. The device speaks one of the games' languages:
# otherwise the shipped game's first launch opens the home screen for the
# language tutorial instead of level 1.
#   headless_test.sh PROGRAM FRAMES STEPS
set -eu
program="$1"
frames="$2"
steps="$3"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

first="$(LC_ALL=en_US.UTF-8 "$program" --headless --frames "$frames" --data-dir "$data")"
echo "$first"
echo "$first" | grep -q "pressed the consent popup's accept button"
echo "$first" | grep -q "menu From .* To InGameMenu, state Done.*; level 1; start-up steps answered $steps\$"

second="$(LC_ALL=en_US.UTF-8 "$program" --headless --frames "$frames" --data-dir "$data")"
echo "$second"
if echo "$second" | grep -q "consent popup"; then echo "the consent popup was asked again" >&2; exit 1; fi
echo "$second" | grep -q "To SplashMenu, state Done"
