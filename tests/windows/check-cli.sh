#!/usr/bin/env bash
# velmora-cli.exe under Wine, seen from outside as a script sees it: the exact bytes of its
# output with LF and with --crlf, the refusals of bad input, and failed writes.
# Usage: check-cli.sh WINE-RUNNER VELMORA-CLI.EXE
set -uo pipefail
runner=$1
program=$2
failures=0
passed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cli() { "$runner" "$program" "$@"; }
pass() { passed=$((passed + 1)); }
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Exact shape of the output: count × (length + line ending) bytes, every character from the
# pool, and no stray CR anywhere.
check_output() {
    local name=$1 ending=$2 class=$3 length=$4 count=$5
    shift 5
    if ! cli "$@" >"$work/out" 2>"$work/err"; then
        fail "$name: exit status $?: $(cat "$work/err")"
        return
    fi
    local size expected
    size=$(stat -c %s "$work/out")
    expected=$((count * (length + ${#ending})))
    [ "$size" -eq "$expected" ] || { fail "$name: $size bytes, expected $expected"; return; }
    if [ "$ending" = $'\n' ]; then
        if tr -d '\n' <"$work/out" | LC_ALL=C grep -q $'\r'; then
            fail "$name: a CR in LF output"; return
        fi
        local lines
        lines=$(LC_ALL=C grep -c -x "[$class]\{$length\}" "$work/out")
        [ "$lines" -eq "$count" ] || { fail "$name: $lines of $count lines well formed"; return; }
    else
        local lines
        lines=$(LC_ALL=C grep -c -x "[$class]\{$length\}"$'\r' "$work/out")
        [ "$lines" -eq "$count" ] || { fail "$name: $lines of $count lines end in one CR LF"; return; }
    fi
    pass
}

check_output "all sets, LF" $'\n' '[:graph:]' 12 200 -L 12 -n 200
check_output "all sets, CR LF" $'\r\n' '[:graph:]' 12 200 --crlf -L 12 -n 200
check_output "digits only" $'\n' '0-9' 8 50 -d -L 8 -n 50
check_output "lower and upper" $'\n' 'a-zA-Z' 40 50 -l -u -L 40 -n 50
check_output "one long password" $'\n' '[:graph:]' 1024 1 -L 1024
check_output "large batch across write blocks" $'\n' '[:graph:]' 40 20000 -L 40 -n 20000

# Rules, big-integer counts and the built-in word list work the same on Windows.
check_output "each set at least once" $'\n' '[:graph:]' 16 100 --each -L 16 -n 100
check_output "site rules" $'\n' '[:alnum:]' 12 20 --rules 'minlength: 12; maxlength: 12; required: digit; allowed: upper, lower' -n 20
if cli --words 6 | tr -d '\n' | LC_ALL=C grep -qx '[a-z]\+\(-[a-z]\+\)\{5\}'; then pass; else
    fail "a six-word passphrase: $(cli --words 6 | od -c | head -3)"
fi
strength=$(cli -L 20 --each --strength 2>&1 >/dev/null)
if printf '%s' "$strength" | grep -q '^[0-9.e+]* possible passwords, [0-9.]* bits each'; then pass; else
    fail "--strength: $strength"
fi

# The system's generator: two runs never agree.
if [ "$(cli -L 32 -n 4)" = "$(cli -L 32 -n 4)" ]; then fail "two runs gave the same passwords"; else pass; fi

if [ "$(cli --version | tr -d '\r')" = "$(cli --version)" ] && cli --version | grep -q '^velmora-cli [0-9]'; then
    pass
else
    fail "--version: $(cli --version | od -c | head -2)"
fi

# Bad input: status 2, one message on standard error, nothing on standard output.
while IFS='|' read -r name arguments; do
    # shellcheck disable=SC2086
    cli $arguments >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || ! grep -q '^velmora-cli: ' "$work/err"; then
        fail "refusal '$name': status $status, stderr $(head -c 200 "$work/err")"
    else
        pass
    fi
done <<'TABLE'
length zero|-L 0
length too long|-L 1025
length not a number|-L ten
count zero|-n 0
unknown option|--bogus
stray argument|passwords
missing value|-L
TABLE

# -o FILE: the file holds exactly what standard output would, under any name, and a write that
# fails leaves the earlier file as it was and nothing beside it.
winpath() { echo "Z:${1//\//\\}"; }
check_file() { # name, file, expected count of 16-character lines
    local lines
    lines=$(LC_ALL=C grep -c -x '[[:graph:]]\{16\}' "$2" 2>/dev/null || true)
    if [ "$lines" = "$3" ] && [ "$(stat -c %s "$2")" -eq $(($3 * 17)) ]; then pass; else
        fail "-o, $1: $(ls -A "$(dirname "$2")")"
    fi
}
mkdir "$work/files" "$work/files/пароли"
for name in passwords.txt 'пароли/пароли ü.txt'; do
    cli -L 16 -n 7 -o "$(winpath "$work/files/$name")" 2>"$work/err" ||
        fail "-o '$name': status $?: $(cat "$work/err")"
    check_file "a new file named '$name'" "$work/files/$name" 7
done
cli -L 16 -n 3 -o "$(winpath "$work/files/passwords.txt")" 2>"$work/err" ||
    fail "-o over a file: status $?: $(cat "$work/err")"
check_file "a file replaced" "$work/files/passwords.txt" 3
printf 'earlier\n' >"$work/files/kept.txt"
chmod 444 "$work/files/kept.txt"
for target in kept.txt missing/passwords.txt; do
    cli -L 16 -n 3 -o "$(winpath "$work/files/$target")" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -eq 1 ] && grep -q '^velmora-cli: could not write to ' "$work/err" &&
        [ ! -s "$work/out" ] && [ "$(cat "$work/files/kept.txt")" = earlier ] &&
        [ "$(ls -A "$work/files" | LC_ALL=C sort | tr '\n' ' ')" = "kept.txt passwords.txt пароли " ]; then
        pass
    else
        fail "-o $target: status $status, $(head -c 200 "$work/err"), left $(ls -A "$work/files")"
    fi
done

# A full disk gives status 1 and a message.
cli -L 40 -n 100000 >/dev/full 2>"$work/err"
status=$?
if [ "$status" -eq 1 ] && grep -q 'velmora-cli: ' "$work/err"; then pass; else
    fail "full disk: status $status, stderr $(head -c 200 "$work/err")"
fi
# A reader that goes away ends it quietly, with the status a shell gives a filter killed by
# SIGPIPE.
cli -L 40 -n 5000000 2>"$work/err" | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
if [ "$status" -eq 141 ] && [ ! -s "$work/err" ]; then pass; else
    fail "closed pipe: status $status, stderr $(head -c 200 "$work/err")"
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
