#!/usr/bin/env bash
# A user saves passwords, with velmora-cli -o and with the window's save (save_probe), while
# another user of the same machine attacks the save:
#   race       the attacker puts a 0666 file of their own at the name after the save's first
#              look and takes it away before the file is named, with strace's delays making the
#              timing certain; the save must never hand them a file they can read;
#   hard link  with fs.protected_hardlinks=0, the name in a shared folder is the attacker's hard
#              link to the user's own 0644 file: the save must not make a file they can read,
#              nor touch the user's file;
#   parent     the folder in the path is the attacker's link, planted in a shared sticky folder,
#              to a folder of theirs with a link to the user's file: refused, with
#              fs.protected_symlinks at 0 and at 1;
#   killed     the run is killed while its bytes are written, or while it replaces the file: no
#              file holding them is left that anyone else may read, and the next save removes
#              what a killed run left, on a file system without unnamed files (FUSE) too;
#   links      the name is the attacker's link to the user's 0644 file, in folders they may
#              write that are not sticky shared ones: root's 0777 folder, the user's own folder
#              that a group of the attacker's may write, a 1777 folder the attacker owns;
#   group      a folder with the set-group-ID bit that gives the attacker's group to new files:
#              a replaced 0640 file must not become theirs to read;
#   name       the window's save into a folder whose name is not UTF-8, beside the attacker's
#              folder spelt with U+FFFD in its place: refused, never saved into theirs.
# Usage: attacks.sh VELMORA_CLI SAVE_PROBE [RUNS]   (RUNS races per program, 3 by default;
# VELMORA_RACE_DELAY_US, the delay strace puts before each call, 1000000 by default: the
# attacker must act within it, on a loaded machine too)
# Needs root (two users are added and the sysctls turned, all put back at the end) and strace.
set -uo pipefail

cli=$(realpath "$1")
probe=$(realpath "$2")
runs=${3:-3}
delay=${VELMORA_RACE_DELAY_US:-1000000}

skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "only root can add the second user and change the sysctls"
command -v strace >/dev/null || skip "strace is not installed (scripts/setup-debian.sh test)"
command -v setpriv >/dev/null || skip "setpriv is not installed"

victim=velmora-victim
attacker=velmora-attacker
added=()
work=$(mktemp -d)
saved_hardlinks=$(cat /proc/sys/fs/protected_hardlinks)
saved_symlinks=$(cat /proc/sys/fs/protected_symlinks)
attacker_shell=
cleanup() {
    [ -z "$attacker_shell" ] || kill "$attacker_shell" 2>/dev/null
    echo "$saved_hardlinks" >/proc/sys/fs/protected_hardlinks
    echo "$saved_symlinks" >/proc/sys/fs/protected_symlinks
    ! mountpoint -q "$work/fuse" || umount "$work/fuse"
    rm -rf "$work"
    for user in "${added[@]}"; do userdel "$user" 2>/dev/null; done
}
trap cleanup EXIT
for user in "$victim" "$attacker"; do
    if ! id "$user" >/dev/null 2>&1; then
        useradd --system --no-create-home --shell /usr/sbin/nologin "$user" ||
            skip "cannot add the user $user"
        added+=("$user")
    fi
done
for setting in protected_hardlinks protected_symlinks; do
    current=$(cat /proc/sys/fs/$setting)
    { echo "$current" >/proc/sys/fs/$setting; } 2>/dev/null || skip "fs.$setting cannot be set here"
done
# Both programs must be reachable by the two users.
for program in "$cli" "$probe"; do
    setpriv --reuid="$victim" --regid="$victim" --clear-groups test -x "$program" ||
        skip "$program cannot be run by another user (its folders are closed to them)"
done

