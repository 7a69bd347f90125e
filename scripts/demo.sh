#!/usr/bin/env bash
# The main job: builds the project, writes a sample model file pair with the
# project's fixture writer into demo-out/, converts it to netCDF with
# zdx2cdf and shows the netCDF header, then runs zephlot on the sample file
# with a few directives (attach, title, a listing, a request, quit) and
# reports its metafile.
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target model_sample zdx2cdf zephlot

mkdir -p demo-out
rm -f demo-out/sample.des demo-out/sample.zdx demo-out/sample.cdf demo-out/gmeta demo-out/OUT_DIA demo-out/dir.*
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
echo "zephlot on demo-out/sample (directives from demo-out/directives):"
cat > demo-out/directives <<'DIRECTIVES'
! Attach the sample file as file 1, set a title, list the extremes of
! the potential temperature, request it at model level 2, end.
_FILE1_'sample'
CTITT1='Demo run'
PRINT THM MNMX
THM_K_2
QUIT
DIRECTIVES
(cd demo-out && ../build/zephlot/zephlot < directives)
echo
echo "Listing demo-out/OUT_DIA:"
cat demo-out/OUT_DIA
echo "Journal: $(cd demo-out && ls dir.* | tail -1)"
echo "Metafile demo-out/gmeta: $(ncgmstat -c demo-out/gmeta) frame(s)"
echo "Drawing sections and curves with zephlot is still to come."
