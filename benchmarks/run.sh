#!/usr/bin/env bash
# Measures velmora-cli and the window against their peers, side by side in one run, and prints
# the figures with their ratios. Needs hyperfine, /usr/bin/time (Debian package time), pwgen,
# apg, valgrind and xvfb-run:  apt-get install -y hyperfine time pwgen apg valgrind xvfb
#
# usage: benchmarks/run.sh [build-dir [section...]]   (default: build/bench, the bench preset;
#        sections: bulk limit one rules counting costly startup window icons, all by default)
# Environment: BULK_COUNT (2000000), PWGEN_COUNT (200000), APG_COUNT (2000), RUNS (5),
# ONE_RUNS (50: runs of each one-password command in each of eight rounds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
shift || true
sections=${*:-bulk limit one rules counting costly startup window icons}
want() { [[ " $sections " == *" $1 "* ]]; }
bulk=${BULK_COUNT:-2000000}
# pwgen makes about 15,000 passwords a second here; its rate is scaled, as apg's.
pwgen_count=${PWGEN_COUNT:-200000}
# apg makes about a thousand passwords a second here; a million would take a quarter of an
# hour, so it makes fewer and its rate is scaled.
apg_count=${APG_COUNT:-2000}
runs=${RUNS:-5}
one_runs=${ONE_RUNS:-50}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

tools="hyperfine /usr/bin/time"
if want bulk || want one; then tools+=" pwgen apg"; fi
if want one || want startup; then tools+=" valgrind"; fi
if want icons; then tools+=" xvfb-run"; fi
for tool in $tools; do
    command -v "$tool" >/dev/null || {
        echo "run.sh: $tool is missing; apt-get install -y hyperfine time pwgen apg valgrind xvfb" >&2
        exit 1
    }
done

cmake -S "$root" --preset bench -B "$build" >/dev/null
targets=velmora-cli
if want startup || want window || want icons; then targets=benchmarks; fi
cmake --build "$build" --target "$targets" >/dev/null
cli=$build/src/cli/velmora-cli
bench=$build/benchmarks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# mean seconds of the command at row $2 (1-based) of a hyperfine CSV export
mean() { awk -F, -v row="$2" 'NR == row + 1 { print $2 }' "$1"; }
# user + system seconds, likewise
cpu() { awk -F, -v row="$2" 'NR == row + 1 { print $5 + $6 }' "$1"; }
# median seconds, likewise
median() { awk -F, -v row="$2" 'NR == row + 1 { print $4 }' "$1"; }
# instructions that valgrind counts for one run of a command (its own start included)
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/Collected/ { print $NF }'
}

if want bulk; then
echo "== Bulk: 40-character passwords from all 94 printable characters, to /dev/null"
# The pipeline needs a shell, so both run through one (hyperfine subtracts its start-up).
pipeline="tr -dc '[:graph:]' < /dev/urandom | fold -w 40 | head -n $bulk"
hyperfine --warmup 1 --runs "$runs" --export-csv "$work/fast.csv" \
    "$cli -L 40 -n $bulk" "$pipeline"
hyperfine -N --runs 2 --export-csv "$work/slow.csv" \
    "pwgen -s -y 40 $pwgen_count" "apg -a 1 -M SNCL -m 40 -x 40 -n $apg_count"
awk -v cli="$(mean "$work/fast.csv" 1)" -v tr="$(mean "$work/fast.csv" 2)" \
    -v pwgen="$(mean "$work/slow.csv" 1)" -v apg="$(mean "$work/slow.csv" 2)" \
    -v n="$bulk" -v np="$pwgen_count" -v na="$apg_count" 'BEGIN {
    rc = n / cli; rt = n / tr; rp = np / pwgen; ra = na / apg
    printf "%-34s %14s\n", "passwords per second", ""
    printf "  %-32s %14.0f\n", "velmora-cli", rc
    printf "  %-32s %14.0f\n", "tr -dc | fold | head", rt
    printf "  %-32s %14.0f\n", "pwgen -s -y", rp
    printf "  %-32s %14.0f   (from %d passwords)\n", "apg -a 1 -M SNCL", ra, na
    printf "velmora-cli / tr pipeline: %.1fx (goal >= 4x)\n", rc / rt
    printf "velmora-cli / pwgen:       %.0fx (goal >= 25x)\n", rc / rp
    printf "velmora-cli / apg:         %.0fx\n", rc / ra
}'

