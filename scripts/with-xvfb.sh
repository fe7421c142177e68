#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb with GLX) so that windowed and OpenGL paths can be
# tested without a desktop:  scripts/with-xvfb.sh COMMAND [ARGS...]
# Exits 77 (a skip to CTest) only when no X server can be started here at all.
set -uo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed (scripts/setup.sh installs it)"
    exit 77
fi

# -displayfd lets the server pick a free display and tell us which.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 +extension GLX -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
display=""
if read -r -t 10 display <"$fifo"; then
    :
fi
rm -f "$fifo"
if [ -z "$display" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    echo "SKIPPED: Xvfb did not start"
    exit 77
fi

DISPLAY=":$display" SDL_VIDEODRIVER=x11 vblank_mode=0 "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
