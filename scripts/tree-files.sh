#!/usr/bin/env bash
# Prints the files of this tree, NUL-separated and relative to its top: what git tracks plus new
# files it does not ignore, or, without git or outside a clone, everything but build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
else
    find . -path ./.git -prune -o -path './build*' -prune -o -path './obj-*' -prune \
        -o -type f -printf '%P\0'
fi | xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sh