as() { # user, command...
    local user=$1
    shift
    setpriv --reuid="$user" --regid="$user" --clear-groups -- "$@"
}
chmod 755 "$work"
home=$work/home     # the user's own folder, with a file of theirs that others may read
shared=$work/shared # a folder everyone may write to, sticky, as /tmp is
theirs=$work/theirs # the attacker's own folder
mkdir -m 755 "$home" "$theirs"
mkdir -m 1777 "$shared"
printf '# settings\n' >"$home/settings"
chmod 644 "$home/settings"
chown -R "$victim:" "$home"
chown "$attacker:" "$theirs"
secret="S3cret-$RANDOM$RANDOM"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

save() { # program (cli or window), file; run as the user
    if [ "$1" = cli ]; then
        "$cli" -L 24 -n 3 -o "$2"
    else
        "$probe" "$2" "$secret"
    fi
}
export -f save
export cli probe secret

# What the attacker can read of the file, if anything.
stolen() {
    as "$attacker" cat "$1" 2>/dev/null
}

# Waits until line `count` of the trace matches the pattern, counting matching lines only.
wait_for() { # log, pattern, count
    local _
    for _ in $(seq 600); do
        [ "$(grep -c -- "$2" "$1")" -ge "$3" ] && return 0
        sleep 0.02
    done
    return 1
}

# The race, made certain by strace holding back each call of the save that could matter by
# $delay before it runs; the trace shows when a call has run. The attacker, a shell of theirs
# that waits for orders, puts a 0666 file of their own at the name as soon as the save has looked
# at it, and takes it away at their best moment: velmora-cli's old save looked twice and then
# synced its temporary file, the window's old save looked for a file whose permissions to keep
# once more after opening its temporary file, and once more after that for a planted link. The new save looks once, so no moment is better.
mkfifo "$work/orders"
as "$attacker" bash -c 'umask 0
    while read -r order path; do
        if [ "$order" = put ]; then printf "theirs\n" >"$path"; else rm -f "$path"; fi
    done' <"$work/orders" &
attacker_shell=$!
exec {orders}>"$work/orders"
race() { # program, pattern of the call after which the file is taken away, its count, calls more
    local program=$1 target=$shared/passwords.txt log=$work/trace won=0 refused=0 run trace
    if [ "$program" = cli ]; then
        # velmora-cli links nothing at start: its own calls are the only ones of these.
        trace=(-e trace=newfstatat,openat,fsync,linkat,rename,renameat,renameat2
            -e inject=newfstatat,openat,fsync,linkat,rename,renameat,renameat2:delay_enter="$delay"
            -- "$cli" -L 24 -n 3 -o "$target")
    else
        # Only the calls that name the file or its folder, not the loading of Qt.
        trace=(-P "$target" -P "$shared" -e inject=all:delay_enter="$delay"
            -- "$probe" "$target" "$secret")
    fi
    for run in $(seq "$runs"); do
        rm -f "$target"
        : >"$log"
        strace -f -qq -o "$log" -u "$victim" "${trace[@]}" >/dev/null 2>"$work/err" &
        local pid=$!
        if wait_for "$log" 'passwords\.txt.*) *= ' 1; then
            echo "put $target" >&"$orders"
            # The call that matches, then as many calls more as asked.
            wait_for "$log" "$2" "$3" &&
                wait_for "$log" ') *= ' $(($(grep -c ') *= ' "$log") + ${4:-0})) &&
                echo "take $target" >&"$orders"
        fi
        wait "$pid" || refused=$((refused + 1))
        sleep 0.1 # the attacker's last order
        if [ -f "$target" ] && [ "$(stat -c %U "$target" 2>/dev/null)" = "$victim" ] &&
            [ -n "$(stolen "$target")" ]; then
            won=$((won + 1))
        fi
        # Nothing but the one file may be left.
        if [ -n "$(find "$shared" -mindepth 1 ! -name passwords.txt)" ]; then
            fail "race, $program: left $(ls -A "$shared")"
        fi
    done
    echo "race, $program: $runs runs, the attacker read the passwords in $won," \
        "$refused saves refused ($(tail -n 1 "$work/err"))"
    [ "$won" -eq 0 ] || fail "race, $program: the attacker won $won of $runs runs"
}
race cli 'fsync(.*) *= ' 1
race window 'O_TMPFILE.*) *= ' 1 1
exec {orders}>&-
wait "$attacker_shell"

