#!/usr/bin/env bash
# Runs the game binary the ways the README promises and checks exit codes, files and messages.
set -u
game=$1
assets=$2
. "$(dirname "$0")/checks.sh"
scratch_home work

"$game" --headless --frames 600 --prefs "$work/p.sqlite3" >"$work/out" 2>&1
check "headless run exits 0" test $? -eq 0
check "boot scene loads the start scene" grep -q "loading 1 (Start)" "$work/out"

"$game" --bogus >"$work/out" 2>&1
check "a bad flag exits 2" test $? -eq 2
check "a bad flag says so in one line" test "$(wc -l <"$work/out")" -eq 1
# Bad values: exit 2 with one short line that names the flag.
for bad in "--frames abc" "--frames 0" "--frames 99999999999999999999" "--size 100x100" "--screenshot-at 1" \
    "--screenshot-at x a.png" "--ad-level 7" "--frame-time 0"; do
    # shellcheck disable=SC2086
    "$game" $bad >"$work/out" 2>&1
    check "$bad exits 2" test $? -eq 2
    check "$bad: one short line naming the flag" test "$(wc -l <"$work/out")" -eq 1 -a "$(wc -c <"$work/out")" -lt 160
    check "$bad: the message names the flag" grep -q -- "${bad%% *}" "$work/out"
done

"$game" --help >"$work/out" 2>&1
check "--help exits 0" test $? -eq 0
check "--help lists --headless" grep -q -- "--headless" "$work/out"
"$game" --version | grep -q "^eggborn "
check "--version" test $? -eq 0

# A preference file of garbage: the game starts from defaults, keeps the old file, says so once.
head -c 5000 /dev/urandom >"$work/bad.sqlite3"
"$game" --headless --frames 30 --prefs "$work/bad.sqlite3" >"$work/out" 2>&1
check "damaged prefs: the game still runs" test $? -eq 0
check "damaged prefs: one log line" test "$(grep -c '^prefs: .*damaged' "$work/out")" -eq 1
check "damaged prefs: the old file is kept" compgen -G "$work/bad.sqlite3.corrupt-*" >/dev/null

# A folder given as the preference file: a bad argument, and the folder stays as it is.
mkdir -p "$work/saves" && echo "notes" >"$work/saves/notes.txt"
"$game" --headless --frames 5 --prefs "$work/saves" >"$work/out" 2>&1
check "--prefs FOLDER exits 2" test $? -eq 2
check "--prefs FOLDER: one line naming the flag" test "$(wc -l <"$work/out")" -eq 1 -a "$(grep -c -- --prefs "$work/out")" -eq 1
check "--prefs FOLDER: the folder is untouched" test "$(cat "$work/saves/notes.txt")" = notes
check "--prefs FOLDER: nothing moved aside" test -z "$(compgen -G "$work/saves.corrupt-*")"

# A content table with a wrong type: exit non-zero naming the file, the entry and the field.
cp -r "$assets" "$work/assets"
python3 - "$work/assets/tables/EnemyTable.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
d["enemyInfos"][3]["hp"] = "lots"
json.dump(d, open(p, "w"), ensure_ascii=False)
PY
"$game" --headless --frames 10 --prefs :memory: --assets "$work/assets" >"$work/out" 2>&1
code=$?
check "a broken table stops the game" test $code -ne 0
check "the message names file, entry and field" grep -q 'EnemyTable.json: entry 3 .*field "hp"' "$work/out"

# --assets serves every content file: a broken body plan or scene in the given folder stops the game
# naming that file (not the source tree's).
for broken in models/beasts.json scenes/world.json; do
    rm -rf "$work/assets" && cp -r "$assets" "$work/assets"
    python3 - "$work/assets/$broken" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
if "size" in d: d["size"] = "broken"
else: d[next(iter(d))] = {"kind": 42}
json.dump(d, open(p, "w"), ensure_ascii=False)
PY
    "$game" --headless --frames 120 --prefs :memory: --assets "$work/assets" --run "load 2; wait 1" >"$work/out" 2>&1
    check "--assets: a broken $broken stops the game" test $? -ne 0
    check "--assets: the message names the given $broken" grep -q "$work/assets/$broken" "$work/out"
done

# A script that fails a command makes the exit code 1; quit CODE is honoured.
"$game" --headless --prefs :memory: --run "no-such-command" >"$work/out" 2>&1
check "a failing console command exits 1" test $? -eq 1
"$game" --headless --prefs :memory: --run "wait 0.1; quit 4" >"$work/out" 2>&1
check "quit CODE" test $? -eq 4
"$game" --headless --prefs :memory: --run "quit 256" >"$work/out" 2>&1
check "quit with a code past 255 fails instead of reading as success" test $? -eq 1

report ""
