# Sourced by scripts that need a private X server. start_xvfb GEOMETRY LOG starts Xvfb on a
# display number the server picks itself (-displayfd), so two runs at once never race for the
# same number, and sets DISPLAY and XVFB_PID once the server accepts clients.
start_xvfb() {
    local geometry=$1 log=$2 number_file
    number_file=$(mktemp)
    # No key repeat (-r): on a loaded machine a key's release can come late, and a repeated
    # Return would press a button the test did not mean to.
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -r 3>"$number_file" >"$log" 2>&1 &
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
