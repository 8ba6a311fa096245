#!/usr/bin/env bash
# Runs a test program on its own Xvfb server (a real X server: real key events, a clipboard), with
# openbox managing the windows as on a user's desktop.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside "$@"
fi
shift

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The test starts once openbox manages the screen; the pause between looks is no verdict, and
# 30 s is only the cap for a machine that never gets there.
managed=false
for _ in $(seq 600); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    managed=true
    break
  fi
  sleep 0.05
done
if ! $managed; then
  echo "run-under-xvfb: openbox did not manage the screen within 30 s" >&2
  exit 1
fi

status=0
"$@" || status=$?
exit "$status"
