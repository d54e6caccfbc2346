#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) and
# runs them, all at once or one by one:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 600 seconds, every target
# Each target starts from its seed corpus fuzz/corpus/NAME with its dictionary (fuzz/dict: the XML
# readers get xml.dict, with DOCTYPEs, entities, CDATA and comments, joined to their own) and
# its largest input (room for entity expansion, symbol fan-out and long texts), and keeps what it
# learns in
# build-fuzz/corpus/NAME; anything found lands in build-fuzz/findings/NAME/ and the run fails.
# Standard error of the targets is closed during runs (libFuzzer keeps its own reports); replay
# one input with build-fuzz/bin/fuzz_NAME FILE, and ZEL_FUZZ_VERBOSE=1 to see the log lines too.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
build=${FUZZ_BUILD:-build-fuzz}
mkdir -p "$build"
build=$(realpath "$build")

bash scripts/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_FUZZ=ON \
    -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(sed -n 's/^zel_add_fuzzer(\([a-z_0-9]*\).*/\1/p' fuzz/CMakeLists.txt)
fi
cmake --build "$build" -j "$(nproc)" --target fuzz_make_seeds "${targets[@]/#/fuzz_}" >/dev/null

# Sanitizer settings: leaks count as findings; Mesa's own allocations at context creation (the
# PVR target) happen once at start-up, outside any input, so they are not seen per input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}

# Several targets at once, one core each (FUZZ_JOBS at most, default every core); the rest wait
# for a free core.
jobs_max=${FUZZ_JOBS:-$(nproc)}
failed=0
pids=()
# The dictionary files of a target and its largest input in bytes (libFuzzer's default otherwise).
dictionaries() {
    case "$1" in
        scene) echo xml scene ;;
        emitter) echo xml emitter ;;
        lockit) echo xml lockit ;;
        text_utils) echo xml text ;;
        text_layout) echo text ;;
        level) echo level ;;
    esac
}
max_len() {
    case "$1" in
        scene | emitter | lockit | text_utils | level) echo 65536 ;;
        text_layout) echo 262144 ;;
    esac
}
mkdir -p "$build/dict"

for name in "${targets[@]}"; do
    options=()
    parts=$(dictionaries "$name")
    if [ -n "$parts" ]; then
        : >"$build/dict/$name.dict"
        for part in $parts; do cat "fuzz/dict/$part.dict" >>"$build/dict/$name.dict"; done
        options+=("-dict=$build/dict/$name.dict")
    fi
    length=$(max_len "$name")
    [ -n "$length" ] && options+=("-max_len=$length")
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    rm -rf "$findings"   # what an earlier run found is in its log; the corpus keeps the rest
    mkdir -p "$corpus" "$findings" "$build/logs"
    cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do sleep 1; done
    (
        cd "$build/share/zel-bricks"   # the staged data root: readers that follow paths find assets
        "$build/bin/fuzz_$name" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$findings/" -print_final_stats=1 -close_fd_mask=2 "$corpus" \
            >"$build/logs/$name.log" 2>&1
    ) &
    pids+=("$!:$name")
done

for entry in "${pids[@]}"; do
    pid=${entry%%:*}
    name=${entry#*:}
    if wait "$pid"; then status=ok; else status=FAILED; failed=1; fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$build/logs/$name.log" | tail -1 || true)
    found=$(ls "$build/findings/$name" | wc -l)
    printf '%-14s %-7s %10s runs  %-10s findings: %s\n' "$name" "$status" "${runs:-?}" "${cov:-}" "$found"
done
[ "$failed" -eq 0 ] || echo "see $build/logs/NAME.log and $build/findings/NAME/" >&2
exit "$failed"
