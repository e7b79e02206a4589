#!/usr/bin/env bash
# Fuzzes each target for SECONDS (default 60) under AddressSanitizer and UndefinedBehaviorSanitizer,
# starting from its corpus in the tree, as many at once as there are processors. BUILD-DIR is a
# Clang build with -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON (the `fuzz` preset makes one). New inputs
# go to BUILD-DIR/fuzz-corpus/TARGET, never into the tree; an input that crashes, leaks or runs
# out of time is kept in BUILD-DIR/fuzz-artifacts/ and fails the run.
#   run-fuzzers.sh BUILD-DIR [SECONDS [TARGET...]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(rules_parser rules_draw wordlist cli)
parallel=${VELMORA_FUZZ_JOBS:-$(nproc)}

fuzz() {
    local target=$1
    local log=$build/fuzz-logs/$target.log
    # Inputs are capped: the rules language and the command line need no more to reach every
    # branch, and a longer word list only repeats lines. One input may take -timeout seconds.
    local options=(-max_len=512)
    case $target in
    rules_*) options+=(-dict="$here/rules.dict") ;;
    wordlist) options=(-max_len=4096) ;;
    cli) options+=(-dict="$here/cli.dict") ;;
    esac
    set +e
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
        "$build/tests/fuzz/fuzz_$target" "${options[@]}" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$target-" \
        "$build/fuzz-corpus/$target" "$here/corpus/$target" >"$log" 2>&1
    echo $? >"$build/fuzz-logs/$target.status"
}

mkdir -p "$build/fuzz-artifacts" "$build/fuzz-logs"
for target in "${targets[@]}"; do mkdir -p "$build/fuzz-corpus/$target"; done
rm -f "$build"/fuzz-logs/*.status
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    fuzz "$target" &
done
wait
status=0
for target in "${targets[@]}"; do
    log=$build/fuzz-logs/$target.log
    if [ "$(cat "$build/fuzz-logs/$target.status" 2>/dev/null)" = 0 ]; then
        # libFuzzer's last status line: runs, edges covered (cov), features (ft), corpus size.
        echo "fuzz_$target: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
        grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz_$target: /"
    else
        status=1
        echo "FAILED: fuzz_$target (log: $log)" >&2
        tail -n 40 "$log" >&2
    fi
done
exit "$status"
