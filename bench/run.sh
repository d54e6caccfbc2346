#!/usr/bin/env bash
# Builds the benchmarks and runs them in one go:
#   1. the bunnymark of the framework, of plain EGL + GLES2, of SDL2 (opengl and opengles2 render
#      drivers) and of SFML, interleaved per N, in a 1024 x 768 window under an Xvfb this script
#      starts and stops itself; first with every window asking for the framework's configuration
#      (depth 24, 4x multisampling), then with each library's default window;
#   2. every Google Benchmark program bench_* (CPU only).
# Prints the tables (ms per frame median and 90th percentile, draw calls per frame, ratio to the
# best peer and to the raw program), the core count and the llvmpipe thread count in effect.
#
# usage: bench/run.sh [BUILD_DIR]                (default: build)
# environment:
#   BENCH_SIZES    the N to run                  (default "1000 10000 50000 100000")
#   BENCH_FRAMES   measured frames per N, per pass: "N:FRAMEWORK_PASS:DEFAULT_PASS ..."
#   BENCH_WARMUP   warm-up frames                (default 10)
#   BENCH_ROUNDS   rounds (default 3): every program runs once per round, each run measuring
#                  1/ROUNDS of the frames; a table entry is the median over the rounds, so a
#                  passing load on the machine spoils one round, not the comparison
#   BENCH_GBENCH   0 skips the Google Benchmark programs
#   LP_NUM_THREADS passed on to llvmpipe when set (otherwise llvmpipe's default: one per core)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-build}
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
SIZES=${BENCH_SIZES:-"1000 10000 50000 100000"}
FRAMES=${BENCH_FRAMES:-"1000:400:300 10000:300:200 50000:120:80 100000:80:50"}
WARMUP=${BENCH_WARMUP:-10}
ROUNDS=${BENCH_ROUNDS:-3}
BIN="$BUILD/bin"
LOGDIR="$BUILD/bench-logs"

# ---- build ----------------------------------------------------------------------------------------
# (configured every time: cheap, and it picks up programs added since the last configure)
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_BUILD_BENCH=ON >/dev/null
else
  cmake -S "$ROOT" -B "$BUILD" -DZEL_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)" --target bench-programs >"$BUILD/bench-build.log" 2>&1 || {
  tail -n 40 "$BUILD/bench-build.log"; echo "bench: build failed (see $BUILD/bench-build.log)"; exit 1; }
mkdir -p "$LOGDIR"
rm -f "$LOGDIR"/*.log

# ---- Xvfb -----------------------------------------------------------------------------------------
XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
start_xvfb() {
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$LOGDIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      if [ -e "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; return 0; fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
  done
  echo "bench: could not start Xvfb"; exit 1
}
start_xvfb
# A fresh Xvfb serves an EGL window's frames far more slowly until the game has run in it once
# (README.md, "A fresh X server"): one short unmeasured run first, in folders of the bench's own.
if [ -x "$BIN/game_frames" ]; then
  XDG_DATA_HOME="$LOGDIR/home/data" XDG_CONFIG_HOME="$LOGDIR/home/config" \
    "$BIN/game_frames" window --frames 120 >/dev/null 2>"$LOGDIR/warmup.log" ||
    echo "bench: the warm-up run failed (see $LOGDIR/warmup.log); measuring on a fresh server"
fi

# ---- the programs ---------------------------------------------------------------------------------
# name|executable|options after N and FRAMES
programs=()
[ -x "$BIN/bunny_zel" ]  && programs+=("zel|$BIN/bunny_zel|")
[ -x "$BIN/bunny_raw" ]  && programs+=("raw-egl|$BIN/bunny_raw|")
[ -x "$BIN/bunny_sdl2" ] && programs+=("sdl2-opengl|$BIN/bunny_sdl2|--driver opengl"
                                       "sdl2-opengles2|$BIN/bunny_sdl2|--driver opengles2")
[ -x "$BIN/bunny_sfml" ] && programs+=("sfml|$BIN/bunny_sfml|")
PEERS="sdl2-opengl sdl2-opengles2 sfml"

frames_for() {  # N PASS(1|2)
  local entry
  for entry in $FRAMES; do
    IFS=: read -r n f1 f2 <<<"$entry"
    if [ "$n" = "$1" ]; then [ "$2" = 1 ] && echo "$f1" || echo "${f2:-$f1}"; return; fi
  done
  echo 100
}

RESULTS="$LOGDIR/results.txt"   # PASS NAME N MEDIAN P90 DRAWS ROUND
: >"$RESULTS"
echo "bunnymark: ${#programs[@]} programs, N = $SIZES, $ROUNDS rounds, warm-up $WARMUP frames a run, DISPLAY $DISPLAY"
for n in $SIZES; do
 for round in $(seq 1 "$ROUNDS"); do
  for pass in 1 2; do
    total=$(frames_for "$n" "$pass")
    frames=$(( (total + ROUNDS - 1) / ROUNDS ))
    for entry in "${programs[@]}"; do
      IFS='|' read -r name exe extra <<<"$entry"
      window=framework
      # Pass 2: each library's default window; the framework's is the one the game opens by
      # itself (quality auto: no depth and no multisampling on llvmpipe).
      [ "$pass" = 2 ] && window=default
      log="$LOGDIR/$name-$n-pass$pass-round$round.log"
      # shellcheck disable=SC2086
      if line=$("$exe" "$n" "$frames" --warmup "$WARMUP" --window "$window" $extra 2>"$log"); then
        read -r _ _ med p90 draws <<<"$line"
        echo "$pass $name $n $med $p90 $draws $round" >>"$RESULTS"
        printf '  round %s pass %s  N=%-6s %-15s %9s ms  p90 %9s ms  draws %s\n' "$round" "$pass" "$n" "$name" "$med" "$p90" "$draws"
      else
        echo "$pass $name $n failed failed - $round" >>"$RESULTS"
        printf '  round %s pass %s  N=%-6s %-15s FAILED (see %s)\n' "$round" "$pass" "$n" "$name" "$log"
      fi
    done
  done
 done
done

# ---- the tables -----------------------------------------------------------------------------------
threads=$(grep -ho 'llvmpipe threads [0-9]*' "$LOGDIR"/*.log 2>/dev/null | awk '{print $3}' | sort -u | tr '\n' ' ')
configs() {  # PASS: what each program's window really got
  local pass=$1 f
  for f in "$LOGDIR"/*-pass"$pass"-round1.log; do
    grep -h 'depth .*samples' "$f" | head -n 1
  done | sed 's/, renderer.*//' | sort -u
}

