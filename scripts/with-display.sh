#!/usr/bin/env bash
# Runs a command under a virtual X display of its own (xvfb-run -a, 1280x1024x24).
#
#   scripts/with-display.sh command [argument ...]
#
# Runs started together can race for a display number or its authorisation, and
# window tests would then find no display. So the display is asked first
# (xdpyinfo); one that does not answer is replaced by a new one, three times at
# most, before the command starts. The command's exit status is passed on (a
# command of its own that exits 75 would be taken for a display that did not
# answer).
set -euo pipefail
unanswered=75

for attempt in 1 2 3; do
    status=0
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        bash -c 'xdpyinfo >/dev/null 2>&1 || exit '"$unanswered"'; exec "$@"' with-display "$@" || status=$?
    [ "$status" -eq "$unanswered" ] || exit "$status"
    echo "with-display: the virtual display did not answer (attempt $attempt of 3)" >&2
done
exit 1
