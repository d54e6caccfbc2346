#!/usr/bin/env bash
# The soak run: the headless runner plays the game by itself for many frames, twice at once. The
# autoplayer wins the campaign (menu, the four levels and their win sequences, back to the menu),
# then wins two more levels and lets go in the third, so that game is lost (the GAME OVER
# sequence, back to the menu), and starts again: --autoplay-lose-every 7. Before its first frame
# each run loads every level once (--warm-up), so the first start of a level (its pictures,
# definitions and buffers) is not taken for growth.
#   - the ordinary build, its resident memory (VmRSS) sampled from /proc while it runs, with the
#     check that it grows by no more than 2 MB after the warm-up (the first fifth of the run:
#     the highest sample of the last fifth against the highest of the fifth after the warm-up);
#   - the AddressSanitizer build (scripts/sanitize.sh's, build-asan), whose LeakSanitizer report
#     at exit must be empty apart from scripts/lsan.supp.
#   scripts/soak.sh [FRAMES]          default 100000 frames of 1/60 s
# Environment: SOAK_BUILD (default build), SANITIZE_BUILD (default build-asan), SOAK_INTERVAL
# (seconds between samples, default 1), SOAK_OUT (default build-soak: logs and rss.tsv),
# SOAK_LOSE_EVERY (the autoplayer loses every Nth level started, default 7; 0 never),
# SOAK_SIZE (window, default 128x96: the game's objects do not depend on it, and llvmpipe
# fills a full-size window many times slower). llvmpipe draws on one thread in both runs.
# Exit status 0 when both checks pass.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${1:-100000}
size=${SOAK_SIZE:-128x96}
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
build=$(realpath -m "${SOAK_BUILD:-build}")
asan=$(realpath -m "${SANITIZE_BUILD:-build-asan}")
interval=${SOAK_INTERVAL:-1}
lose_every=${SOAK_LOSE_EVERY:-7}
play=(--warm-up --autoplay)
[ "$lose_every" -gt 0 ] && play=(--warm-up --autoplay-lose-every "$lose_every")
out=${SOAK_OUT:-build-soak}
limit_kb=2048
mkdir -p "$out"
out=$(realpath "$out")
# The autoplayer enters its games in the high scores: a table of the soak's own, afresh, never
# the player's.
rm -rf "$out/home"
export XDG_DATA_HOME="$out/home/data" XDG_CONFIG_HOME="$out/home/config"

bash scripts/install-deps.sh >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
[ -f "$asan/CMakeCache.txt" ] || cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEL_SANITIZE=address,undefined -DZEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j 4 --target zel-run stage-data >/dev/null
cmake --build "$asan" -j 4 --target zel-run stage-data >/dev/null

# The leak run, in the background: leaks are reported when the process exits.
(
    export ASAN_OPTIONS="detect_leaks=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    "$asan/bin/zel-run" --data "$asan/share/zel-bricks" "${play[@]}" --frames "$frames" --size "$size" --log "$out/asan.log" \
        >"$out/asan.stdout" 2>"$out/asan.stderr"
) &
asan_pid=$!

# The memory run, sampled while it goes.
start=$EPOCHREALTIME
"$build/bin/zel-run" --data "$build/share/zel-bricks" "${play[@]}" --frames "$frames" --size "$size" --log "$out/soak.log" \
    >"$out/soak.stdout" 2>"$out/soak.stderr" &
pid=$!
printf 'seconds\trss_kb\n' >"$out/rss.tsv"
while kill -0 "$pid" 2>/dev/null; do
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && awk -v a="$start" -v b="$EPOCHREALTIME" -v r="$rss" 'BEGIN { printf "%.1f\t%s\n", b - a, r }' >>"$out/rss.tsv"
    sleep "$interval"
done
status=0
wait "$pid" || status=$?
elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%d", b - a }')

failed=0
echo "memory run: $frames frames in $elapsed s, exit status $status"
[ "$status" -eq 0 ] || failed=1
# What the autoplayer went through, from the runner's progress lines ("zel-run: frame N: menu").
if grep -q 'zel-run: frame [0-9]*: ' "$out/soak.log"; then
    echo "screens entered (times):"
    sed -n 's/.*zel-run: frame [0-9]*: \([a-z]*\( level [0-9-]*\)\{0,1\}\).*/\1/p' "$out/soak.log" |
        sort | uniq -c | sed 's/^/  /'
fi
# Ten rows of the samples, then the check.
awk -v limit="$limit_kb" 'NR == 1 { next }
    { t[++n] = $1; r[n] = $2 }
    END {
        if (n < 5) { print "too few samples (" n "): the run ended too soon"; exit 1 }
        step = n / 10; if (step < 1) step = 1
        printf "%10s %10s\n", "seconds", "VmRSS kB"
        for (i = 1; i <= n; i += step) printf "%10.1f %10d\n", t[int(i)], r[int(i)]
        printf "%10.1f %10d\n", t[n], r[n]
        # The allocator takes and gives back memory in steps, so single samples swing by a MB;
        # the highest sample of the fifth after the warm-up is compared with the highest of
        # the last fifth.
        warm = int(n / 5); if (warm < 1) warm = 1
        base = 0; for (i = warm + 1; i <= 2 * warm; ++i) if (r[i] > base) base = r[i]
        last = 0; for (i = n - warm + 1; i <= n; ++i) if (r[i] > last) last = r[i]
        peak = 0; for (i = warm + 1; i <= n; ++i) if (r[i] > peak) peak = r[i]
        printf "after the warm-up (%.1f s): at most %d kB just after it, at most %d kB in the last fifth,\n", t[warm], base, last
        printf "at most %d kB in all: growth %d kB (limit %d)\n", peak, last - base, limit
        exit (last - base > limit) ? 1 : 0
    }' "$out/rss.tsv" || failed=1

asan_status=0
wait "$asan_pid" || asan_status=$?
echo "leak run (AddressSanitizer): exit status $asan_status"
if grep -q 'ERROR: LeakSanitizer\|ERROR: AddressSanitizer\|runtime error' "$out/asan.stderr"; then
    grep -A3 'ERROR:\|runtime error\|SUMMARY' "$out/asan.stderr" | head -40
    failed=1
elif [ "$asan_status" -ne 0 ]; then
    tail -5 "$out/asan.stderr"
    failed=1
else
    echo "LeakSanitizer: no leak at exit"
fi
grep -A20 'Suppressions used' "$out/asan.stderr" || true
exit "$failed"
