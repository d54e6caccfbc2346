#!/usr/bin/env bash
# The game's frame cost and start-up time, in one command:
#   game_frames in the four settings: headless and in a real 1024 x 768 window (under an Xvfb
#   this script starts and stops), each on every core and on 2 cores (taskset -c 0,1 with
#   LP_NUM_THREADS=2 for llvmpipe). Each run starts the game, has the autoplayer click Start and
#   play level 0 with a fixed step of 1/60 s, and prints the start-to-menu time and the median,
#   99th percentile and worst frame time of the frames in play. The 2-core window runs again
#   without the aura and without both backdrop passes, to show what each pass costs.
#
# usage: bench/game.sh [BUILD_DIR]               (default: build-bench, a Release build)
# environment: GAME_FRAMES  the most frames a run plays (default 4000; level 0 takes about 3050)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-build-bench}
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
FRAMES=${GAME_FRAMES:-4000}
LOGDIR="$BUILD/bench-logs"

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF \
  -DZEL_ASSERTIONS=OFF -DZEL_GL_CHECKS=OFF -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j 4 --target game_frames >"$BUILD/game-build.log" 2>&1 || {
  tail -n 40 "$BUILD/game-build.log"; echo "bench: build failed (see $BUILD/game-build.log)"; exit 1; }
mkdir -p "$LOGDIR"

XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
for n in $(seq 141 190); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$LOGDIR/game-xvfb.log" 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  if [ -e "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; break; fi
  kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
done
[ -n "$XVFB_PID" ] || { echo "bench: could not start Xvfb"; exit 1; }

echo "game_frames: level 0 autoplayed at 1/60 s a frame, at most $FRAMES frames; $(nproc) cores here"
printf '%-8s %-7s %-8s %-22s %8s %6s %9s %9s %9s\n' mode threads cores passes menu_ms frames median_ms p99_ms max_ms
run() {  # CORES MODE [game_frames options]
  local cores=$1 mode=$2; shift 2
  local log="$LOGDIR/game-$mode-$cores$(echo "$@" | tr -d ' -').log" line
  if [ "$cores" = all ]; then
    line=$(env -u LP_NUM_THREADS "$BUILD/bin/game_frames" "$mode" --frames "$FRAMES" "$@" 2>"$log")
  else
    line=$(LP_NUM_THREADS=2 taskset -c 0,1 "$BUILD/bin/game_frames" "$mode" --frames "$FRAMES" "$@" 2>"$log")
  fi
  read -r m t rest <<<"$line"
  printf '%-8s %-7s %-8s %s\n' "$m" "$t" "$cores" "$rest"
}
for cores in all 2; do
  for mode in headless window; do run "$cores" "$mode"; done
done
# The goal case, each backdrop pass left out in turn: what the glow and the tiled picture cost.
run 2 window --hide Aura
run 2 window --hide Aura --hide Background
