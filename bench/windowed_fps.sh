#!/usr/bin/env bash
# windowed_fps.sh -- frames per second of a bot battle in a real window under Xvfb, as Mesa's
# own frame counter sees them (GALLIUM_HUD=fps, dumped every half second), for one or more
# builds of the game side by side in one sitting.
#
#   bash bench/windowed_fps.sh [--level N] [--fps-cap I] [--seconds S] [--rounds R]
#                              [--save PATCH.json] PROGRAM [PROGRAM ...]
#
# Each PROGRAM (a capitalguard) plays `--bot --scene MainScene` for S seconds (default 60) of
# battle in a 1280x720 window, its save set to graphics level N (default 1, "Medium") and
# frame-rate cap index I (default 3, 90 fps), plus the optional save patch (e.g.
# scripts/saves/batteries.json). Rounds alternate the programs. Prints the median and the 10th
# percentile of the half-second fps samples, the first five seconds (loading) left out.
set -euo pipefail
cd "$(dirname "$0")/.."

level=1
cap=3
seconds=60
rounds=2
save=""
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level=$2; shift 2 ;;
    --fps-cap) cap=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --save) save=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ]; then
  echo "usage: bash bench/windowed_fps.sh [--level N] [--fps-cap I] [--seconds S] [--rounds R] [--save PATCH.json] PROGRAM [PROGRAM ...]" >&2
  exit 2
fi
for tool in xvfb-run python3; do
  command -v "$tool" >/dev/null || { echo "windowed_fps: needs $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for round in $(seq "$rounds"); do
  for program in "$@"; do
    saver="$(dirname "$program")/capitalguard-save"
    data="$work/data"
    hud="$work/hud"
    rm -rf "$data" "$hud"
    mkdir -p "$data" "$hud"
    python3 - "$level" "$cap" "$save" > "$work/patch.json" <<'PY'
import json, sys
patch = json.load(open(sys.argv[3])) if sys.argv[3] else {}
patch.setdefault("settingsData", {}).update({"GraphicLevel": int(sys.argv[1]), "MaxFps": int(sys.argv[2])})
print(json.dumps(patch))
PY
    "$saver" --data-dir "$data" "$work/patch.json" >/dev/null
    GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$hud" GALLIUM_HUD_PERIOD=0.5 SDL_AUDIODRIVER=dummy \
      xvfb-run -a -s "-screen 0 1280x720x24" \
      "$program" --bot --scene MainScene --seconds "$seconds" --data-dir "$data" --quiet \
      >/dev/null 2>&1 || true
    python3 - "$hud/fps" "$program" "$round" <<'PY'
import statistics, sys
try:
    samples = [float(line.split()[-1]) for line in open(sys.argv[1]) if line.strip()]
except OSError:
    samples = []
samples = samples[10:]  # the first five seconds: the scene loads
if not samples:
    print(f"round {sys.argv[3]}  {sys.argv[2]}: no fps samples")
else:
    q = statistics.quantiles(samples, n=10)
    print(f"round {sys.argv[3]}  {sys.argv[2]}: median {statistics.median(samples):.1f} fps, "
          f"p10 {q[0]:.1f}, {len(samples)} samples")
PY
  done
done
