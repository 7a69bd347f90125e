#!/usr/bin/env bash
# Builds the project and runs all its tests.
#   scripts/test.sh              release build in build/, every test
#   scripts/test.sh --sanitize   address+undefined sanitizer build in build-asan/,
#                                every test under the sanitizers
# With ZEPH_WARNINGS_AS_ERRORS=ON in the environment a compiler warning fails the build.
# CTest runs, side by side, each GoogleTest test in a process of its own
# (label "each") and each test executable whole (label "whole": the tests
# Whole.*, the larger executables in shards, each shard one process that
# runs its share of the tests one after the other), with the tests that are
# not GoogleTest tests (scripts, layers, the sample writer, the fuzz
# regressions). Under the sanitizers the whole runs take the place of the
# processes of each test, which the release pass gives: every test runs
# once there, in its executable's run. ZEPH_JOBS (scripts/jobs.sh) sets how
# many jobs run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

. ./scripts/jobs.sh
"./scripts/install-deps.sh"

werror="-DZEPH_WARNINGS_AS_ERRORS=${ZEPH_WARNINGS_AS_ERRORS:-OFF}"

if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEPH_SANITIZE=ON "$werror" >/dev/null
  cmake --build "$build" -j "$jobs"
  # Any sanitizer report ends the test with a failure; the whole-program
  # runs use the sanitized zephlot, whose report fails its exit status.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd "$build" && ctest -j "$jobs" --output-on-failure --timeout 300 --label-exclude each)
else
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror" >/dev/null
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest -j "$jobs" --output-on-failure --timeout 300)
fi
