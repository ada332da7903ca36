# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that show windows headless: StartVirtualDisplay WIDTHxHEIGHTxDEPTH starts
# Xvfb on a free display number and the openbox window manager on it, waits until both answer,
# exports DISPLAY and stops both when the script exits. A second call starts a second display.
#
# Waiting matters under Wine: a Wine session whose first window could not reach the display
# keeps running without one, and then no later program of that session can open a window.

StartVirtualDisplay() {
    local screen=$1 log number
    log=$(mktemp)
    exec {displayFd}<> <(:)
    Xvfb -displayfd "$displayFd" -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
    virtualDisplayPids="${virtualDisplayPids:-} $!"
    trap 'kill $virtualDisplayPids 2>/dev/null || true' EXIT
    if ! read -r -t 30 -u "$displayFd" number; then
        echo "Xvfb did not start within 30 s:" >&2
        cat "$log" >&2
        return 1
    fi
    exec {displayFd}>&-
    rm -f "$log"
    export DISPLAY=:$number
    openbox >/dev/null 2>&1 &
    virtualDisplayPids="$virtualDisplayPids $!"
    # openbox is ready once it names itself on the root window.
    local tries
    for tries in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        sleep 0.1
    done
    echo "openbox did not start on $DISPLAY within 10 s" >&2
    return 1
}
