#!/bin/bash
# Runs a GUI test program on a virtual display of its own, so that the
# windows of test programs running side by side never cover each other (a
# screenshot reads the screen) and never share a clipboard. The display
# number is taken by the server itself, which tells it once it is ready.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null; }
if ! read -r -u "${XVFB[0]}" number; then
    echo "owndisplay: the virtual display did not start" >&2
    exit 1
fi
export DISPLAY=":$number"
"$@"
status=$?
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
exit $status
