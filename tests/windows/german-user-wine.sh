#!/usr/bin/env bash
# The window under Wine for a user whose display language is German: Wine takes the user's
# language from LANG, Qt reads it from Windows (GetUserPreferredUILanguages), and the window
# must speak German with Qt's own catalogue built into the program.
# Usage: german-user-wine.sh WINE-RUNNER tst_languages.exe
set -euo pipefail
runner=$1
test_exe=$2
here=$(dirname "$0")
status=0
log=$(LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE= bash "$here/run-qtest.sh" "$runner" \
    "$test_exe" theUsersLanguageAtStart qtsOwnTextsAreTranslated:de -platform offscreen) ||
    status=$?
printf '%s\n' "$log"
[ "$status" -eq 0 ] || exit "$status"
grep -q "the window speaks de$" <<<"$log" ||
    { echo "FAIL: the window does not speak German for a German user" >&2; exit 1; }
