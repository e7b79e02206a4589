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
#   killed     the run is killed while its bytes are written: no file holding them is left.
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

echo "$failures failed"
[ "$failures" -eq 0 ]
