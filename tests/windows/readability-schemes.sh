#!/usr/bin/env bash
# The window's captions read under the colours Windows gives a program: its light colours, dark
# mode, and the High Contrast Black and High Contrast White schemes. Each is written into the
# Wine prefix's registry where Windows keeps it, and tst_readability's system-colours case runs
# on Qt's real Windows platform in a virtual X server, then checks that Qt took those colours.
# Wine cannot switch high contrast itself on (it always reports it off); Qt then reads the same
# system colours as it does under high contrast, so the palette the window gets is the same.
# Windows draws controls under high contrast in the scheme's colours, not with the bitmaps of
# the usual visual style: Wine's own visual style is switched off for those two schemes, as
# Windows' classic high-contrast schemes do, or the style would draw light headers and fields
# under the scheme's white text. The prefix's own settings are put back afterwards, and at the
# start after a run that was killed.
# Usage: readability-schemes.sh WINE-RUNNER tst_readability.exe
set -euo pipefail
runner=$1
test_exe=$2
here=$(dirname "$0")
source "$here/../../scripts/xvfb.sh"
source "$here/../support/steps.sh"

prefix=$("$runner" --prefix)
saved=$prefix/velmora-settings-before-test
colours='HKCU\Control Panel\Colors'
themes='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
winpath() { echo "Z:${1//\//\\}"; }

restore() {
    [ -e "$saved/.complete" ] || { rm -rf "$saved"; return 0; }
    "$runner" reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1 || true
    "$runner" reg import "$(winpath "$saved/colours.reg")" >/dev/null 2>&1
    "$runner" reg import "$(winpath "$saved/themes.reg")" >/dev/null 2>&1
    "$runner" --wait
    rm -rf "$saved"
}

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    restore || echo "could not put the prefix's settings back from $saved" >&2
    rm -rf "$work"
}
trap cleanup EXIT

"$runner" --prepare
restore
mkdir "$saved"
"$runner" reg export "$colours" "$(winpath "$saved/colours.reg")" /y >/dev/null 2>&1
"$runner" reg export "$themes" "$(winpath "$saved/themes.reg")" /y >/dev/null 2>&1
"$runner" --wait
touch "$saved/.complete"

start_xvfb 1024x768x24 "$work/xvfb.log" || fail "Xvfb did not start"
pids+=("$XVFB_PID")

# NAME, then what Qt must report of the window's colours (a pattern), then registry values
# NAME=R G B.
scheme() {
    local name=$1 expected=$2 entry
    shift 2
    for entry in "$@"; do
        "$runner" reg add "$colours" /v "${entry%%=*}" /t REG_SZ /d "${entry#*=}" /f >/dev/null
    done
    "$runner" --wait
    echo "== $name"
    bash "$here/run-qtest.sh" "$runner" "$test_exe" -platform windows \
        everyTextReadsUnderTheSystemsColours >"$work/log" 2>&1 || {
        cat "$work/log"
        fail "$name: a caption is not readable"
    }
    grep -E 'lowest contrast|system colours' "$work/log" || true
    grep -qE "system colours: $expected" "$work/log" ||
        fail "$name: Qt did not report the scheme's colours ($expected)"
    "$runner" --wait
}

scheme "Wine's own colours" 'window #[0-9a-f]{6}, .*scheme not dark'

"$runner" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null
# The native style has no dark palette: Qt gives it the light system colours under dark mode.
scheme "dark mode" 'window #[0-9a-f]{6}, .*scheme dark$'
"$runner" reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null

"$runner" reg add "$themes" /v ThemeActive /t REG_SZ /d 0 /f >/dev/null
scheme "High Contrast Black" 'window #000000, text #ffffff' \
    'Window=0 0 0' 'WindowText=255 255 255' 'ButtonFace=0 0 0' 'ButtonText=255 255 255' \
    'ButtonHilight=255 255 255' 'ButtonLight=255 255 255' 'ButtonShadow=255 255 255' \
    'ButtonDkShadow=255 255 255' 'Hilight=26 235 255' 'HilightText=0 0 0' 'GrayText=63 242 63' \
    'HotTrackingColor=255 255 0' 'InfoWindow=0 0 0' 'InfoText=255 255 255' 'Menu=0 0 0' \
    'MenuBar=0 0 0' 'MenuText=255 255 255' 'MenuHilight=26 235 255' 'Scrollbar=0 0 0' \
    'AppWorkSpace=0 0 0' 'Background=0 0 0' 'WindowFrame=255 255 255'

scheme "High Contrast White" 'window #ffffff, text #000000' \
    'Window=255 255 255' 'WindowText=0 0 0' 'ButtonFace=255 255 255' 'ButtonText=0 0 0' \
    'ButtonHilight=0 0 0' 'ButtonLight=0 0 0' 'ButtonShadow=0 0 0' 'ButtonDkShadow=0 0 0' \
    'Hilight=55 0 110' 'HilightText=255 255 255' 'GrayText=96 0 0' 'HotTrackingColor=0 0 159' \
    'InfoWindow=255 255 255' 'InfoText=0 0 0' 'Menu=255 255 255' 'MenuBar=255 255 255' \
    'MenuText=0 0 0' 'MenuHilight=55 0 110' 'Scrollbar=255 255 255' 'AppWorkSpace=255 255 255' \
    'Background=255 255 255' 'WindowFrame=0 0 0'
echo "PASS: every caption reads under Wine's colours, dark mode and both high-contrast schemes"