fi

if want limit; then
echo
echo "== Bulk against its limit: the operating system's random bytes, 16 fresh ones per password"
# Every password's key takes 16 bytes of the operating system's random source, so however fast
# the rest, velmora-cli cannot make more passwords a second than the system gives bytes / 16.
# dd reads as many bytes as the passwords take, in the same run, the two taking turns.
blocks=$(((bulk * 16 + 65535) / 65536))
hyperfine -N --warmup 1 --runs "$runs" --export-csv "$work/limit.csv" \
    "$cli -L 40 -n $bulk" "dd if=/dev/urandom of=/dev/null bs=64k count=$blocks status=none"
awk -v cli="$(mean "$work/limit.csv" 1)" -v os="$(mean "$work/limit.csv" 2)" \
    -v clicpu="$(cpu "$work/limit.csv" 1)" -v oscpu="$(cpu "$work/limit.csv" 2)" \
    -v n="$bulk" -v bytes="$((blocks * 65536))" 'BEGIN {
    printf "  %-40s %14s %14s\n", "", "wall time", "CPU time"
    printf "  %-40s %14.0f %14.0f\n", "OS random bytes (dd bs=64k), MB/s", bytes / os / 1e6, bytes / oscpu / 1e6
    printf "  %-40s %14.0f %14.0f\n", "limit: passwords a second at 16 bytes", bytes / os / 16, bytes / oscpu / 16
    printf "  %-40s %14.0f %14.0f\n", "velmora-cli -L 40, passwords a second", n / cli, n / clicpu
    printf "velmora-cli / limit: %.2fx wall, %.2fx CPU (goal >= 0.5x)\n", (n / cli) / (bytes / os / 16), (n / clicpu) / (bytes / oscpu / 16)
}'
fi

if want one; then
echo
echo "== One password: instructions (valgrind's callgrind, the same on a busy machine), two runs each"
v1=$(instructions "$cli" -L 20 -n 1) v2=$(instructions "$cli" -L 20 -n 1)
p1=$(instructions pwgen -s -y 20 1) p2=$(instructions pwgen -s -y 20 1)
awk -v v1="$v1" -v v2="$v2" -v p1="$p1" -v p2="$p2" 'BEGIN {
    printf "velmora-cli -L 20 -n 1: %d / %d; pwgen -s -y 20 1: %d / %d: %.2fx (goal <= 0.6x)\n", v1, v2, p1, p2, (v1 + v2) / (p1 + p2)
}'

echo
echo "== One password, as a script calling once per account"
# hyperfine times all the runs of one command, then all of the other's; on a shared machine the
# load moves in between, so eight rounds take turns at going first, and the ratio is over all.
one=("$cli -L 20 -n 1" "pwgen -s -y 20 1")
for round in 1 2 3 4 5 6 7 8; do
    if ((round % 2)); then order=("${one[0]}" "${one[1]}"); else order=("${one[1]}" "${one[0]}"); fi
    hyperfine -N --warmup 10 --runs "$one_runs" --style none --export-csv "$work/one$round.csv" \
        "${order[@]}" >/dev/null
done
awk -F, 'FNR > 1 {
    who = ($1 ~ /^pwgen/) ? "pwgen" : "velmora"
    sum[who] += $2; med[who] += $4; n[who]++
} END {
    printf "velmora-cli %.2f ms, pwgen %.2f ms (%d rounds of '"$one_runs"' runs): %.2fx (goal <= 1.0x)\n", sum["velmora"] / n["velmora"] * 1000, sum["pwgen"] / n["pwgen"] * 1000, n["velmora"], sum["velmora"] / sum["pwgen"]
    printf "the same from the medians of the rounds: %.2fx\n", med["velmora"] / med["pwgen"]
}' "$work"/one[1-8].csv

