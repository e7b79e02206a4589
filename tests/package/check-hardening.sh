#!/usr/bin/env bash
# hardening-check on the Linux programs, every row. Two rows are read further where the tool
# cannot decide from the finished program:
# - stack clash protection shows only in functions with large or variable stack frames, which
#   the tool may not find; the code of ours is read for them instead (as GCC and Clang make it
#   alike, so no compiler's record of its flags is needed);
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
# The objects and archives of ours that the linker took into a program, from its link map
# (Debian's own come by absolute path).
objects_of_ours() {
    awk -v dir="$build_dir" '/^LOAD / && $2 !~ /^\// { print dir "/" $2 }' \
        "$build_dir/link-maps/$(basename "$1").map"
}
# The functions in the objects given that move the stack pointer down by more than a page in
# one step, or by a size known only at run time (alloca, variable-length arrays) without a probe
# (an access that leaves a zero unchanged at the stack pointer, as both compilers write it)
# anywhere in the function.
# Either could step over the guard page below the stack; -fstack-clash-protection prevents both.
unprobed_stack_growth() {
    objdump -d --no-show-raw-insn "$@" | awk '
        function hex(text,   value, i) {
            value = 0
            for (i = 1; i <= length(text); i++)
                value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
            return value
        }
        function verdict() {
            if (name != "" && (large || (variable && !probe)))
                printf "%s ", name
        }
        /^[0-9a-f]+ <.*>:$/ { verdict(); name = $2; gsub(/[<>:]/, "", name); large = variable = probe = 0; next }
        /\tsub +\$0x[0-9a-f]+,%rsp/ {
            step = $0
            sub(/.*\$0x/, "", step)
            sub(/,.*/, "", step)
            # A negative step (sub $0xff...80 is add 128) brings the stack back up.
            if (!(length(step) == 16 && step ~ /^[89a-f]/) && hex(step) > 4096) large = 1
        }
        # GCC subtracts a run-time size from the stack pointer; Clang computes the new top in
        # another register and moves it there (the frame pointer only ever brings it back up).
        /\tsub +%r[a-z0-9]+,%rsp/ || (/\tmov +%r[a-z0-9]+,%rsp/ && !/%rbp,%rsp/) { variable = 1 }
        /\t(or|mov|xor)q? +\$0x0,(-?0x[0-9a-f]+)?\(%rsp/ { probe = 1 }
        END { verdict() }'
}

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
            objects=$(objects_of_ours "$program")
            # shellcheck disable=SC2086 # one word per object
            unprobed=$(unprobed_stack_growth $objects)
            [ -z "$unprobed" ] ||
                fail "$program: functions of ours grow the stack past a page unprobed: $unprobed"
            echo "   (no function of ours in $(basename "$program") grows the stack past a page unprobed)" ;;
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
