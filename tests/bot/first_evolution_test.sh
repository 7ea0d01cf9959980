#!/usr/bin/env bash
# The bot plays a fresh game (seeded) from the start screen to its first evolution, through the
# player's controls only: it must hatch, level up in the first region, evolve within the 15 game minutes
# the balance promises, report every level in order, and draw its chart.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
failed=0
fail() { echo "FAILED: $*"; failed=1; }

"$game" --headless --prefs :memory: --seed 3 --bot --bot-until evolve --bot-hours 1 \
    --bot-report "$work/report.jsonl" --bot-chart "$work/balance.png" >"$work/out" 2>&1
code=$?
[ $code -eq 0 ] || { fail "the bot did not reach its first evolution (exit $code)"; tail -5 "$work/out"; }
grep -q "goal reached" "$work/out" || fail "no closing line"

python3 - "$work/report.jsonl" "$work/balance.png" <<'PY' || failed=1
import json, struct, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
events = [l["event"] for l in lines]
def check(ok, what):
    if not ok:
        print("FAILED:", what)
        sys.exit(1)
check(events[0] == "start", "the report starts with the start screen")
check(events[-1] == "end", "the report ends at the goal")
levels = [l["level"] for l in lines if l["event"] == "level"]
check(levels[:9] == list(range(2, 11)), "every level from 2 to 10 in order: %s" % levels)
evolve = [l for l in lines if l["event"] == "evolve"]
check(len(evolve) == 1 and evolve[0]["rank"] == 1 and evolve[0]["beast"], "one evolution into a named rank-1 beast")
check(evolve[0]["time"] <= 15 * 60, "first evolution within 15 game minutes (took %.0f s)" % evolve[0]["time"])
check(all(l["region"] == "XLY" for l in lines if l["event"] == "level"), "levels 2 to 10 are won in the first region")
check(all(b["time"] >= a["time"] for a, b in zip(lines, lines[1:])), "game time never runs back")
with open(sys.argv[2], "rb") as f:
    head = f.read(24)
check(head[:8] == b"\x89PNG\r\n\x1a\n", "the chart is a PNG")
check(struct.unpack(">II", head[16:24]) == (1200, 600), "the chart is 1200 x 600")
PY
exit $failed
