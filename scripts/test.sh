#!/usr/bin/env bash
# Builds the project and runs all its tests.
#   scripts/test.sh              release build in build/, every test
#   scripts/test.sh --sanitize   address+undefined sanitizer build in build-asan/, every test
# With ZEPH_WARNINGS_AS_ERRORS=ON in the environment a compiler warning fails the build.
# CTest runs each test in a process of its own; then each test executable
# runs whole once more. ZEPH_JOBS (scripts/jobs.sh) sets how many jobs run
# side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

. ./scripts/jobs.sh
"./scripts/install-deps.sh"

werror="-DZEPH_WARNINGS_AS_ERRORS=${ZEPH_WARNINGS_AS_ERRORS:-OFF}"

# Each test executable once more, run whole in one process (at most $jobs
# at a time): the tests must pass without the process of its own that
# CTest gives each of them. The output of each goes to BUILD/whole/NAME.log.
# SKIP names an executable left out; with SHARDS, each executable runs as
# that many processes, each of which runs its share of the tests in turn.
run_each_executable_whole() {
  local build=$1 skip=${2:-} shards=${3:-1} status=0 folder exe pid code shard log
  declare -A name_of=()
  rm -rf "$build/whole" && mkdir -p "$build/whole"
  finish_one() {
    code=0
    wait -n -p pid || code=$?
    if [ "$code" -ne 0 ]; then
      echo "whole run of ${name_of[$pid]}: FAILED (status $code), see $build/whole/${name_of[$pid]}.log"
      grep -E '^\[  FAILED  \]' "$build/whole/${name_of[$pid]}.log" | head -20 || true
      status=1
    fi
    unset "name_of[$pid]"
  }
  while IFS=$'\t' read -r folder exe; do
    [ -n "$exe" ] && [ "$(basename "$exe")" != "$skip" ] || continue
    for ((shard = 0; shard < shards; ++shard)); do
      while [ ${#name_of[@]} -ge "$jobs" ]; do finish_one; done
      log=$(basename "$exe")
      [ "$shards" -gt 1 ] && log+=".$shard"
      (cd "$folder" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard exec timeout 1800 "$exe") \
        > "$build/whole/$log.log" 2>&1 &
      name_of[$!]=$log
    done
  done < <(tac "$build/test_executables.txt")  # the longest, the whole-program runs, listed last: started first
  while [ ${#name_of[@]} -gt 0 ]; do finish_one; done
  [ "$status" -eq 0 ] && echo "whole runs: every test executable passed"
  return $status
}

if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEPH_SANITIZE=ON "$werror" >/dev/null
  cmake --build "$build" -j "$jobs"
  # Any sanitizer report ends the test with a failure; the whole-program
  # runs use the sanitized zephlot, whose report fails its exit status.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd "$build" && ctest -j "$jobs" --output-on-failure --timeout 300)
  # The whole-program runs start the sanitized zephlot of each of their
  # tests anyway, and the release build runs their executable whole: only
  # the unit tests are run whole under the sanitizers, in three shards each
  # (the slowest takes minutes alone).
  run_each_executable_whole "$build" test_e2e 3
else
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror" >/dev/null
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest -j "$jobs" --output-on-failure --timeout 300)
  run_each_executable_whole "$build"
fi
