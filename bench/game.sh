#!/usr/bin/env bash
# The game's frame cost beside a raw program drawing the same passes, in one command:
#   in four settings, headless and in a real 1024 x 768 window (under an Xvfb this script starts
#   and stops), each on every core and on 2 cores (taskset -c 0,1 with LP_NUM_THREADS=2 for
#   llvmpipe), three programs run in turn, round after round:
#     game    game_frames: the game started, Start clicked by the autoplayer, level 0 played with
#             a fixed step of 1/60 s; the frame times of the frames in play
#     raw     game_raw: the same passes of a play frame in plain EGL + GLES2 (bench/game_raw.cpp)
#     before  game_frames --backdrop direct --quality high: the backdrop drawn straight into the
#             window each frame and 4x multisampling with a depth buffer, the way of drawing
#             before the cached layer and the configuration by renderer
#   Each prints the median, 90th and 99th percentile and worst frame time; the summary gives the
#   medians over the rounds and the game / raw ratio of each figure.
#
# usage: bench/game.sh [BUILD_DIR]               (default: build-bench, a Release build)
# environment: GAME_FRAMES  the most frames a run plays (default 1500; level 0 takes about 3050)
#              GAME_ROUNDS  rounds (default 3)
#              GAME_TWO_CORES  the two cores of the 2-core runs (default 0,1)
#              GAME_ALL_CORES  the cores of the "all" runs (default: every core, no pinning);
#                           on a shared machine, e.g. GAME_ALL_CORES=11-14 GAME_TWO_CORES=13,14
#              GAME_CASES  the settings run, CORES:MODE words (default: all four,
#                           "all:headless all:window 2:headless 2:window"); a run's frame
#                           times spread by about a tenth between rounds, so a ratio worth
#                           quoting takes many rounds of one case, e.g.
#                           GAME_CASES=2:window GAME_ROUNDS=8
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-build-bench}
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
FRAMES=${GAME_FRAMES:-1500}
ROUNDS=${GAME_ROUNDS:-3}
TWO_CORES=${GAME_TWO_CORES:-0,1}
ALL_CORES=${GAME_ALL_CORES:-}
CASES=${GAME_CASES:-all:headless all:window 2:headless 2:window}
for c in $CASES; do
  case "$c" in all:headless|all:window|2:headless|2:window) ;;
    *) echo "bench: GAME_CASES: unknown case \"$c\" (CORES:MODE, CORES all or 2, MODE headless or window)"; exit 2 ;;
  esac
done
LOGDIR="$BUILD/bench-logs"

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF \
  -DZEL_ASSERTIONS=OFF -DZEL_GL_CHECKS=OFF -DZEL_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j 4 --target game_frames --target game_raw >"$BUILD/game-build.log" 2>&1 || {
  tail -n 40 "$BUILD/game-build.log"; echo "bench: build failed (see $BUILD/game-build.log)"; exit 1; }
mkdir -p "$LOGDIR"
# A game that ends would go into the high scores: the bench's own folders, never the player's.
export XDG_DATA_HOME="$LOGDIR/home/data" XDG_CONFIG_HOME="$LOGDIR/home/config"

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

# A fresh Xvfb serves a window's frames far more slowly at first: here the server spent 3-4 times
# the CPU a frame (page faults on its side) until the game had run once in it, whichever client
# came first, so the first runs of a round were measured on a slower server than the later ones.
# One short unmeasured run of the game puts the server in its steady state before round 1.
"$BUILD/bin/game_frames" window --frames 120 >/dev/null 2>"$LOGDIR/game-warmup.log" || {
  tail -n 20 "$LOGDIR/game-warmup.log"; echo "bench: the warm-up run failed"; exit 1; }

echo "level 0 autoplayed at 1/60 s a frame, at most $FRAMES frames a run, $ROUNDS rounds; $(nproc) cores here, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "all: ${ALL_CORES:-every core}; 2: cores $TWO_CORES with LP_NUM_THREADS=2"
RESULTS="$LOGDIR/game-results.txt"
: >"$RESULTS"
run() {  # ROUND CORES MODE PROGRAM [options]
  local round=$1 cores=$2 mode=$3 program=$4; shift 4
  local exe=game_frames
  [ "$program" = raw ] && exe=game_raw
  local log="$LOGDIR/game-$program-$mode-$cores-$round.log" line
  if [ "$cores" = all ]; then
    if [ -n "$ALL_CORES" ]; then
      line=$(env -u LP_NUM_THREADS taskset -c "$ALL_CORES" "$BUILD/bin/$exe" "$mode" --frames "$FRAMES" "$@" 2>"$log")
    else
      line=$(env -u LP_NUM_THREADS "$BUILD/bin/$exe" "$mode" --frames "$FRAMES" "$@" 2>"$log")
    fi
  else
    line=$(LP_NUM_THREADS=2 taskset -c "$TWO_CORES" "$BUILD/bin/$exe" "$mode" --frames "$FRAMES" "$@" 2>"$log")
  fi
  # MODE THREADS PASSES MENU_MS FRAMES MEDIAN P90 P99 MAX
  read -r _ _ _ _ frames median p90 p99 max <<<"$line"
  printf '%-6s %-4s %-8s %-7s %6s %9s %9s %9s %9s\n' "$round" "$cores" "$mode" "$program" \
    "$frames" "$median" "$p90" "$p99" "$max"
  echo "$cores $mode $program $median $p90 $p99" >>"$RESULTS"
}
printf '%-6s %-4s %-8s %-7s %6s %9s %9s %9s %9s\n' round cores mode program frames median_ms p90_ms p99_ms max_ms
for round in $(seq 1 "$ROUNDS"); do
  for c in $CASES; do
    cores=${c%%:*} mode=${c#*:}
    run "$round" "$cores" "$mode" game
    run "$round" "$cores" "$mode" raw
    run "$round" "$cores" "$mode" before --backdrop direct --quality high
  done
done

echo
echo "medians over $ROUNDS rounds (ms); ratio: game / raw of the same figure"
printf '%-4s %-8s %-7s %9s %9s %9s %14s\n' cores mode program median p90 p99 "ratio m/p90/p99"
awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { k = $1 " " $2 " " $3; m[k] = m[k] " " $4; p9[k] = p9[k] " " $5; p99[k] = p99[k] " " $6
    if (!(k in seen)) { seen[k] = 1; order[++count] = k } }
  END {
    for (i = 1; i <= count; i++) {
      k = order[i]; split(k, f, " ")
      rk = f[1] " " f[2] " raw"
      ratio = ""
      if (f[3] != "raw" && (rk in m))
        ratio = sprintf("%.2f/%.2f/%.2f", median(m[k]) / median(m[rk]), median(p9[k]) / median(p9[rk]),
                        median(p99[k]) / median(p99[rk]))
      printf "%-4s %-8s %-7s %9.2f %9.2f %9.2f %14s\n", f[1], f[2], f[3], median(m[k]), median(p9[k]), median(p99[k]), ratio
    }
  }' "$RESULTS"
