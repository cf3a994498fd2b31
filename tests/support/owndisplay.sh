#!/bin/bash
# Runs a GUI test program on a virtual display of its own, so that the
# windows of test programs running side by side never cover each other (a
# screenshot reads the screen) and never share a clipboard. The display
# number is taken by the server itself, which tells it once it is ready.
#
#   owndisplay.sh [--wm] PROGRAM [ARGS...]
#
# With --wm a window manager runs on the display too, so that the keyboard
# focus goes where a desktop sends it; tests sending real input need it and
# find QV_REAL_INPUT=1 once it is ready, and the window manager's process in
# QV_WM_PID (a test may hold it, to catch a moment while it places a window).
wm=0
if [ "$1" = "--wm" ]; then
    wm=1
    shift
fi
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null; }
if ! read -r -u "${XVFB[0]}" number; then
    echo "owndisplay: the virtual display did not start" >&2
    exit 1
fi
export DISPLAY=":$number"
WM_PID=""
if [ $wm = 1 ]; then
    if ! command -v openbox >/dev/null; then
        echo "owndisplay: openbox is missing (scripts/install-deps.sh installs it)" >&2
        kill "$XVFB_PID" 2>/dev/null
        exit 1
    fi
    ready=$(mktemp -u)
    # A configuration of its own: no session, no desktop's settings.
    wmhome=$(mktemp -d)
    HOME=$wmhome XDG_CONFIG_HOME=$wmhome openbox --sm-disable --startup "touch $ready" \
        >/dev/null 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        [ -e "$ready" ] && break
        sleep 0.05
    done
    if [ ! -e "$ready" ]; then
        echo "owndisplay: the window manager did not start" >&2
        kill "$WM_PID" "$XVFB_PID" 2>/dev/null
        exit 1
    fi
    rm -f "$ready"
    export QV_REAL_INPUT=1
    export QV_WM_PID=$WM_PID
fi
"$@"
status=$?
# A window manager a test left held (stopped) is let go first, or it would
# never see the signal that ends it.
[ -n "$WM_PID" ] && kill -CONT "$WM_PID" 2>/dev/null && kill "$WM_PID" 2>/dev/null && rm -rf "$wmhome"
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
exit $status
