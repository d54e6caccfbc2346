#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer + UndefinedBehaviorSanitizer, leak checking on:
# the "asan" preset of CMakePresets.json, which sets the build tree (build-asan) and the sanitizer
# options, so `cmake --preset asan && cmake --build --preset asan && ctest --preset asan` is the
# same run by hand. A test that fails there runs up to twice more (the "until-pass" repeat of the
# preset): LeakSanitizer's own tracer now and then crashes at exit ("Tracer caught signal 11"):
# this toolchain's runtime guesses the bounds of a dlopen'd library's thread-local block from
# the bytes before it and reads a bogus range when the block sits 16 bytes past a page boundary.
# That says nothing of the program; a fault that repeats still fails. The children a test runs
# through testsupport::runChild are started again on that message by the runner itself.
# The ThreadSanitizer run of the loading thread is part of the ordinary suite (resources_tsan).
# A sanitizer report ends its test with a failure; scripts/lsan.supp names the leaks that are not
# the framework's (one inside libdbus, under the windowed game's audio start-up).
# Environment: JOBS (default: all cores), CMAKE_ARGS (extra cache settings for a new build tree).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

bash scripts/install-deps.sh
# shellcheck disable=SC2086
cmake --preset asan ${CMAKE_ARGS:-} >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
