#!/usr/bin/env bash
# The main job: builds the project, writes a sample model file pair with the
# project's fixture writer into demo-out/, converts it to netCDF with
# zdx2cdf and shows the netCDF header.
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target model_sample zdx2cdf

mkdir -p demo-out
rm -f demo-out/sample.des demo-out/sample.zdx demo-out/sample.cdf
build/tests/fixtures/model_sample demo-out/sample
echo
echo "Wrote demo-out/sample.des and demo-out/sample.zdx."
echo
build/converter/zdx2cdf demo-out/sample.zdx
echo
echo "netCDF file: $(pwd)/demo-out/sample.cdf"
echo
ncdump -h demo-out/sample.cdf
echo
echo "Drawing it with zephlot is still to come."