print_table() {  # PASS TITLE
  echo
  echo "### $2"
  echo
  awk -v pass="$1" -v peers="$PEERS" '
    BEGIN { np = split(peers, pl, " "); for (i = 1; i <= np; i++) isPeer[pl[i]] = 1 }
    $1 == pass {
      key = $3 SUBSEP $2
      if ($4 ~ /^[0-9.]+$/) { cnt[key]++; mv[key, cnt[key]] = $4; pv[key, cnt[key]] = $5 }
      else if (!(key in cnt)) cnt[key] = 0
      if (!(key in draws) || draws[key] == "-") draws[key] = $6
      if (!($3 in seenN)) { seenN[$3] = 1; ns[++nn] = $3 }
      if (!($2 in seenP)) { seenP[$2] = 1; ps[++npr] = $2 }
    }
    function num(v) { return v ~ /^[0-9.]+$/ }
    function median(arr, key, n,    i, j, t, v) {
      for (i = 1; i <= n; i++) v[i] = arr[key, i] + 0
      for (i = 2; i <= n; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
      return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    END {
      for (k in cnt) {
        if (cnt[k] > 0) { med[k] = sprintf("%.3f", median(mv, k, cnt[k])); p90[k] = sprintf("%.3f", median(pv, k, cnt[k])) }
        else { med[k] = "failed"; p90[k] = "failed" }
      }
      printf "| %-7s | %-15s | %9s | %9s | %11s | %11s | %8s |\n", "N", "program", "ms median", "ms p90", "draws/frame", "x best peer", "x raw"
      printf "|---------|-----------------|-----------|-----------|-------------|-------------|----------|\n"
      for (i = 1; i <= nn; i++) {
        n = ns[i]; best = ""; bestName = ""
        for (j = 1; j <= npr; j++) {
          p = ps[j]; k = n SUBSEP p
          if (isPeer[p] && num(med[k]) && (best == "" || med[k] + 0 < best + 0)) { best = med[k]; bestName = p }
        }
        raw = med[n SUBSEP "raw-egl"]
        for (j = 1; j <= npr; j++) {
          p = ps[j]; k = n SUBSEP p
          if (!(k in med)) continue
          rp = (num(med[k]) && best != "") ? sprintf("%.2f", med[k] / best) : "-"
          rr = (num(med[k]) && num(raw)) ? sprintf("%.2f", med[k] / raw) : "-"
          printf "| %-7s | %-15s | %9s | %9s | %11s | %11s | %8s |\n", n, p, med[k], p90[k], draws[k], rp, rr
        }
      }
    }' "$RESULTS"
  echo
  echo "Windows got (depth, stencil, samples as each library reports them):"
  configs "$1" | sed 's/^/    /'
}

echo
echo "## Bunnymark, 1024 x 768 under Xvfb, vsync off"
echo
echo "cores (nproc): $(nproc); CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "LP_NUM_THREADS: ${LP_NUM_THREADS:-unset (llvmpipe default)}; llvmpipe rasterizer threads seen in the programs: ${threads:-?}"
echo "Mesa: $(dpkg-query -W -f='${Version}' libgl1-mesa-dri 2>/dev/null || echo '?'); SDL2: $(dpkg-query -W -f='${Version}' libsdl2-2.0-0 2>/dev/null || echo '?'); SFML: $(dpkg-query -W -f='${Version}' libsfml-graphics2.5 2>/dev/null || echo '?')"
echo "frames measured per program and N (N:framework pass:default pass): $FRAMES, split over $ROUNDS interleaved rounds (each run warms up $WARMUP frames); entries are medians over the rounds"
print_table 1 "Equal settings: every window asks for depth 24 and 4x multisampling"
print_table 2 "Each library's default window (the framework's: the one the game opens, quality auto)"

# ---- CPU benchmarks -------------------------------------------------------------------------------
if [ "${BENCH_GBENCH:-1}" != 0 ]; then
  for b in "$BIN"/bench_*; do
    [ -x "$b" ] || continue
    echo
    echo "## $(basename "$b")"
    echo
    (cd "$BUILD/share/zel-bricks" 2>/dev/null || cd "$BUILD"; "$b" --benchmark_min_time=0.3 2>&1) | sed 's/^/    /'
  done
fi
