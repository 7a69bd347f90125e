#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs
# each one for a while.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# SECONDS (default 30) is the time of each target; the targets (default all
# six: zdx model_files group directives converter colour_table) run side by
# side. Each starts from its seed corpus and the corpus it grew before
# (build-fuzz/corpus/TARGET); an input that makes a target fail is written
# to build-fuzz/findings/TARGET/ and the script ends with status 1. Keep
# such an input in fuzz/regressions/TARGET/ once the fault is mended: CTest
# runs them all in the normal build. With ZEPH_WARNINGS_AS_ERRORS=ON in the
# environment a compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(zdx model_files group directives converter colour_table)
jobs=$(nproc 2>/dev/null || echo 4)

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPH_FUZZ=ON \
  "-DZEPH_WARNINGS_AS_ERRORS=${ZEPH_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=3000 -print_final_stats=1 \
    -artifact_prefix="$PWD/$build/findings/$t/" "$build/corpus/$t" "$build/fuzz/seeds/$t" \
    > "$build/findings/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/findings/$t.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/findings/$t.log")
    echo "fuzz $t: ${runs:-?} inputs, ${rate:-?} a second, no finding"
  else
    echo "fuzz $t: FAILED, see $build/findings/$t.log and the input in $build/findings/$t/"
    status=1
  fi
done
exit $status
