#!/usr/bin/env bash
# Installs the game into a temporary prefix and runs the installed copy headless from there, on the
# content it installed (not the source tree's): the desktop entry, the icon and the AppStream
# metadata are where desktops look for them.
set -u
build=$1
cmake=$2
. "$(dirname "$0")/checks.sh"
scratch_home prefix

"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1
check "cmake --install succeeds" test $? -eq 0 || cat "$prefix/install.log"
id=org.eggborn.Eggborn
check "the binary" test -x "$prefix/bin/eggborn"
check "the content" test -f "$prefix/share/eggborn/tables/EnemyTable.json" -a -f "$prefix/share/eggborn/texts/en.json"
desktop=$prefix/share/applications/$id.desktop
check "the desktop entry" grep -q "^Exec=eggborn$" "$desktop"
check "the desktop entry names the icon" grep -q "^Icon=$id$" "$desktop"
icon=$prefix/share/icons/hicolor/256x256/apps/$id.png
check "the icon is a PNG" test "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
# Width and height: big-endian words at bytes 16..23 of the PNG header.
check "the icon is 256x256" test "$(od -An -j16 -N8 -tx1 "$icon" | tr -d ' \n')" = "0000010000000100"
check "the icon is painted, not blank" test "$(wc -c <"$icon")" -gt 8000
metainfo=$prefix/share/metainfo/$id.metainfo.xml
check "the AppStream metadata" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$prefix/as.log" 2>&1
    check "the AppStream metadata validates" test $? -eq 0 || cat "$prefix/as.log"
fi

# From elsewhere, with no source tree in sight: the installed content is what it reads.
cd "$prefix"
"$prefix/bin/eggborn" --headless --frames 300 --prefs :memory: >"$prefix/out" 2>&1
check "the installed game runs headless" test $? -eq 0
check "and reaches the start scene" grep -q "loading 1 (Start)" "$prefix/out"
echo '{ broken' >"$prefix/share/eggborn/tables/EnemyTable.json"
"$prefix/bin/eggborn" --headless --frames 30 --prefs :memory: >"$prefix/out" 2>&1
check "a broken installed table stops it" test $? -ne 0
check "naming the installed file" grep -q "$prefix/share/eggborn/tables/EnemyTable.json" "$prefix/out"

report "install: "
