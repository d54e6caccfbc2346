#!/usr/bin/env bash
# What the idle menu costs: the game started in a 1024 x 768 window under an Xvfb this script
# starts and stops, left on its menu, measured for 10 s after a 3 s warm-up by idle_menu (CPU
# time of the process over wall time, and the frames that reached the window). The capped runs
# are printed beside the uncapped one (--fps 0), which draws as fast as the renderer allows, and
# the default run (paced, drawing and showing only what changed) beside the same pace with every
# frame drawn and swapped whole (ZEL_WHOLE_FRAMES=1).
#
# usage: bench/idle.sh [BUILD_DIR]               (default: build-bench, a Release build)
# environment: IDLE_SECONDS (default 10), IDLE_WARMUP (default 3)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-build-bench}
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
SECONDS_MEASURED=${IDLE_SECONDS:-10}
WARMUP=${IDLE_WARMUP:-3}
LOGDIR="$BUILD/bench-logs"

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF \
  -DZEL_ASSERTIONS=OFF -DZEL_GL_CHECKS=OFF -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target zel-bricks idle_menu >"$BUILD/idle-build.log" 2>&1 || {
  tail -n 40 "$BUILD/idle-build.log"; echo "bench: build failed (see $BUILD/idle-build.log)"; exit 1; }
mkdir -p "$LOGDIR"

XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
for n in $(seq 191 240); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$LOGDIR/idle-xvfb.log" 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  if [ -e "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; break; fi
  kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
done
[ -n "$XVFB_PID" ] || { echo "bench: could not start Xvfb"; exit 1; }

echo "idle menu, ${SECONDS_MEASURED} s after ${WARMUP} s; $(nproc) cores, LP_NUM_THREADS=${LP_NUM_THREADS:-unset}"
printf '%-22s %7s %7s %8s %7s %7s\n' "game arguments" wall_s cpu_s "cpu/wall%" frames fps
run() { "$BUILD/bin/idle_menu" "$BUILD/bin/zel-bricks" --seconds "$SECONDS_MEASURED" --warmup "$WARMUP" "$@"; }
run -- --fps 60
ZEL_WHOLE_FRAMES=1 run --label "--fps 60, whole frames" -- --fps 60
run -- --fps 30
run -- --fps 0