fi

if want rules; then
echo
echo "== Under rules: one of each set (--each) beside the plain path, 20 characters, to /dev/null"
hyperfine -N --warmup 1 --runs "$runs" --export-csv "$work/rules.csv" \
    "$cli -L 20 -n $bulk" "$cli --each -L 20 -n $bulk"
# On a machine shared with other work the wall time also counts the waits for a core; the
# processor time (user and system) is each program's own.
awk -v plain="$(mean "$work/rules.csv" 1)" -v each="$(mean "$work/rules.csv" 2)" \
    -v plaincpu="$(cpu "$work/rules.csv" 1)" -v eachcpu="$(cpu "$work/rules.csv" 2)" -v n="$bulk" 'BEGIN {
    printf "  %-26s %12s %12s   passwords per second (goal >= 2000000)\n", "", "wall time", "CPU time"
    printf "  %-26s %12.0f %12.0f\n", "velmora-cli -L 20", n / plain, n / plaincpu
    printf "  %-26s %12.0f %12.0f\n", "velmora-cli --each -L 20", n / each, n / eachcpu
    printf "--each / plain: %.2fx wall, %.2fx CPU (goal >= 0.9x)\n", plain / each, plaincpu / eachcpu
}'
fi

if want counting; then
echo
echo "== Counting: the exact count (--strength) and one password, time and peak memory"
echo "   (goal: any policy up to 1024 characters without a repeat limit in <= 0.5 s, <= 100 MB)"
policies=(
    "-L 100 --min-lower 10 --min-upper 10 --min-digits 10 --min-symbols 10"
    "-L 1024 --min-lower 5 --min-upper 5 --min-digits 5 --min-symbols 5"
    "-L 1024 --min-lower 50 --min-upper 50 --min-digits 50 --min-symbols 50"
    "-L 1024 --min-lower 100 --min-upper 100 --min-digits 100 --min-symbols 100"
    "-L 1024 --min-digits 300"
    "-L 1024 --min-lower 250 --min-upper 250 --min-digits 250 --min-symbols 250"
)
for policy in "${policies[@]}"; do
    # shellcheck disable=SC2086 # the policy is a list of options
    hyperfine -N --warmup 1 --runs 3 --style none --export-csv "$work/count.csv" \
        "$cli $policy --strength -n 1" >/dev/null 2>&1
    best=
    for _ in 1 2 3; do
        # shellcheck disable=SC2086
        kib=$(/usr/bin/time -f %M "$cli" $policy --strength -n 1 2>&1 >/dev/null | tail -n 1)
        [[ -z $best || $kib -lt $best ]] && best=$kib
    done
    awk -v t="$(mean "$work/count.csv" 1)" -v c="$(cpu "$work/count.csv" 1)" -v m="$best" \
        -v p="$policy" 'BEGIN { printf "  %-74s %7.3f s wall %7.3f s CPU %7.1f MB\n", p, t, c, m / 1024 }'
done
fi

if want costly; then
echo
echo "== Costly rules: the count (--strength) and one password, processor time and peak memory"
echo "   (goal: any rules text up to 4 KB, at any length, in <= 2 s and <= 256 MB)"
# The rules texts that once took seconds and hundreds of megabytes, or were refused after the
# strength line; tests/tst_policy.cpp checks their counts.
windows='' letters20='' letters9='' pairs16=''
base='abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!"#$%&'"'"'()*+,./:;<=>?@^'
letters=abcdefghijklmnopqrstuvwxyz
for i in $(seq 0 19); do
    windows+="${windows:+; }required: [${base:$((2 * i)):46}]"
    letters20+="${letters20:+; }required: [${letters:$i:1}]"
    ((i < 9)) && letters9+="${letters9:+; }required: [${letters:$i:1}]"
    ((i < 16)) && pairs16+="${pairs16:+; }required: [${letters:$i:2}]"
