#!/usr/bin/env bash
# The main job: builds the project, writes a sample model file with the
# project's fixture writer into demo-out/, and lists its records.
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target zdx_sample

mkdir -p demo-out
rm -f demo-out/sample.zdx
build/tests/fixtures/zdx_sample demo-out/sample.zdx
echo
echo "Wrote demo-out/sample.zdx."
echo "Converting it with zdx2cdf and drawing it with zephlot are still to come."
