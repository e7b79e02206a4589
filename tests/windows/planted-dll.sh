#!/usr/bin/env bash
# A program started from a folder others can write to (a Downloads folder) must not load a DLL
# left there under the name of one it imports. Each program is copied into a folder of its own,
# with a planted DLL beside it for every DLL it imports: each exports the very functions the
# program takes from the real one, and marks its folder when it is loaded (planted_dll.cpp).
# Usage: planted-dll.sh WINE-RUNNER COMPILER PLANTED.OBJ PROGRAM.EXE...
set -uo pipefail
runner=$1
compiler=$2
planted=$3
shift 3
failures=0
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# The loader has these mapped before it reads the program's imports, wherever the program lies.
always_mapped='^(ntdll|kernel32|kernelbase)\.dll$'

for program in "$@"; do
    name=$(basename "$program" .exe)
    folder=$work/$name
    mkdir -p "$folder" "$work/def-$name"
    cp "$program" "$folder/"
    # One module definition per imported DLL, naming every function imported from it.
    x86_64-w64-mingw32-objdump -p "$program" | awk -v out="$work/def-$name" '
        /^\tDLL Name:/ { dll = tolower($3); file = out "/" dll ".def"
                         print "LIBRARY " dll "\nEXPORTS" > file; next }
        /^$/ { dll = "" }
        dll != "" && NF == 3 && $3 != "Member-Name" { print "  " $3 "=PlantedFunction" > file }'
    planted_names=()
    for def in "$work/def-$name"/*.def; do
        dll=$(basename "$def" .def)
        [[ $dll =~ $always_mapped ]] && continue
        "$compiler" -shared -nostdlib -s -o "$folder/$dll" "$planted" "$def" -lkernel32 \
            -Wl,--entry,PlantedMain || { echo "FAIL: could not link a planted $dll" >&2; exit 1; }
        planted_names+=("$dll")
    done
    [ ${#planted_names[@]} -gt 0 ] || { echo "FAIL: $name: no imports read" >&2; exit 1; }
    echo "$name.exe: planted ${planted_names[*]}"
    # The program must get as far as its own code, which runs once every import is resolved:
    # velmora-cli prints its version; the window, told of a platform that does not exist, stops
    # with Qt's message about it.
    case $name in
        velmora-cli) args=(--version) expect='^velmora-cli ' ;;
        *) args=(-platform none) expect='platform plugin' ;;
    esac
    (cd "$folder" && WINEDEBUG=+loaddll,+debugstr exec "$runner" "./$name.exe" "${args[@]}" \
        >"$work/$name.out" 2>"$work/$name.log") &
    pid=$!
    for _ in $(seq 120); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.5
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    mapfile -t loaded < <(cd "$folder" && ls -- *.loaded 2>/dev/null)
    if [ ${#loaded[@]} -gt 0 ]; then
        echo "FAIL: $name.exe loaded what was planted beside it: ${loaded[*]%.loaded}" >&2
        grep -i "Loaded L.*$name" "$work/$name.log" | grep -v "\\\\$name.exe" | head -20 >&2
        failures=$((failures + 1))
    elif ! cat "$work/$name.out" "$work/$name.log" | grep -q "$expect"; then
        echo "FAIL: $name.exe did not reach its own code; Wine's log ends:" >&2
        tail -15 "$work/$name.log" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "PASS: no planted DLL was loaded"
exit $((failures > 0))
