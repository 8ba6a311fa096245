#!/usr/bin/env bash
# Runs a test program on its own Xvfb server (a real X server: real key events, a clipboard).
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
