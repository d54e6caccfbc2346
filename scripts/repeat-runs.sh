#!/usr/bin/env bash
# Identical runs must give identical pictures: the headless runner plays the same course N times
# (the menu clicked by the autoplayer, level 0 started and played) and every run's screenshot of
# the same frame is compared with the first's. The runs go side by side, as many at once as the
# machine has cores, so a run that depends on timing shows it.
#   scripts/repeat-runs.sh [RUNS] [FRAMES]     default 100 runs of 300 frames
# Environment: REPEAT_BUILD (default build), REPEAT_SIZE (default 256x192), REPEAT_OUT (default
# build-repeat: the screenshots and logs). Exit status 0 when every picture is the first's.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-100}
frames=${2:-300}
build=$(realpath -m "${REPEAT_BUILD:-build}")
size=${REPEAT_SIZE:-256x192}
out=${REPEAT_OUT:-build-repeat}
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

bash scripts/install-deps.sh >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target zel-run stage-data >/dev/null

export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
seq 1 "$runs" | xargs -P "$(nproc)" -I{} "$build/bin/zel-run" --data "$build/share/zel-bricks" \
    --size "$size" --autoplay-levels 1 --frames "$frames" --shot "$frames=$out/shot-{}.png" \
    --log "$out/run-{}.log" >/dev/null 2>&1 || { echo "repeat-runs: a run failed (logs in $out)"; exit 1; }

first=$(sha256sum "$out/shot-1.png" | cut -d' ' -f1)
differing=0
for i in $(seq 1 "$runs"); do
    sum=$(sha256sum "$out/shot-$i.png" | cut -d' ' -f1)
    if [ "$sum" != "$first" ]; then
        differing=$((differing + 1))
        echo "repeat-runs: run $i differs from run 1"
    fi
done
echo "repeat-runs: $runs runs of $frames frames, $differing differ from the first"
[ "$differing" -eq 0 ]
