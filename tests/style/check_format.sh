#!/usr/bin/env bash
# check_format.sh SOURCE_DIR: fails (exit 1) when a C++ file of the tree differs from the layout
# .clang-format gives it, naming each file and the command that fixes it. The layout is the one of
# Debian 12's clang-format 14; another major version (or none) lays some lines out differently, so the
# check is skipped (exit 77) rather than failing on what it would not itself write.
set -uo pipefail
root=${1:?usage: check_format.sh SOURCE_DIR}
cd "$root" || exit 2
[ -f .clang-format ] || { echo "check_format: no .clang-format in '$root'" >&2; exit 2; }
if ! command -v clang-format >/dev/null; then
    echo "check_format: clang-format is not installed (scripts/deps installs it); skipped"
    exit 77
fi
version=$(clang-format --version | sed -nE 's/.*version ([0-9]+)\..*/\1/p')
if [ "$version" != 14 ]; then
    echo "check_format: clang-format $version lays out differently from the tree's 14; skipped"
    exit 77
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked files and new ones not yet added (but not ignored ones), as they are on disk.
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' |
        sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
    mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h' -o -name '*.hpp' 2>/dev/null)
fi
mapfile -t differ < <(clang-format --dry-run "${files[@]}" 2>&1 |
    sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
    for f in "${differ[@]}"; do echo "${f#"$root"/}: not in the .clang-format layout"; done
    echo "fix with: clang-format -i ${differ[*]}"
    exit 1
fi
echo "check_format: ${#files[@]} files in the .clang-format layout"
