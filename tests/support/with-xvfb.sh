#!/usr/bin/env bash
# with-xvfb.sh CMD [ARG ...] -- runs CMD on a virtual X server of its own. Xvfb chooses a free
# display number itself and reports it (-displayfd), so runs started at the same moment never
# race for one number, as xvfb-run -a does; -noreset keeps it from restarting (and refusing
# connections a moment) each time its last client, such as a probe window, goes away.
set -euo pipefail
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
if ! read -r -t 30 display <"$dir/display"; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
