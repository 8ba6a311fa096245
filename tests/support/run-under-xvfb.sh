#!/usr/bin/env bash
# Runs a test program on its own Xvfb server (a real X server: real key events, a clipboard), with
# openbox managing the windows as on a user's desktop. VORTA_XVFB_SCREEN sets the screen's size and
# depth (1280x1024x24).
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 ${VORTA_XVFB_SCREEN:-1280x1024x24} -nolisten tcp" "$0" --inside "$@"
fi
shift

wm=""
wm_log=$(mktemp)
trap '[ -z "$wm" ] || kill "$wm" 2>/dev/null || true; rm -f "$wm_log"' EXIT
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The test starts once openbox manages the screen. An openbox that ends before it does is
# started again; the pause between looks is no verdict, and 30 s in all is only the cap for a
# machine that never gets there.
for _ in $(seq 600); do
  managed && break
  if [ -z "$wm" ] || ! kill -0 "$wm" 2>/dev/null; then
    openbox --sm-disable >>"$wm_log" 2>&1 &
    wm=$!
  fi
  sleep 0.05
done
if ! managed; then
  echo "run-under-xvfb: openbox did not manage the screen of $DISPLAY within 30 s:" >&2
  cat "$wm_log" >&2
  exit 1
fi

status=0
"$@" || status=$?
exit "$status"
