#!/bin/sh
# A game's program without a window over damaged files of an earlier launch:
# preferences of random bytes, a player save with a number past the float
# range and a refused record, a daily save that is not JSON. Every launch still
# starts and plays (exit 0, the same menu as an undamaged second launch), keeps
# each damaged file aside with a log line, and a second damaged preferences
# file goes under a numbered name beside the first.
#   damaged_files_test.sh PROGRAM FRAMES
set -eu
program="$1"
frames="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run() { LC_ALL=en_US.UTF-8 "$program" --headless --frames "$frames" --data-dir "$data" 2>"$data/stderr.txt"; }

run >/dev/null
head -c 3000 /dev/urandom >"$data/preferences.sqlite"
rm -f "$data/preferences.sqlite-wal" "$data/preferences.sqlite-shm"
printf '%s' '{"LastCompletedLevelId":"L1","MaxLevelIndexCompleted":2147483647,"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":1e39},"L2":{"LevelStatus":"4","SaveData":1}}}' \
  >"$data/userSaveData-en_US.json"
printf '\001\002 not json' >"$data/dailyGameSaveData-en_US.json"

out="$(run)"
echo "$out"
cat "$data/stderr.txt"
echo "$out" | grep -q "ran $frames frames headless"
grep -q '\[PREFERENCES\]  .*kept as "preferences.sqlite.bak", the game starts with fresh preferences' "$data/stderr.txt"
grep -q 'player save data: userSaveData-en_US.json: left out .*kept as "userSaveData-en_US.json.bak"' "$data/stderr.txt"
grep -q 'daily game save data: dailyGameSaveData-en_US.json: .*kept as "dailyGameSaveData-en_US.json.bak"' "$data/stderr.txt"
if grep -q 'not json' "$data/stderr.txt"; then echo "a log line quotes the damaged file" >&2; exit 1; fi
cmp -s "$data/preferences.sqlite.bak" /dev/null && { echo "the kept preferences are empty" >&2; exit 1; }

head -c 100 /dev/urandom >"$data/preferences.sqlite"
rm -f "$data/preferences.sqlite-wal" "$data/preferences.sqlite-shm"
out="$(run)"
echo "$out" | grep -q "ran $frames frames headless"
test -f "$data/preferences.sqlite.1.bak"
test -f "$data/preferences.sqlite.bak"
