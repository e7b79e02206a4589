# Sourced by scripts that need a private X server. start_xvfb GEOMETRY LOG starts Xvfb on a
# display number the server picks itself (-displayfd), so two runs at once never race for the
# same number, and sets DISPLAY and XVFB_PID once the server accepts clients. xvfb_report tells
# what became of that server, for a test's failure message.
start_xvfb() {
    local geometry=$1 log=$2 number_file
    number_file=$(mktemp)
    XVFB_LOG=$log
    # No key repeat (-r): on a loaded machine a key's release can come late, and a repeated
    # Return would press a button the test did not mean to.
    # No reset (-noreset): by default the server starts afresh whenever its last client leaves,
    # and drops a client that connects meanwhile ("could not connect to display"). The tests'
    # helpers connect and leave all the time (at-spi-bus-launcher, xdotool, xprop), so the
    # program's own connection could land in such a reset; the reset would also wipe the
    # accessibility bus's address that at-spi-bus-launcher leaves on the root window.
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -r -noreset 3>"$number_file" \
        >"$log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "Xvfb did not start; see $log" >&2
            rm -f "$number_file"
            return 1
        fi
        sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
        echo "Xvfb did not report a display; see $log" >&2
        rm -f "$number_file"
        return 1
    fi
    DISPLAY=:$(tr -dc '0-9' <"$number_file")
    export DISPLAY
    rm -f "$number_file"
}

# What became of the server that start_xvfb started, to tell apart the ways a client can fail
# to reach it: the server ended (its log says why), its socket was removed or taken over by
# another server that was given the same display number, or it runs and answers (then the
# failure was passing, as a client that came during a reset).
xvfb_report() {
    local number=${DISPLAY#:} inodes="" path listeners inode owner
    echo "--- the X server $DISPLAY (Xvfb, pid $XVFB_PID)"
    if kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "it still runs"
        inodes=$(find "/proc/$XVFB_PID/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null |
            tr -dc '0-9\n')
    else
        echo "it has ended"
    fi
    # Its two local sockets: the abstract one that clients try first, and the file.
    for path in "@/tmp/.X11-unix/X$number" "/tmp/.X11-unix/X$number"; do
        listeners=$(awk -v path="$path" '$8 == path && $4 == "00010000" { print $7 }' \
            /proc/net/unix)
        [ -n "$listeners" ] || echo "no one listens on $path"
        for inode in $listeners; do
            if grep -qx "$inode" <<<"$inodes"; then
                echo "it listens on $path"
            else
                owner=$(find /proc/[0-9]*/fd -lname "socket:\[$inode\]" 2>/dev/null |
                    head -n 1 | cut -d/ -f3)
                echo "another process listens on $path: pid ${owner:-unknown}" \
                    "$(tr '\0' ' ' <"/proc/${owner:-0}/cmdline" 2>/dev/null)"
            fi
        done
    done
    [ -S "/tmp/.X11-unix/X$number" ] ||
        echo "the socket file /tmp/.X11-unix/X$number was removed"
    if [ -e "/tmp/.X$number-lock" ]; then
        echo "/tmp/.X$number-lock names pid $(tr -dc '0-9' <"/tmp/.X$number-lock")" \
            "(this server takes no lock: another server was given display $DISPLAY)"
    fi
    if ! command -v xdpyinfo >/dev/null; then
        :
    elif timeout 10 xdpyinfo >/dev/null 2>&1; then
        echo "$DISPLAY answers now"
    else
        echo "$DISPLAY does not answer now"
    fi
    echo "--- the end of its log"
    tail -n 20 "$XVFB_LOG" 2>/dev/null || true
}
