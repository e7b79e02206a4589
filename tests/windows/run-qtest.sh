#!/usr/bin/env bash
# Runs a cross-built QtTest program under Wine and shows its log. Wine hands a Windows program
# no QT_* variables from the environment, so a widget test is given "-platform offscreen" on
# its command line; the log goes through a file because what the test prints through the C
# library's stdout does not reach a pipe under Wine.
# Usage: run-qtest.sh WINE-RUNNER TEST.exe [TEST ARGUMENTS...]
set -uo pipefail
runner=$1
program=$2
shift 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$runner" "$program" "$@" -o "Z:${log//\//\\},txt"
status=$?
tr -d '\r' <"$log"
exit "$status"
