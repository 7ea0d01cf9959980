#!/usr/bin/env bash
# check_layering.sh SRC_DIR: fails (exit 1) when an include crosses the layers the wrong way, naming
# the file, its line and the include:
#   - a file under platform/ includes a game folder or content (the engine knows no game);
#   - a game folder (every folder of SRC_DIR but platform/ and content/) includes content/ (content
#     registers itself with the game at set-up, never the reverse);
#   - a library backend's header (SDL, GL, Bullet, Recast/Detour, SQLite, FreeType, fontconfig, curl,
#     CLI11) is included outside platform/, or by a header of platform/ (only its .cpp files use them),
#     except by a backend's private header (named *Impl.h), which only files of its own folder include.
set -uo pipefail
src=${1:?usage: check_layering.sh SRC_DIR}
[ -d "$src/platform" ] || { echo "check_layering: no platform/ under '$src'" >&2; exit 2; }

backend='SDL[^/]*\.h|SDL2/|epoxy/|GL/|btBullet|BulletCollision/|BulletDynamics/|LinearMath/|Recast|Detour|sqlite3\.h|ft2build\.h|freetype/|fontconfig/|curl/|CLI/'
faults=0
report() {  # file line include why
    echo "src/${1#"$src"/}:$2: #include $3: $4"
    faults=$((faults + 1))
}

# "dir/..." includes of every source file, as: file<TAB>line<TAB>include
includes() {
    grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$@" |
        sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1\t\2\t\3/'
}

game_dirs=()
for d in "$src"/*/; do
    name=$(basename "$d")
    [ "$name" = platform ] || [ "$name" = content ] || game_dirs+=("$name")
done
game_alt=$(IFS='|'; echo "${game_dirs[*]}")

while IFS=$'\t' read -r file line inc; do
    [ -n "$file" ] || continue
    path=${inc:1:${#inc}-2}
    path=${path#./}
    while [[ $path == ../* ]]; do path=${path#../}; done
    if [[ $path =~ ^content/ ]] || { [ -n "$game_alt" ] && [[ $path =~ ^($game_alt)/ ]]; }; then
        report "$file" "$line" "$inc" "the engine includes the game's ${path%%/*}/"
    elif [[ $file == *.h && $file != *Impl.h && $inc == \<* && ${inc:1} =~ ^($backend) ]]; then
        report "$file" "$line" "$inc" "a library backend's header in an engine header (keep it in the .cpp)"
    elif [[ $path == platform/*Impl.h && $(dirname "${file#"$src"/}") != $(dirname "$path") ]]; then
        report "$file" "$line" "$inc" "a backend's private header outside its folder"
    fi
done < <(includes "$src/platform")

outside=()
for d in "${game_dirs[@]}" content; do [ -d "$src/$d" ] && outside+=("$src/$d"); done
for f in "$src"/*.cpp "$src"/*.h; do [ -f "$f" ] && outside+=("$f"); done
if [ ${#outside[@]} -gt 0 ]; then
    while IFS=$'\t' read -r file line inc; do
        [ -n "$file" ] || continue
        rel=${file#"$src"/}
        path=${inc:1:${#inc}-2}
        while [[ $path == ../* ]]; do path=${path#../}; done
        if [[ $rel != content/* && $rel == */* && $path =~ ^content/ ]]; then
            report "$file" "$line" "$inc" "a game folder includes content"
        elif [[ $inc == \<* && ${inc:1} =~ ^($backend) ]]; then
            report "$file" "$line" "$inc" "a library backend outside platform/"
        elif [[ $path == platform/*Impl.h ]]; then
            report "$file" "$line" "$inc" "a backend's private header outside its folder"
        fi
    done < <(includes "${outside[@]}")
fi

if [ "$faults" -gt 0 ]; then
    echo "check_layering: $faults include(s) cross the layers (see README, Layout)"
    exit 1
fi
echo "check_layering: every include of $src keeps to the layers"
