#!/usr/bin/env bash
# The Windows Installer package under Wine, silently, as an administrator or a deployment tool
# runs it: for one user, then for the machine. Each time both programs, the licence, the
# notices and a Start-menu entry are installed, one entry is listed among installed programs,
# a package of a higher version replaces it in place, and removal leaves nothing behind. For
# the user's install, velmora.exe is started from its Start-menu entry's target, generates
# fifty passwords and saves them; its first save opens in its folder, which is the user's own.
#
# Wine's installer always installs a package that says ALLUSERS=2 for the machine: it takes
# every user for an administrator and knows no MSIINSTALLPERUSER, nor the per-user Program Files
# Windows gives such an install. So the user's install is asked for with ALLUSERS empty, on
# installing and on removing (Wine does not remember how a package was installed), and it
# lands where Windows puts it with the package's own properties; check-msi-tables.sh checks
# those.
# Usage: check-msi.sh WINE-RUNNER PACKAGE.msi BUILD-DIR
set -euo pipefail
runner=$1
package=$(realpath -e "$2")
build=$3
source=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$("$runner" --prefix)
drive=$prefix/drive_c
user_folder=$drive/users/$(id -un)/AppData/Local/Programs/Velmora
machine_folder="$drive/Program Files/Velmora"
work=$(mktemp -d)
pids=()
name=velmora-msi-save-$$.txt

# Z: is the root of this machine in Wine.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
msiexec() { "$runner" msiexec "$@" /qn; }
shortcuts() { find "$drive" -iname 'Velmora.lnk' 2>/dev/null; }
# What Settings > Apps lists (Wine keeps a user's installs with the machine's).
uninstall_keys() {
    local root
    for root in HKLM HKCU; do
        "$runner" reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s \
            2>/dev/null || true
    done | tr -d '\r'
}
entries() { uninstall_keys | grep -cE '^ +DisplayName +REG_SZ +Velmora$' || true; }
# Both versions removed from both places, as a run stopped half-way may have left them: by
# product code, whichever build of a version it was, and in the place where its files are, as
# Wine's installer finds them only there. Files it could not place are removed by hand.
remove_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    local msi code
    for msi in "$package" "$work/upgrade.msi"; do
        [ -e "$msi" ] || continue
        code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
        if [ -e "$user_folder/velmora.exe" ]; then msiexec /x "$code" ALLUSERS= || true; fi
        if [ -e "$machine_folder/velmora.exe" ]; then msiexec /x "$code" || true; fi
    done
    "$runner" --wait || true
    rm -rf "$user_folder" "$machine_folder"
}
cleanup() {
    remove_all
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/wine-window.sh"

# The same files at the next version, with a line added to the read-me, to tell them apart.
version=$(msiinfo export "$package" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
next_version=${version%.*}.$((${version##*.} + 1))
mkdir "$work/files"
msiextract -C "$work/extracted" "$package" >/dev/null
cp "$(find "$work/extracted" -name velmora.exe -printf '%h')"/* "$work/files/"
printf '\nVelmora %s\n' "$next_version" >>"$work/files/README.txt"
"$source/scripts/windows/build-msi.sh" "$build" --files "$work/files" --version "$next_version" \
    --output "$work/upgrade.msi" >/dev/null
remove_all

check_installed() { # folder, what
    local file
    for file in velmora.exe velmora-cli.exe LICENSE.txt THIRD-PARTY-NOTICES.txt README.txt; do
        [ -s "$1/$file" ] || fail "$2: $file is not in $1"
    done
    [ "$(shortcuts | wc -l)" -eq 1 ] || fail "$2: Start-menu entries: $(shortcuts)"
    [ "$(entries)" -eq 1 ] || fail "$2: $(entries) entries among installed programs, not one"
}

upgrade_and_remove() { # folder, what, properties...
    local folder=$1 what=$2
    shift 2
    msiexec /i "$(windows_path "$work/upgrade.msi")" "$@" ||
        fail "$what: the package of version $next_version failed to install over $version"
    "$runner" --wait
    check_installed "$folder" "$what, upgraded"
    grep -q "^Velmora $next_version" "$folder/README.txt" ||
        fail "$what: the upgrade left the files of $version"
    uninstall_keys | grep -qE "^ +DisplayVersion +REG_SZ +$next_version\$" ||
        fail "$what: the entry among installed programs does not say $next_version"

    msiexec /x "$(windows_path "$work/upgrade.msi")" "$@" || fail "$what: removal failed"
    "$runner" --wait
    [ ! -e "$folder" ] || fail "$what: removal left $(ls -A "$folder" | paste -sd' ') in $folder"
    [ -z "$(shortcuts)" ] || fail "$what: removal left the Start-menu entry $(shortcuts)"
    [ "$(entries)" -eq 0 ] || fail "$what: removal left the entry among installed programs"
}

# For one user.
msiexec /i "$(windows_path "$package")" ALLUSERS= || fail "the user's install failed"
"$runner" --wait
check_installed "$user_folder" "for one user"
[ ! -e "$machine_folder" ] || fail "the user's install wrote to Program Files"
# The shortcut's target, as the link's local path names it.
target=$(tr -c '[:print:]' '\n' <"$(shortcuts)" | grep -m1 -xE '[A-Z]:\\.*\.exe' || true)
[ "$target" = "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Velmora\\velmora.exe" ] ||
    fail "the Start-menu entry leads to '$target'"
start_window "$target"
generate_fifty
save_all_as "$name"
saved() { [ -s "$user_folder/$name" ]; }
wait_for "the saved file in the program's folder" 30 saved
[ "$(grep -c $'^[[:graph:]]\\{40\\}\r$' "$user_folder/$name")" -eq 50 ] ||
    fail "the saved file does not hold the fifty passwords"
exit_program
rm "$user_folder/$name"
upgrade_and_remove "$user_folder" "for one user" ALLUSERS=

# For the machine, as deployment does it, and removed with no properties, as an administrator
# would.
msiexec /i "$(windows_path "$package")" ALLUSERS=1 || fail "the machine-wide install failed"
"$runner" --wait
check_installed "$machine_folder" "for the machine"
[ ! -e "$user_folder" ] || fail "the machine-wide install wrote to the user's folder"
"$runner" "C:\\Program Files\\Velmora\\velmora-cli.exe" --version | grep -q '^velmora-cli ' ||
    fail "the installed velmora-cli.exe does not run"
upgrade_and_remove "$machine_folder" "for the machine"

trap - EXIT
cleanup
echo "the package installs for one user and for the machine, upgrades in place and leaves" \
    "nothing behind"