# The hard link: the name in the shared folder is a second name of the user's own 0644 file.
echo 0 >/proc/sys/fs/protected_hardlinks
for program in cli window; do
    rm -f "$shared/passwords.txt"
    as "$attacker" ln "$home/settings" "$shared/passwords.txt" || fail "hard link: not made"
    as "$victim" bash -c 'save "$@"' - "$program" "$shared/passwords.txt" 2>"$work/err"
    status=$?
    if [ -n "$(stolen "$shared/passwords.txt")" ] &&
        [ "$(stolen "$shared/passwords.txt")" != '# settings' ]; then
        fail "hard link, $program: the attacker read the passwords ($(stat -c %a "$shared/passwords.txt"))"
    elif [ "$(cat "$home/settings")" != '# settings' ]; then
        fail "hard link, $program: the user's own file was written"
    else
        echo "hard link, $program: status $status, $(stat -c '%a %U' "$shared/passwords.txt"), the user's file kept"
    fi
done
echo "$saved_hardlinks" >/proc/sys/fs/protected_hardlinks

# The planted parent folder: shared/evil is the attacker's link to their folder, where
# passwords.txt is a link to the user's file.
as "$attacker" ln -s "$theirs" "$shared/evil"
as "$attacker" ln -s "$home/settings" "$theirs/passwords.txt"
for setting in 0 1; do
    echo "$setting" >/proc/sys/fs/protected_symlinks
    for program in cli window; do
        as "$victim" bash -c 'save "$@"' - "$program" "$shared/evil/passwords.txt" 2>"$work/err"
        status=$?
        if [ "$(cat "$home/settings")" != '# settings' ] || [ "$status" -eq 0 ]; then
            fail "parent link, fs.protected_symlinks=$setting, $program: followed (status $status)"
            printf '# settings\n' >"$home/settings"
        elif ! grep -q 'It is a link that another user put in a shared folder' "$work/err"; then
            fail "parent link, fs.protected_symlinks=$setting, $program: $(cat "$work/err")"
        else
            echo "parent link, fs.protected_symlinks=$setting, $program: refused"
        fi
        if [ -n "$(find "$theirs" "$home" -mindepth 1 ! -name settings ! -name passwords.txt)" ]; then
            fail "parent link, $program: left $(ls -A "$theirs" "$home")"
        fi
    done
done
echo "$saved_symlinks" >/proc/sys/fs/protected_symlinks
rm -f "$shared/evil" "$theirs/passwords.txt"

# Links the attacker put in folders they may write that are not sticky shared ones, each to the
# user's own file that others may read: followed, the save would keep that mode.
open_folder=$work/open   # root's, open to all, not sticky
team=$work/team          # the user's own, with a group of the attacker's that may write
attackers=$work/attackers # the attacker's own, sticky and open to all
mkdir -m 777 "$open_folder"
mkdir "$team" && chown "$victim:$attacker" "$team" && chmod 2775 "$team"
mkdir "$attackers" && chown "$attacker:" "$attackers" && chmod 1777 "$attackers"
for folder in "$open_folder" "$team" "$attackers"; do
    as "$attacker" ln -s "$home/settings" "$folder/passwords.txt"
    for program in cli window; do
        as "$victim" bash -c 'save "$@"' - "$program" "$folder/passwords.txt" 2>"$work/err"
        status=$?
        if [ "$(cat "$home/settings")" != '# settings' ] || [ "$status" -eq 0 ]; then
            fail "link in $(basename "$folder"), $program: followed (status $status," \
                "$(stat -c %a "$home/settings"))"
            printf '# settings\n' >"$home/settings"
            chmod 644 "$home/settings"
        elif ! grep -q 'It is a link that another user put in a shared folder' "$work/err"; then
            fail "link in $(basename "$folder"), $program: $(cat "$work/err")"
        else
            echo "link in $(basename "$folder"), $program: refused"
        fi
    done
