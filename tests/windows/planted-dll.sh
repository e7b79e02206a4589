#!/usr/bin/env bash
# A program started from a folder others can write to (a Downloads folder) must not load a DLL
# left there under the name of one it imports. Windows takes the DLLs of its KnownDLLs list
# from the system folder alone; any other it looks for beside the program first, unless the
# program limited the search before loading it. Each program is copied into a folder of its own,
# with a planted DLL beside it under the name of every DLL outside that list that it imports or
# names: those it imports export the very functions the program takes from the real one, and
# each marks its folder when it is loaded (planted_dll.cpp).
#
# Wine loads its own build of a system DLL before a file of that name beside the program, so a
# planted DLL would never be taken and the test would prove nothing. The planted names are given
# Windows' order instead (native first, then Wine's own), so that Wine searches for them as
# Windows searches for a DLL outside KnownDLLs.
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

# A DLL of Windows' KnownDLLs takes the DLLs it imports itself from the system, never from beside
# the program. Wine's own builds of them are looked up beside the program like any other: the
# names that those the program imports would import under Wine, directly or through others
# (setupapi imports version, for one), are not planted, or Wine's loader would fail a program
# that Windows keeps safe.
# Wine's user32 also loads uxtheme by its bare name as it starts, before the program's first
# line runs, where Windows' user32 names the file in the system folder: not planted either.
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
wine_loads_at_start=" uxtheme.dll "
imports_of() { x86_64-w64-mingw32-objdump -p "$1" | awk '/^\tDLL Name:/ {print tolower($3)}'; }

# HKLM\System\CurrentControlSet\Control\Session Manager\KnownDLLs of Windows 10 and 11, with
# ntdll, which is always mapped first.
known='^(advapi32|clbcatq|combase|comdlg32|coml2|difxapi|gdi32|gdiplus|imagehlp|imm32|kernel32|'
known+='kernelbase|msctf|msvcrt|normaliz|nsi|ntdll|ole32|oleaut32|psapi|rpcrt4|sechost|setupapi|'
known+='shcore|shell32|shlwapi|user32|wldap32|wow64|wow64win|ws2_32)\.dll$'

for program in "$@"; do
    name=$(basename "$program" .exe)
    folder=$work/$name
    mkdir -p "$folder" "$work/def-$name"
    cp "$program" "$folder/"
    # One module definition per imported DLL, static or delay-loaded, naming every function
    # the program takes from it.
    x86_64-w64-mingw32-objdump -p "$program" | awk -v out="$work/def-$name" '
        /^\tDLL Name:/ { dll = tolower($3); file = out "/" dll ".def"
                         print "LIBRARY " dll "\nEXPORTS" > file; next }
        /^$/ { dll = "" }
        dll != "" && NF == 3 && $3 != "Member-Name" { print "  " $3 "=PlantedFunction" > file }'
    # DLLs loaded later by name (delay-loaded, or by LoadLibrary) are named by a string in the
    # program; a planted one needs no exports to be caught: it marks its folder when it is mapped.
    strings -a "$program" | tr 'A-Z' 'a-z' | grep -xE '[a-z0-9_.-]+\.dll' | sort -u |
        while read -r dll; do
            [ -e "$work/def-$name/$dll.def" ] || printf 'LIBRARY %s\nEXPORTS\n' "$dll" >"$work/def-$name/$dll.def"
        done
    # What Wine's builds of the KnownDLLs the program imports import in turn, and what those
    # import (comdlg32 imports comctl32, which imports uxtheme).
    queue=($(imports_of "$program" | grep -xE "$known" || true))
    seen=" " wine_imports=$wine_loads_at_start
    while [ ${#queue[@]} -gt 0 ]; do
        dll=${queue[0]}
        queue=("${queue[@]:1}")
        [[ $seen == *" $dll "* ]] && continue
        seen+="$dll "
        [ -e "$wine_dlls/$dll" ] || continue
        for import in $(imports_of "$wine_dlls/$dll"); do
            queue+=("$import")
            [[ $import =~ $known ]] || wine_imports+="$import "
        done
    done
    planted_names=()
    for def in "$work/def-$name"/*.def; do
        dll=$(basename "$def" .def)
        [[ $dll =~ $known ]] && continue
        if [[ $wine_imports == *" $dll "* ]]; then
            echo "$name.exe: $dll not planted: Wine's own system DLLs load it"
            continue
        fi
        "$compiler" -shared -nostdlib -s -o "$folder/$dll" "$planted" "$def" -lkernel32 \
            -Wl,--entry,PlantedMain || { echo "FAIL: could not link a planted $dll" >&2; exit 1; }
        planted_names+=("$dll")
    done
    echo "$name.exe: planted ${planted_names[*]:-nothing: it imports only KnownDLLs}"
    overrides=
    [ ${#planted_names[@]} -eq 0 ] || overrides=$(printf '%s=n,b;' "${planted_names[@]%.dll}")
    # The program must get as far as its own code, which runs once every static import is
    # resolved, and past the first call into a delay-loaded DLL.
    case $name in
        velmora-cli) args=(--version) expect='^velmora-cli ' ;;
        planted_probe) args=() expect='asked the desktop window manager' ;;
        *) args=() expect= ;;
    esac
    (cd "$folder" && VELMORA_DLL_OVERRIDES=${overrides%;} exec "$runner" "./$name.exe" \
        "${args[@]}" >"$work/$name.out" 2>"$work/$name.log") &
    pid=$!
    # The window stays open: it is ended after 30 s, well after its imports are resolved.
    for _ in $(seq 60); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.5
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    mapfile -t loaded < <(cd "$folder" && ls -- *.loaded 2>/dev/null)
    if [ ${#loaded[@]} -gt 0 ]; then
        echo "FAIL: $name.exe loaded what was planted beside it: ${loaded[*]%.loaded}" >&2
        failures=$((failures + 1))
    elif [ -n "$expect" ] && ! grep -q "$expect" "$work/$name.out"; then
        echo "FAIL: $name.exe did not reach its own code:" >&2
        cat "$work/$name.out" "$work/$name.log" | tail -15 >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "PASS: no planted DLL was loaded"
exit $((failures > 0))