done
# And the largest cluster of overlapping classes accepted (kMostClusterWork in
# src/policy/Requirements.cpp).
pairs24=''
for i in $(seq 0 23); do pairs24+="${pairs24:+; }required: [${letters:$i:2}]"; done
costly_names=(
    "20 overlapping classes of 46 (1,198 bytes), length 20"
    "20 one-letter classes, length 20"
    "four classes, max-consecutive 15, -L 1024"
    "--max-repeat 1000 -L 1024"
    "16 overlapping pairs, ascii-printable, -L 20"
    "nine one-letter classes, max-consecutive 19, -L 20"
    "24 overlapping pairs, ascii-printable, -L 20"
)
costly_args=(
    "$windows" "$letters20"
    "required: upper; required: lower; required: digit; required: special; max-consecutive: 15"
    "" "$pairs16; allowed: ascii-printable" "$letters9; max-consecutive: 19"
    "$pairs24; allowed: ascii-printable"
)
costly_lengths=(20 20 1024 1024 20 20 20)
for i in "${!costly_names[@]}"; do
    args=(-L "${costly_lengths[$i]}")
    if [[ -n ${costly_args[$i]} ]]; then args+=(--rules "${costly_args[$i]}"); else args+=(--max-repeat 1000); fi
    best='' cpu=''
    for _ in 1 2 3; do
        read -r kib seconds < <(/usr/bin/time -f "%M %U %S" "$cli" "${args[@]}" --strength -n 1 \
            2>&1 >/dev/null | tail -n 1 | awk '{ print $1, $2 + $3 }')
        [[ -z $best || $kib -lt $best ]] && best=$kib
        cpu=$(awk -v a="${cpu:-9}" -v b="$seconds" 'BEGIN { print (b < a) ? b : a }')
    done
    printf "  %-56s %7.2f s CPU %7.1f MB\n" "${costly_names[$i]}" "$cpu" "$(awk -v m="$best" 'BEGIN { print m / 1024 }')"
done
fi

if want startup; then
echo
echo "== Start-up: the window shown, against a bare Qt Widgets window with the same widgets"
hyperfine -N --warmup 3 --runs $((runs * 4)) --export-csv "$work/startup.csv" \
    "$bench/startup_velmora" "$bench/startup_minimal"
# peak resident memory in KiB, the smallest of five runs
peak() {
    local best=
    for _ in 1 2 3 4 5; do
        kib=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
        [[ -z $best || $kib -lt $best ]] && best=$kib
    done
    echo "$best"
}
awk -v tv="$(mean "$work/startup.csv" 1)" -v tm="$(mean "$work/startup.csv" 2)" \
    -v mv="$(peak "$bench/startup_velmora")" -v mm="$(peak "$bench/startup_minimal")" \
    -v gv="$(peak "$bench/startup_velmora" --generate)" -v gm="$(peak "$bench/startup_minimal" --generate)" 'BEGIN {
    printf "time:                    velmora %.1f ms, bare %.1f ms: %.2fx\n", tv * 1000, tm * 1000, tv / tm
    printf "memory after start:      velmora %d KiB, bare %d KiB: %.2fx\n", mv, mm, mv / mm
    printf "after 50 x 40 passwords: velmora %d KiB, bare %d KiB: %.2fx\n", gv, gm, gv / gm
}'
awk -v iv="$(instructions "$bench/startup_velmora")" -v im="$(instructions "$bench/startup_minimal")" \
    'BEGIN { printf "instructions:            velmora %.1f million, bare %.1f million: %.3fx (goal <= 1.05x)\n", iv / 1e6, im / 1e6, iv / im }'

fi

if want window; then
echo
echo "== One Generate of 50 x 40 in the window, and its parts"
"$bench/bench_generate" 2>/dev/null | grep -A1 '^RESULT'
fi

if want icons; then
echo
echo "== The save dialog's icons for a listing of /usr/bin, on X11 (xvfb-run) for its icon theme"
xvfb-run -a env QT_QPA_PLATFORM=xcb "$bench/bench_dialog_icons" /usr/bin 2>/dev/null
fi