done

# A folder of the user's whose set-group-ID bit gives new files the attacker's group, with the
# user's 0640 file of their own group in it.
setgid=$work/setgid
mkdir "$setgid" && chown "$victim:$attacker" "$setgid" && chmod 2750 "$setgid"
for program in cli window; do
    rm -f "$setgid/passwords.txt"
    as "$victim" bash -c 'printf "earlier\n" >"$1" && chmod 640 "$1" && chgrp "$2" "$1"' - \
        "$setgid/passwords.txt" "$victim"
    as "$victim" bash -c 'save "$@"' - "$program" "$setgid/passwords.txt" 2>"$work/err" ||
        fail "set-group-ID folder, $program: not saved ($(cat "$work/err"))"
    if [ -n "$(stolen "$setgid/passwords.txt")" ]; then
        fail "set-group-ID folder, $program: the attacker read the passwords" \
            "($(stat -c '%a %G' "$setgid/passwords.txt"))"
    else
        echo "set-group-ID folder, $program: $(stat -c '%a %G' "$setgid/passwords.txt")," \
            "not the attacker's to read"
    fi
done

# The window's save into a folder whose name is not UTF-8 (f and the byte 0xff), beside the
# attacker's folder spelt with U+FFFD in its place, where a link of theirs leads to the user's
# file that others may read.
mkdir "$shared/f"$'\xff' && chown "$victim:" "$shared/f"$'\xff'
as "$attacker" mkdir "$shared/f"$'\xef\xbf\xbd'
as "$attacker" ln -s "$home/settings" "$shared/f"$'\xef\xbf\xbd'"/passwords.txt"
as "$victim" "$probe" "$shared/f"$'\xff'"/passwords.txt" "$secret" 2>"$work/err"
status=$?
if [ "$(cat "$home/settings")" != '# settings' ] || [ "$status" -eq 0 ]; then
    fail "name not UTF-8, window: saved (status $status, $(ls -A "$shared/f"$'\xff'))"
    printf '# settings\n' >"$home/settings"
    chmod 644 "$home/settings"
elif ! grep -q 'cannot take as they are shown' "$work/err"; then
    fail "name not UTF-8, window: $(cat "$work/err")"
else
    echo "name not UTF-8, window: refused"
fi
rm -rf "$shared/f"$'\xff' "$shared/f"$'\xef\xbf\xbd'

# The killed run: held at its sync to disk, every byte written, then killed there.
for program in cli window; do
    for existing in new replaced; do
        rm -rf "${home:?}/out" && mkdir -m 700 "$home/out" && chown "$victim:" "$home/out"
        [ "$existing" = new ] || as "$victim" bash -c 'printf "earlier\n" >"$1"' - "$home/out/passwords.txt"
        log=$work/trace
        : >"$log"
        strace -f -qq -o "$log" -u "$victim" -e trace=fsync,fdatasync \
            -e inject=fsync,fdatasync:delay_enter=3000000 \
            bash -c 'save "$@"' - "$program" "$home/out/passwords.txt" >/dev/null 2>&1 &
        tracer=$!
        if wait_for "$log" 'sync(' 1; then
            kill -KILL "$(awk '/sync\(/ { print $1; exit }' "$log")"
        else
            fail "killed run, $program: never reached its sync"
        fi
        wait "$tracer" 2>/dev/null
        left=$(find "$home/out" -type f ! -empty -exec grep -L '^earlier$' {} +)
        if [ -n "$left" ]; then
            fail "killed run, $existing file, $program: left $(ls -lA "$home/out")"
        else
            echo "killed run, $existing file, $program: nothing left but $(ls -A "$home/out" | tr '\n' ' ')"
        fi
    done
done

