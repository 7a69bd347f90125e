#!/usr/bin/env bash
# The main job: builds the project, writes a sample model file pair with the
# project's fixture writer into demo-out/, converts it to netCDF with
# zdx2cdf and shows the netCDF header, then runs zephlot on the sample file
# with a few directives (attach, title, a listing, a horizontal section of
# the potential temperature at model level 5, quit), turns its metafile into
# the picture demo-out/section.png and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

"./scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target model_sample zdx2cdf zephlot

mkdir -p demo-out
rm -f demo-out/sample.des demo-out/sample.zdx demo-out/sample.cdf demo-out/gmeta demo-out/OUT_DIA demo-out/dir.* \
  demo-out/section.sun demo-out/section.png demo-out/FICVAL
# A 40 x 30 grid of 10 km with 6 levels, large enough for a readable map;
# its potential temperature looks like a weather map (a north-south
# gradient, a warm and a cold anomaly).
build/tests/fixtures/model_sample demo-out/sample --weather --nx 40 --ny 30 --nz 6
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
! Attach the sample file as file 1, use our own first title, list the
! extremes of the potential temperature, draw its horizontal section at
! model level 5 at 3600 s (isolines over the map), end.
_FILE1_'sample'
LTITDEF=F
CTITT1='Demo - potential temperature at model level 5'
PRINT THM MNMX
THM_K_5_T_3600
QUIT
DIRECTIVES
(cd demo-out && ../build/zephlot/zephlot < directives)
echo
echo "Listing demo-out/OUT_DIA:"
cat demo-out/OUT_DIA
echo "Journal: $(cd demo-out && ls dir.* | tail -1)"
echo "Metafile demo-out/gmeta: $(ncgmstat -c demo-out/gmeta) frame(s)"

# The metafile as a picture: ctrans rasterises it, ImageMagick (the real
# one from Debian's package) writes the PNG.
convert_bin=/usr/bin/convert
[ -x "$convert_bin" ] || convert_bin=convert
if [ "$(ncgmstat -c demo-out/gmeta)" -lt 1 ]; then
  echo "zephlot drew no picture: see its output above." >&2
  exit 1
fi
ctrans -d sun -res 800x800 demo-out/gmeta > demo-out/section.sun 2>/dev/null
"$convert_bin" "demo-out/section.sun[0]" demo-out/section.png
rm -f demo-out/section.sun
echo
echo "Picture of the section: $(pwd)/demo-out/section.png"
