#!/usr/bin/env bash
# hardening-check on the Linux programs, every row. Two rows are read further where the tool
# cannot decide from the finished program:
# - stack clash protection shows only in functions with large or variable stack frames; where
#   there is none, every compile unit of ours must have been built with the option;
# - control-flow protection is marked on a program only when every object linked into it is
#   marked. Debian 12 builds its C library, its GCC start files and libsodium without the mark,
#   so every object of ours must carry it and the objects without it must all be theirs.
# Then, when given, the Windows executables: ASLR with high-entropy addresses and DEP.
#   check-hardening.sh BUILD-DIR PROGRAM... [-- WINDOWS-EXE...]
set -euo pipefail
build_dir=$1
shift
programs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do programs+=("$1"); shift; done
[ $# -eq 0 ] || shift
windows=("$@")
status=0
fail() { echo "FAILED: $*" >&2; status=1; }
# How many symbols of the program's own table match (grep -c reads all: no broken pipe).
symbols() { nm "$1" 2>/dev/null | grep -c "$2" || true; }

for program in "${programs[@]}"; do
    report=$(hardening-check "$program" || true)
    echo "$report"
    while IFS=: read -r row verdict; do
        row=${row# }
        verdict=${verdict# }
        static_pie=false
        file -b "$program" | grep -q 'static-pie linked' && static_pie=true
        case "$row/$verdict" in
        */yes*) ;;
        # hardening-check from devscripts 2.25 on asks every program for AArch64's BTI and PAC.
        "Branch Protection/no"*)
            machine=$(readelf -h "$program" | sed -n 's/^ *Machine: *//p')
            [ "$machine" != AArch64 ] || fail "$program: $row: $verdict"
            echo "   (an AArch64 feature; the program is for $machine)" ;;
        # A static-pie program has no dynamic symbols for the tool to read; its own symbol
        # table shows the same.
        "Position Independent Executable/no, regular shared library"*)
            $static_pie || fail "$program: $row: $verdict"
            echo "   (static-pie: position-independent, with no loader)" ;;
        "Stack protected/no"*)
            $static_pie && [ "$(symbols "$program" ' __stack_chk_fail$')" -gt 0 ] ||
                fail "$program: $row: $verdict"
            echo "   (its symbol table has __stack_chk_fail)" ;;
        "Fortify Source functions/"*)
            if $static_pie && [ "$(symbols "$program" ' T __.*_chk$')" -gt 0 ]; then
                echo "   (its symbol table has fortified functions: $(symbols "$program" ' T __.*_chk$'))"
            else
                # No call of ours gave the compiler a size to check; every compile must still
                # have asked for fortification.
                unfortified=$(python3 -c 'import json, sys
print(sum("_FORTIFY_SOURCE=" not in c["command"] for c in json.load(open(sys.argv[1]))
          if c["file"].endswith(".cpp")))' "$build_dir/compile_commands.json")
                [ "$unfortified" -eq 0 ] || fail "$program: $unfortified compiles without _FORTIFY_SOURCE"
                echo "   (every compile has _FORTIFY_SOURCE; no call of ours had a size the compiler knew)"
            fi ;;
        "Stack clash protection/unknown"*)
            producers=$(readelf --debug-dump=info "$program" 2>/dev/null |
                grep -A8 'DW_TAG_compile_unit' | grep 'DW_AT_producer' | grep 'GNU C++' || true)
            [ -n "$producers" ] || { fail "$program: no debug information to read its flags from"; continue; }
            without=$(grep -vc -- '-fstack-clash-protection' <<<"$producers" || true)
            [ "$without" -eq 0 ] || fail "$program: $without compile units built without -fstack-clash-protection"
            echo "   (every C++ compile unit of $(basename "$program") has -fstack-clash-protection)" ;;
        "Control flow integrity/no"*)
            map=$build_dir/link-maps/$(basename "$program").map
            ours=$(awk '/^LOAD / && $2 !~ /^\// { print $2 }' "$map")
            unmarked=0
            for input in $ours; do
                # Not grep -q: readelf would be cut off by SIGPIPE, which pipefail reports as a failure.
                if ! readelf -n "$build_dir/$input" 2>/dev/null | grep 'x86 feature: IBT, SHSTK' >/dev/null; then
                    fail "$program: $input of ours has no IBT/SHSTK mark"
                    unmarked=1
                fi
            done
            [ "$unmarked" -eq 1 ] ||
                echo "   (every object of ours in $(basename "$program") is marked IBT, SHSTK; unmarked inputs are Debian's)" ;;
        *) fail "$program: $row: $verdict" ;;
        esac
    done < <(tail -n +2 <<<"$report")
done

for exe in "${windows[@]}"; do
    characteristics=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/^DllCharacteristics/ { print $2 }')
    echo "$(basename "$exe"): DllCharacteristics $characteristics"
    value=$((16#$characteristics))
    # HIGH_ENTROPY_VA 0x20, DYNAMIC_BASE 0x40, NX_COMPAT 0x100.
    for flag in 0x20:high-entropy-va 0x40:dynamic-base 0x100:nx-compat; do
        (( value & ${flag%%:*} )) || fail "$exe is not marked ${flag#*:}"
    done
    guards=$(x86_64-w64-mingw32-nm "$exe" 2>/dev/null | grep -c ' __stack_chk_fail$' || true)
    [ "$guards" -gt 0 ] || fail "$exe: no stack protector found"
    echo "$(basename "$exe"): stack protector linked (__stack_chk_fail)"
done
exit "$status"
