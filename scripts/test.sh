#!/usr/bin/env bash
# Builds the project and runs all its tests.
#   scripts/test.sh              release build in build/, every test
#   scripts/test.sh --sanitize   address+undefined sanitizer build in build-asan/, every test
# With ZEPH_WARNINGS_AS_ERRORS=ON in the environment a compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
werror="-DZEPH_WARNINGS_AS_ERRORS=${ZEPH_WARNINGS_AS_ERRORS:-OFF}"
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEPH_SANITIZE=ON "$werror" >/dev/null
  cmake --build "$build" -j "$jobs"
  # Any sanitizer report ends the test with a failure; the whole-program
  # runs use the sanitized zephlot, whose report fails its exit status.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd "$build" && ctest -j "$jobs" --output-on-failure --timeout 300)
else
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror" >/dev/null
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest -j "$jobs" --output-on-failure --timeout 300)
fi
