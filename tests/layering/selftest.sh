#!/usr/bin/env bash
# selftest.sh CHECKER: the layering check is red on a small tree with one include of each kind it must
# catch (naming every one) and green on the same tree without them.
set -uo pipefail
check=${1:?usage: selftest.sh CHECKER}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/platform/render "$tree"/platform/physics "$tree"/core "$tree"/menus "$tree"/content/ui
add() { printf '%s\n' "$2" >>"$tree/$1"; }
# A clean tree: platform includes itself and the standard library, the game the platform, content the
# game, a backend's private header its own folder.
add platform/render/Camera.h '#include <vector>'
add platform/render/Camera.cpp '#include "platform/render/Camera.h"'
add platform/physics/WorldImpl.h '#include <btBulletDynamicsCommon.h>'
add platform/physics/World.cpp '#include "platform/physics/WorldImpl.h"'
add core/Tool.cpp '#include "platform/render/Camera.h"'
add content/ui/Build.cpp '#include "core/Tool.h"'
add main.cpp '#include "content/ui/Build.h"'
out=$(bash "$check" "$tree" 2>&1)
if [ $? -ne 0 ]; then
    echo "FAIL: a clean tree is reported:"
    echo "$out"
    exit 1
fi
# One fault of each kind.
add platform/render/Camera.cpp '#include "core/Tool.h"'
add platform/render/Camera.h '#include "../../content/ui/Build.h"'
add core/Tool.cpp '#include "content/ui/Build.h"'
add menus/Panel.cpp '#include <SDL2/SDL.h>'
add platform/render/Camera.h '#include <sqlite3.h>'
add menus/Panel.cpp '#include "platform/physics/WorldImpl.h"'
out=$(bash "$check" "$tree" 2>&1)
code=$?
status=0
if [ $code -ne 1 ]; then
    echo "FAIL: exit $code on a tree with bad includes (expected 1)"
    status=1
fi
for want in 'platform/render/Camera.cpp:2: #include "core/Tool.h"' \
            'platform/render/Camera.h:2: #include "../../content/ui/Build.h"' \
            'core/Tool.cpp:2: #include "content/ui/Build.h"' \
            'menus/Panel.cpp:1: #include <SDL2/SDL.h>' \
            'platform/render/Camera.h:3: #include <sqlite3.h>' \
            'menus/Panel.cpp:2: #include "platform/physics/WorldImpl.h"'; do
    if ! grep -qF "$want" <<<"$out"; then
        echo "FAIL: not reported: $want"
        status=1
    fi
done
[ "$(grep -c '#include' <<<"$out")" -eq 6 ] || { echo "FAIL: expected exactly six reports"; status=1; }
[ $status -eq 0 ] && echo "selftest: the layering check catches each kind of bad include" || echo "$out"
exit $status
