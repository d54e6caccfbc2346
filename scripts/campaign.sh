#!/usr/bin/env bash
# Every level of the campaign, each played alone by the headless runner's autoplayer
# (zel-run --level N --autoplay), several at once: each must be cleared within the bound. Prints
# one line per level with the frame in which it was won, then the slowest, and exits 1 when a
# level is not cleared in time (or does not load).
#   scripts/campaign.sh [FRAMES]      default 60000 frames of 1/60 s (1000 s of game time)
# Environment: CAMPAIGN_BUILD (default build), CAMPAIGN_JOBS (default the number of cores),
# CAMPAIGN_LEVELS (default 24). Runs at 128x96: what the game does does not depend on the size.
set -euo pipefail
cd "$(dirname "$0")/.."

bound=${1:-60000}
build=$(realpath -m "${CAMPAIGN_BUILD:-build}")
jobs=${CAMPAIGN_JOBS:-$(nproc)}
levels=${CAMPAIGN_LEVELS:-24}
export LP_NUM_THREADS=1

bash scripts/install-deps.sh >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target zel-run stage-data >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seq 0 $((levels - 1)) | xargs -P "$jobs" -I{} sh -c \
  '"$1/bin/zel-run" --data "$1/share/zel-bricks" --level {} --autoplay --size 128x96 \
     --frames "$2" --log "$3/{}.log" >/dev/null 2>&1; echo $? > "$3/{}.status"' _ "$build" "$bound" "$out"

failed=0
slowest=0
for level in $(seq 0 $((levels - 1))); do
  won=$(sed -n 's/.*zel-run: frame \([0-9]*\): won level .*/\1/p' "$out/$level.log" | head -1)
  if [ -n "$won" ] && [ "$(cat "$out/$level.status")" = 0 ]; then
    echo "level $level: won in frame $won"
    [ "$won" -gt "$slowest" ] && slowest=$won
  elif grep -q "zel-run: frame [0-9]*: lost" "$out/$level.log"; then
    echo "level $level: LOST (every ball gone) $(grep -o 'frame [0-9]*: lost' "$out/$level.log")"
    failed=1
  else
    echo "level $level: NOT cleared within $bound frames"
    failed=1
  fi
done
echo "slowest: frame $slowest of $bound"
exit $failed