# Killed while replacing a 0644 file, between naming the new file and renaming it over the old:
# the old file stays as it was, anything left is the user's alone, and the next save removes it.
# Then the same on a FUSE file system (bindfs), where no file can be made without a name, killed
# while writing.
killed_at() { # program, folder, calls to hold (strace -e), pattern in the trace
    local log=$work/trace
    : >"$log"
    strace -f -qq -o "$log" -u "$victim" -e trace="$3" -e inject="$3":delay_enter=3000000 \
        bash -c 'save "$@"' - "$1" "$2/passwords.txt" >/dev/null 2>&1 &
    local tracer=$!
    if wait_for "$log" "$4" 1; then
        kill -KILL "$(awk -v pattern="$4" 'index($0, pattern) { print $1; exit }' "$log")"
    else
        fail "killed run, $1: never reached $4"
    fi
    wait "$tracer" 2>/dev/null
}
# What a killed run left in the folder: any file but the earlier one must be the user's alone,
# and a save after it must leave nothing but its own file.
check_leftovers() { # label, program, folder
    local file
    for file in "$3"/.velmora-*; do
        [ -e "$file" ] || continue
        if [ "$(stat -c %a "$file")" != 600 ] || [ -n "$(stolen "$file")" ]; then
            fail "$1, $2: left $(stat -c '%n %a' "$file")"
        fi
    done
    [ "$(cat "$3/passwords.txt")" = earlier ] && [ "$(stat -c %a "$3/passwords.txt")" = 644 ] ||
        fail "$1, $2: the earlier file changed"
    local left
    left=$(ls -A "$3" | tr '\n' ' ')
    as "$victim" bash -c 'save "$@"' - "$2" "$3/passwords.txt" 2>"$work/err" ||
        fail "$1, $2: the next save failed ($(cat "$work/err"))"
    if [ "$(ls -A "$3")" != passwords.txt ]; then
        fail "$1, $2: the next save left $(ls -A "$3" | tr '\n' ' ')"
    else
        echo "$1, $2: left ${left}all owner-only; the next save removed them"
    fi
}
for program in cli window; do
    rm -rf "${home:?}/out" && mkdir -m 755 "$home/out" && chown "$victim:" "$home/out"
    as "$victim" bash -c 'printf "earlier\n" >"$1" && chmod 644 "$1"' - "$home/out/passwords.txt"
    killed_at "$program" "$home/out" rename,renameat,renameat2 'rename'
    check_leftovers "killed at rename" "$program" "$home/out"
done
if ! command -v bindfs >/dev/null; then
    echo "SKIP: killed run on FUSE: bindfs is not installed"
elif ! mkdir -m 755 "$work/fuse" "$work/fuse-backing" ||
    ! bindfs -o allow_other "$work/fuse-backing" "$work/fuse" 2>"$work/err"; then
    echo "SKIP: killed run on FUSE: cannot mount ($(head -n 1 "$work/err"))"
else
    for program in cli window; do
        rm -rf "$work/fuse/out" && mkdir -m 755 "$work/fuse/out" && chown "$victim:" "$work/fuse/out"
        as "$victim" bash -c 'printf "earlier\n" >"$1" && chmod 644 "$1"' - "$work/fuse/out/passwords.txt"
        killed_at "$program" "$work/fuse/out" fsync,fdatasync 'sync('
        check_leftovers "killed run on FUSE" "$program" "$work/fuse/out"
    done
    umount "$work/fuse"
    # A file system that keeps no permissions, as FAT and exFAT: bindfs shows every file as
    # readable by all and ignores chmod. velmora-cli must say so.
    if bindfs -o allow_other --perms=a+r --chmod-ignore "$work/fuse-backing" "$work/fuse"; then
        as "$victim" "$cli" -o "$work/fuse/out/passwords.txt" 2>"$work/err"
        if grep -q 'keeps no permissions' "$work/err"; then
            echo "no permissions kept, cli: said so"
        else
            fail "no permissions kept, cli: not said ($(cat "$work/err"))"
        fi
        umount "$work/fuse"
    fi
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
