#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs
# each one for a while.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# SECONDS (default 30) is the time of each target; the targets (default all
# six: zdx model_files group directives converter colour_table) run side by
# side, at most ZEPH_JOBS of them at a time (scripts/jobs.sh). Each starts
# from its seed corpus and the corpus it grew before
# (build-fuzz/corpus/TARGET); an input that makes a target fail is written
# to build-fuzz/findings/TARGET/ and the script ends with status 1. Keep
# such an input in fuzz/regressions/TARGET/ once the fault is mended: CTest
# runs them all in the normal build. With ZEPH_WARNINGS_AS_ERRORS=ON in the
# environment a compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

. ./scripts/jobs.sh
"./scripts/install-deps.sh"

seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(zdx model_files group directives converter colour_table)

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPH_FUZZ=ON \
  "-DZEPH_WARNINGS_AS_ERRORS=${ZEPH_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
# Only the targets to run (and their seeds), not the rest of the project.
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

# At most $jobs targets run at a time; the next starts when one ends.
status=0
declare -A target_of=()
report() {
  local t=${target_of[$1]}
  if [ "$2" -eq 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/findings/$t.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/findings/$t.log")
    echo "fuzz $t: ${runs:-?} inputs, ${rate:-?} a second, no finding"
  else
    echo "fuzz $t: FAILED, see $build/findings/$t.log and the input in $build/findings/$t/"
    status=1
  fi
  unset "target_of[$1]"
}
wait_for_one() {
  local pid code=0
  wait -n -p pid || code=$?
  report "$pid" "$code"
}
for t in "${targets[@]}"; do
  while [ ${#target_of[@]} -ge "$jobs" ]; do wait_for_one; done
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=3000 -print_final_stats=1 \
    -artifact_prefix="$PWD/$build/findings/$t/" "$build/corpus/$t" "$build/fuzz/seeds/$t" \
    > "$build/findings/$t.log" 2>&1 &
  target_of[$!]=$t
done
while [ ${#target_of[@]} -gt 0 ]; do wait_for_one; done
exit $status
