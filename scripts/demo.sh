#!/usr/bin/env bash
# The main job: builds the project, writes a sample model file pair with the
# project's fixture writer into demo-out/, converts it to netCDF with
# zdx2cdf and shows the netCDF header, then runs zephlot on the sample file
# with a few directives (attach, title, a listing, a horizontal section of
# the potential temperature at model level 5 as isolines, the same section
# as colour areas under its isolines with a label bar, a vertical
# cross-section of it from the hill through the warm and the cold anomaly,
# the wind of model level 5 as arrows over the colour areas of the section,
# the streamlines of that wind, its direction as coloured stars, the wind
# in the plane of the cross-section as arrows over its colour areas, two
# days of the potential temperature and of the wind at one grid point
# against time, the potential temperature along one row of the grid at
# two levels as curves on common axes, a spectrum on log-log axes against
# the wave number with the -5/3 slope, then, on a second sample of 24
# hourly times, the
# time-height section of the potential temperature at a point of the
# cross-section with the wind there, the back-trajectories of six particles
# through the two samples and four files of the hours before, quit), turns
# the first fifteen pictures of its metafile into demo-out/section.png,
# demo-out/section-colour.png, demo-out/cross-section.png,
# demo-out/section-wind.png, demo-out/streamlines.png,
# demo-out/wind-direction.png, demo-out/cross-section-wind.png,
# demo-out/time-series.png, demo-out/xy-curves.png, demo-out/spectrum.png,
# demo-out/time-height.png, demo-out/station-section.png (the time-height
# section of the potential temperature at a station of the second sample),
# demo-out/trajectories.png, demo-out/trajectories-height.png and
# demo-out/trajectories-y-height.png, then, on
# a sample whose columns follow a sounding-like atmosphere up to 16 km, a
# sounding at one grid point on the skewed-temperature log-pressure chart
# and two vertical profiles of the potential temperature at a point of the
# cross-section (demo-out/sounding.png and demo-out/profile.png), writes
# demo-out/index.html, a page showing each picture with the directives that
# made it, and says where they are.
set -euo pipefail
cd "$(dirname "$0")/.."

. ./scripts/jobs.sh
"./scripts/install-deps.sh"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target model_sample zdx2cdf zephlot

mkdir -p demo-out
rm -f demo-out/sample.des demo-out/sample.zdx demo-out/sample.cdf demo-out/gmeta demo-out/OUT_DIA demo-out/dir.* \
  demo-out/series.des demo-out/series.zdx demo-out/time-height.png demo-out/station-section.png \
  demo-out/section.sun demo-out/section.png demo-out/section-colour.png demo-out/cross-section.png \
  demo-out/section-wind.png demo-out/streamlines.png demo-out/wind-direction.png demo-out/cross-section-wind.png \
  demo-out/time-series.png demo-out/xy-curves.png demo-out/spectrum.png demo-out/trajectories.png demo-out/trajectories-height.png \
  demo-out/trajectories-y-height.png demo-out/sounding.des demo-out/sounding.zdx demo-out/sounding.png demo-out/profile.png \
  demo-out/sample-?h.des demo-out/sample-?h.zdx demo-out/index.html demo-out/FICVAL
# A 40 x 30 grid of 10 km with 6 levels, large enough for a readable map;
# its potential temperature looks like a weather map (a north-south
# gradient, a warm and a cold anomaly), its wind turns counter-clockwise
# about the middle of the domain, and its air rises over the warm anomaly
# and sinks over the cold one. It also holds series of one grid point over
# two days, every 3 hours, spectra along x and a spectrum of the energy of
# the vertical wind against the vertical wave number, and Lagrangian
# tracers that tell where the air of every point was an hour before:
# turned back with the wind, 180 m lower.
build/tests/fixtures/model_sample demo-out/sample --weather --rotation --vertical-wind --time-series --tracers \
  --spectra --nx 40 --ny 30 --nz 6
# The same grid and weather over a day: 24 hourly times.
build/tests/fixtures/model_sample demo-out/series --weather --rotation --times 24 --tracers --nx 40 --ny 30 --nz 6 \
  >/dev/null
# Four files of the hours before, with the same steady flow, carry the
# back-trajectories further.
for h in 1 2 3 4; do
  build/tests/fixtures/model_sample "demo-out/sample-${h}h" --weather --rotation --vertical-wind --tracers \
    --nx 40 --ny 30 --nz 6 >/dev/null
done
# The same grid with columns like a real sounding: the standard atmosphere
# up to 16 km on 32 levels, warming by 1 K an hour near the ground, moist
# below with a dry layer near 4 km, the wind strengthening and veering
# with height (from 217 degrees at the ground to 273 at the tropopause).
build/tests/fixtures/model_sample demo-out/sounding --sounding --nx 40 --ny 30 >/dev/null
echo
echo "Wrote demo-out/sample.des and demo-out/sample.zdx (and series, sample-1h to sample-4h)."
echo
build/converter/zdx2cdf demo-out/sample.zdx
echo
echo "netCDF file: $(pwd)/demo-out/sample.cdf"
echo
ncdump -h demo-out/sample.cdf
echo
echo "zephlot on demo-out/sample (directives from demo-out/directives):"
# The directives of each picture; the second picture follows the first in
# the same run, so it keeps the settings given before it.
first_picture=$(cat <<'DIRECTIVES'
! Attach the sample file as file 1, list the extremes of the potential
! temperature, draw its horizontal section at model level 5 at 3600 s
! (isolines over the map). Our own titles (LTITDEF=F: the CTIT... texts
! are drawn only then): the field with its unit and time on top, the axes
! named, the name of the y axis turned (L90TITYM) left of its labels, in
! a viewport that leaves room for it. The map covers the whole grid, halo
! included (NIINF=1 ... NJSUP=31), so that its axes divide every 10 grid
! points, 100 km (NCHPCITV...: 4 and 3 major divisions, of 10 minor ones
! each), labelled as integers (LFMTAXEX, CFMTAXEX); an isoline every
! whole kelvin (NIMNMX=0, XDIAINT=1.).
_FILE1_'sample'
PRINT THM MNMX
LTITDEF=F
CTITT1='Potential temperature (K) at model level 5, 1 h'
CTITXM='Grid point I (10 km apart)'
CTITYM='Grid point J (10 km apart)'
L90TITYM=T XPOSTITYM=0.03
LVPTUSER=T XVPTL=0.1 XVPTR=0.9 XVPTB=0.1 XVPTT=0.9
NIINF=1 NISUP=41 NJINF=1 NJSUP=31
NCHPCITVXMJ=4 NCHPCITVXMN=10 NCHPCITVYMJ=3 NCHPCITVYMN=10
LFMTAXEX=T LFMTAXEY=T
CFMTAXEX='I2'
CFMTAXEY='I2'
NIMNMX=0 XDIAINT=1.
THM_K_5_T_3600
DIRECTIVES
)
second_picture=$(cat <<'DIRECTIVES'
! The same section with the intervals between the isolines filled in
! colours (blue for the cold air, red for the warm), the isolines drawn
! over them, and a label bar right of the map, for which the map leaves
! room (a viewport ending at 0.85 of the frame).
LCOLAREA=T
XVPTR=0.85
CTITT1='Potential temperature (K) at model level 5, 1 h, colour areas'
THM_K_5_T_3600
DIRECTIVES
)
third_picture=$(cat <<'DIRECTIVES'
! A vertical cross-section between the grid points (3, 3) and (35, 27):
! 400 km from the hill in the south-west over the warm anomaly to the cold
! one in the north-east, from the ground to 3500 m (XHMIN, XHMAX); the
! colour areas of the picture before, a viewport that leaves room for the
! label bar. Both axes in km (LFACTAXEX, LFACTAXEY: the metres multiplied
! by 0.001), the distance labelled as an integer, the height with one
! decimal; a tick every 100 km and every 500 m (NCVITVXMJ=4,
! NCVITVYMJ=7), with five minor ones in each.
LDEFCV2IND=T NIDEBCV=3 NJDEBCV=3 NIFINCV=35 NJFINCV=27
LVPTVUSER=T XVPTVL=0.1 XVPTVR=0.85 XVPTVB=0.12 XVPTVT=0.88
XHMIN=0. XHMAX=3500.
LFACTAXEX=T XFACTAXEX=0.001
LFACTAXEY=T XFACTAXEY=0.001
CFMTAXEX='I3'
CFMTAXEY='F3.1'
NCVITVXMJ=4 NCVITVXMN=5 NCVITVYMJ=7 NCVITVYMN=5
CTITT1='Potential temperature (K) over the hill and the anomalies, 1 h'
CTITXM='Distance along the section (km)'
CTITYM='Height (km)'
THM_CV__T_3600
DIRECTIVES
)
fourth_picture=$(cat <<'DIRECTIVES'
! Back to the horizontal section in colour, and over it, as the second
! layer of the picture (_ON_), the wind of the same level as arrows at
! every second point, the largest 5 % of the map's width long and drawn a
! little thicker; the arrows of the smallest and of the largest wind, with
! their speeds in m/s, under the map. The axes of the map as in the first
! picture: no factor, integer labels, their own names.
NISKIP=2 XVRL=0.05 XLWV=1.5
LFACTAXEX=F LFACTAXEY=F
CFMTAXEX='I2'
CFMTAXEY='I2'
CTITXM='Grid point I (10 km apart)'
CTITYM='Grid point J (10 km apart)'
CTITT1='Wind (m/s) at model level 5 over the potential temperature (K)'
THM_K_5_T_3600_ON_UMVM_K_5_T_3600
DIRECTIVES
)
fifth_picture=$(cat <<'DIRECTIVES'
! The same wind as streamlines, the lines it blows along, with arrowheads
! twice as long as by default; NISKIP=2 still holds and thins them.
LSTREAM=T XARLSTR=0.02
CTITT1='Streamlines of the wind at model level 5, 1 h'
UMVM_K_5_T_3600
DIRECTIVES
)
sixth_picture=$(cat <<'DIRECTIVES'
! The direction the wind of the same level blows from, in degrees from
! geographic north: a star at every point in the colour of its 30-degree
! sector, the key right of the map.
LSTREAM=F
CTITT1='Direction the wind blows from (degrees) at model level 5, 1 h'
DIRUMVM_K_5_T_3600
DIRECTIVES
)
seventh_picture=$(cat <<'DIRECTIVES'
! The cross-section of the third picture in colour, and over it the wind
! in its plane (the wind along the section with the vertical wind) as
! arrows at every point and level (NISKIP=1), both components in m/s on
! the same scale (LDILW=F: the vertical wind is not stretched by the
! aspect ratio of the picture); the axes in km again.
NISKIP=1 LDILW=F
LFACTAXEX=T LFACTAXEY=T
CFMTAXEX='I3'
CFMTAXEY='F3.1'
CTITXM='Distance along the section (km)'
CTITYM='Height (km)'
CTITT1='Wind (m/s) in the plane of the cross-section, 1 h'
THM_CV__T_3600_ON_ULMWM_CV__T_3600
DIRECTIVES
)
eighth_picture=$(cat <<'DIRECTIVES'
! Two days at one grid point, every 3 hours: the potential temperature
! (its daily cycle over the warming of the run) and the wind component
! UM against time, two curves in one band with their value axes on either
! side, on bounds of our own (LMNMXUSER=T with XFTMIN_name, XFTMAX_name,
! named by the variable of the curve) in seven divisions each: every 5 K
! and every 2 m/s. The time axis in hours, its labels without factor or
! format again, the y axis without a name of ours; each curve in its own
! colour.
LFACTAXEX=F LFACTAXEY=F LFMTAXEX=F LFMTAXEY=F LCOLINE=T
LMNMXUSER=T
XFTMIN_THM=285. XFTMAX_THM=320.
XFTMIN_UM=12. XFTMAX_UM=26.
NFTITVYMJ=7
CTITT1='Two days at grid point (4, 3), model level 3'
CTITXM='Time (h)'
CTITYM='DEFAULT'
PTHM_FT__ON_PUM_FT_
DIRECTIVES
)
xy_picture=$(cat <<'DIRECTIVES'
! The potential temperature along the row J=15 of the whole grid at model
! levels 5 and 2: a window one row wide draws its parts as curves on
! common axes against the distance from the first point, here in km (400
! km, a tick every 100 km), the ordinate from 288 to 300 K with a tick
! every 2 K (XVARMIN, XVARMAX, NXYITVYMJ=6); each curve with its legend
! above the frame (the warm anomaly, then the cold one, colder near the
! ground), named by the user (LVARNPHUSER). The unit of the x axis at its
! end is left out (CTITXR='WHITE'): the axis is named in full below it.
NIINF=1 NISUP=41 NJINF=15 NJSUP=15
LMNMXUSER=F
LFACTAXEX=T LFMTAXEX=T
CFMTAXEX='I3'
NXYITVXMJ=4 NXYITVXMN=5
XVARMIN=288. XVARMAX=300. NXYITVYMJ=6 NXYITVYMN=2
LVARNPHUSER=T CVARNPH1='THM level 5' CVARNPH2='THM level 2'
CTITT1='Potential temperature (K) along the grid row 15, 1 h'
CTITXM='Distance along the row (km)'
CTITXR='WHITE'
CTITYM='Potential temperature (K)'
THM_K_5_T_3600_ON_THM_K_2_T_3600
DIRECTIVES
)
spectrum_picture=$(cat <<'DIRECTIVES'
! The window, the ordinate, the x axis and the legends back to their own
! for the pictures that follow.
NIINF=0 NISUP=0 NJINF=0 NJSUP=0 LVARNPHUSER=F
XVARMIN=0. XVARMAX=0. LFACTAXEX=F LFMTAXEX=F
CTITXR='DEFAULT'
! The spectrum of the group SPECZ, the energy of the vertical wind
! against the vertical wave number (its step, DOMEGAZ=9.8174770E-4 rad/m,
! is in the record comment), on log-log axes, with the -5/3 slope for
! comparison (LM5S3=T).
LM5S3=T
SPECZ_LSPLO__T_3600
DIRECTIVES
)
ninth_picture=$(cat <<'DIRECTIVES'
! A day at one point: attach the sample of 24 hourly times as file 2 and
! draw, at point 8 of the cross-section of the third picture, the
! potential temperature against time and height in colour, with the wind
! there as arrows over it (every second hour, NISKIPVX=2). The height in
! km up to 3500 m again, the name of the levels at the top of the y axis
! left out (CTITYT='WHITE'); an isoline every kelvin still.
_FILE2_'series'
CTITT1='Potential temperature (K) and wind over a day at one point'
LDEFCV2IND=T NIDEBCV=3 NJDEBCV=3 NIFINCV=35 NJFINCV=27
PROFILE=8 NISKIPVX=2 LCOLINE=F
LFACTAXEY=T LFMTAXEY=T
CFMTAXEY='F3.1'
CTITXM='Time (h)'
CTITYM='Height (km)'
CTITYT='WHITE'
THM_PVT__T_3600_TO_86400_ON_UMVM_PVT__T_3600_TO_86400
DIRECTIVES
)
station_picture=$(cat <<'DIRECTIVES'
! The same sample holds the columns of two stations (the group STATIONS,
! three levels at 150, 500 and 1000 m): the potential temperature at
! station 1 over its three hours, each level at its height; the height in
! metres up to 1000 m, a tick every 250 m; an isoline every 0.25 K.
CTITT1='Potential temperature (K) at station 1'
CTITT2='Station 1 - levels at 150, 500 and 1000 m'
XHMAX=1000. NCVITVYMJ=4 XDIAINT=0.25
LFACTAXEY=F
CFMTAXEY='I4'
CTITYM='Height (m)'
STATIONS_PVT__N_1_P_1_T_3600_TO_10800
DIRECTIVES
)
tenth_picture=$(cat <<'DIRECTIVES'
! Where did the air come from? Four files of the hours before are attached
! after the two samples; six particles start 100 km around the middle of
! the domain at 1200 to 3700 m. Each of the six files moves them an hour
! back with its tracers (the flow is the same in all of them): the
! back-trajectories turn against the wind and climb down the rising air.
! The frames keep their own top titles (CTITT1='DEFAULT'); with LCOLINE=T
! each path has its own colour and its markers the colour of their height
! class. Three frames: the map (here), the x-height and y-height planes.
! The map takes the default viewport again (LVPTUSER=F), which leaves room
! on its left for the labels of its y axis in metres; the heights, the
! divisions of vertical frames and the axis labels back to their own.
_FILE3_'sample-1h'
_FILE4_'sample-2h'
_FILE5_'sample-3h'
_FILE6_'sample-4h'
XXPART=295000.,245000.,145000.,95000.,145000.,245000.,9999.
XYPART=145000.,231600.,231600.,145000.,58400.,58400.,9999.
XZPART=1200.,1700.,2200.,2700.,3200.,3700.,9999.
XHMIN=0. XHMAX=0. LFMTAXEY=F
NCVITVXMJ=5 NCVITVXMN=1 NCVITVYMJ=10 NCVITVYMN=1
CTITT1='DEFAULT'
CTITT2='Back-trajectories of six particles over six hours'
LCOLINE=T LVPTUSER=F
LTRAJ3D=T
DIRECTIVES
)
sounding_picture=$(cat <<'DIRECTIVES'
! A sounding: attach the sounding-like sample as file 7 and draw the
! column of grid point (20, 15) at 3 h on the skewed-temperature
! log-pressure chart (isotherms slanting right, dry adiabats in green,
! moist adiabats and mixing-ratio lines dashed): the temperature and the
! dew point with a mark every fourth level, the wind as arrows on the
! staff at the right.
_FILE7_'sounding'
CTITT1='Sounding at grid point (20, 15) at 3 h'
NIRS=20 NJRS=15
THM_RS__T_10800
DIRECTIVES
)
profile_picture=$(cat <<'DIRECTIVES'
! Vertical profiles of the potential temperature at point 8 of the
! cross-section, at 1 h and at 3 h, in one frame and in two colours: the
! air near the ground has warmed, the troposphere is stable and the
! stratosphere above 11 km much more so. From the ground to 16 km with a
! tick every 2000 m (XHMIN, XHMAX, NPVITVYMJ=8), the values from 280 to
! 420 K with a tick every 20 K (LMNMXUSER=T with XPVMIN_THM, XPVMAX_THM,
! NPVITVXMJ=7), both labelled as integers; the name of the x axis in a
! size of our own (XSZTITXM).
CTITT1='DEFAULT'
CTITT2='DEFAULT'
LCOLINE=T
XHMIN=0. XHMAX=16000.
LFMTAXEX=T LFMTAXEY=T
CFMTAXEX='I3'
CFMTAXEY='I5'
NPVITVXMJ=7 NPVITVYMJ=8
LMNMXUSER=T XPVMIN_THM=280. XPVMAX_THM=420.
CTITXM='Potential temperature (K)'
XSZTITXM=0.01
CTITYM='Height (m)'
THM_PV__T_3600_ON_THM_PV__T_10800
DIRECTIVES
)
printf '%s\n' "$first_picture" "$second_picture" "$third_picture" "$fourth_picture" "$fifth_picture" \
  "$sixth_picture" "$seventh_picture" "$eighth_picture" "$xy_picture" "$spectrum_picture" "$ninth_picture" \
  "$station_picture" "$tenth_picture" "$sounding_picture" "$profile_picture" QUIT > demo-out/directives
cat demo-out/directives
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
pictures=(section section-colour cross-section section-wind streamlines wind-direction cross-section-wind time-series
  xy-curves spectrum time-height station-section trajectories trajectories-height trajectories-y-height)
frames=$(ncgmstat -c demo-out/gmeta)
if [ "$frames" -ne $((${#pictures[@]} + 2)) ]; then
  echo "zephlot drew $frames frame(s), not the $((${#pictures[@]} + 2)) pictures of the page: see its output above." >&2
  exit 1
fi
ctrans -d sun -res 800x800 demo-out/gmeta > demo-out/section.sun 2>/dev/null
for k in "${!pictures[@]}"; do
  "$convert_bin" "demo-out/section.sun[$k]" "demo-out/${pictures[$k]}.png"
done
# The sounding and the profiles are the last two frames.
"$convert_bin" "demo-out/section.sun[$((frames - 2))]" demo-out/sounding.png
"$convert_bin" "demo-out/section.sun[$((frames - 1))]" demo-out/profile.png
rm -f demo-out/section.sun

# A page with every picture and the directives that made it.
html_text() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }
{
  cat <<'HTML'
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>zephlot demo</title>
<style>
body { font-family: sans-serif; margin: 2em; max-width: 60em; }
pre { background: #f4f4f4; padding: 0.8em; overflow-x: auto; }
img { border: 1px solid #ccc; max-width: 100%; }
</style>
</head>
<body>
<h1>zephlot demo</h1>
<p>Pictures drawn by <code>zephlot</code> from the sample model file <code>sample</code>
(a 40 x 30 conformal grid of 10 km with 6 levels), each with the directives that made it.
The directives of a picture follow those of the pictures before it in the same run
(<code>directives</code>); the run ends with <code>QUIT</code>.
The pictures are set up as for a report: titles of our own (<code>LTITDEF=F</code> with the
<code>CTIT...</code> slots: a title text is drawn only with it), axes named with their units,
distances and heights in km (<code>LFACTAXEX</code>, <code>LFACTAXEY</code>), labels in formats of
our own (<code>LFMTAXEX</code> with <code>CFMTAXEX=</code>, and the same for y), the vertical range
(<code>XHMIN</code>, <code>XHMAX</code>), the bounds of curves and round ticks (the divisions
<code>NCHPCITV...</code>, <code>NCVITV...</code>, <code>NFTITV...</code>, <code>NXYITV...</code>,
<code>NPVITV...</code>). A setting holds until it is given again, so some blocks set back what an
earlier one changed.</p>
<ul>
<li><a href="#section">1. Potential temperature at model level 5: isolines</a></li>
<li><a href="#section-colour">2. The same section as colour areas, with isolines and a label bar</a></li>
<li><a href="#cross-section">3. A vertical cross-section of the potential temperature</a></li>
<li><a href="#section-wind">4. The wind at model level 5 as arrows over the potential temperature in colour</a></li>
<li><a href="#streamlines">5. The same wind as streamlines</a></li>
<li><a href="#wind-direction">6. The direction of the wind at model level 5</a></li>
<li><a href="#cross-section-wind">7. The wind in the plane of the cross-section</a></li>
<li><a href="#time-series">8. Two days at one grid point against time</a></li>
<li><a href="#xy-curves">9. The potential temperature along one row of the grid at two levels</a></li>
<li><a href="#spectrum">10. A spectrum on log-log axes against the wave number</a></li>
<li><a href="#time-height">11. A day at one point: time-height section with the wind</a></li>
<li><a href="#station-section">12. A time-height section at a station</a></li>
<li><a href="#trajectories">13. Back-trajectories through six files</a></li>
<li><a href="#sounding">14. A sounding at one grid point</a></li>
<li><a href="#profile">15. Vertical profiles at a point of the cross-section</a></li>
<li><a href="#own-files">Running zephlot on your own files</a></li>
</ul>
<h2 id="section">1. Potential temperature at model level 5: isolines</h2>
<pre>
HTML
  printf '%s\n' "$first_picture" | html_text
  cat <<'HTML'
</pre>
<p><img src="section.png" alt="isolines of the potential temperature at model level 5 over the map"></p>
<h2 id="section-colour">2. The same section as colour areas, with isolines and a label bar</h2>
<pre>
HTML
  printf '%s\n' "$second_picture" | html_text
  cat <<'HTML'
</pre>
<p><img src="section-colour.png" alt="colour areas of the potential temperature at model level 5 with isolines and a label bar"></p>
<h2 id="cross-section">3. A vertical cross-section of the potential temperature</h2>
<pre>
HTML
  printf '%s\n' "$third_picture" | html_text
  cat <<'HTML'
</pre>
<p>Height against the distance along the section, both in km, over the hatched ground of the hill.
The isentropes bow down into the warm anomaly and up over the cold one. The white strip above the ground
lies below the first model level of the sample (200 m), where the model holds no value.</p>
<p><img src="cross-section.png" alt="vertical cross-section of the potential temperature as colour areas with isolines over the hatched ground, with a label bar"></p>
<h2 id="section-wind">4. The wind at model level 5 as arrows over the potential temperature in colour</h2>
<pre>
HTML
  printf '%s\n' "$fourth_picture" | html_text
  cat <<'HTML'
</pre>
<p><img src="section-wind.png" alt="wind arrows at model level 5 over the colour areas of the potential temperature"></p>
<h2 id="streamlines">5. The same wind as streamlines</h2>
<pre>
HTML
  printf '%s\n' "$fifth_picture" | html_text
  cat <<'HTML'
</pre>
<p>The streamlines run round the middle of the domain, counter-clockwise, as the wind of the sample turns.</p>
<p><img src="streamlines.png" alt="streamlines of the wind at model level 5 circling the middle of the map counter-clockwise"></p>
<h2 id="wind-direction">6. The direction of the wind at model level 5</h2>
<pre>
HTML
  printf '%s\n' "$sixth_picture" | html_text
  cat <<'HTML'
</pre>
<p>North of the middle of the domain the wind blows from about the east (90 degrees), east of it from
the south (180), south of it from the west (270) and west of it from the north (0 or 360), turned from
the grid's axes to geographic north. The key right of the map gives the colour of each sector.</p>
<p><img src="wind-direction.png" alt="stars coloured by the direction the wind blows from at every point of model level 5, with the key of the sectors"></p>
<h2 id="cross-section-wind">7. The wind in the plane of the cross-section</h2>
<pre>
HTML
  printf '%s\n' "$seventh_picture" | html_text
  cat <<'HTML'
</pre>
<p>The section passes close to the middle of the turning wind, which blows across it: the wind along
the section is under 1 m/s. The air rises in the warm anomaly, where the isentropes bow down, and
sinks in the cold one; the smallest and the largest arrow, with their speeds in m/s, are under the plot.</p>
<p><img src="cross-section-wind.png" alt="wind arrows in the plane of the vertical cross-section, rising over the warm anomaly and sinking over the cold one, over the colour areas of the potential temperature"></p>
<h2 id="time-series">8. Two days at one grid point against time</h2>
<pre>
HTML
  printf '%s\n' "$eighth_picture" | html_text
  cat <<'HTML'
</pre>
<p>The potential temperature warms through the run with its daily cycle, coolest at 3 h and warmest at
15 h; the wind component UM strengthens slowly. Ticks every 3 hours, labelled every 6 hours;
the values of the first curve are on the left (every 5 K), those of the second on the right
(every 2 m/s).</p>
<p><img src="time-series.png" alt="potential temperature and wind component at one grid point over 48 hours against an hour axis"></p>
<h2 id="xy-curves">9. The potential temperature along one row of the grid at two levels</h2>
<pre>
HTML
  printf '%s\n' "$xy_picture" | html_text
  cat <<'HTML'
</pre>
<p>Two parts on common axes: the potential temperature at model levels 5 and 2 along one row,
against the distance in km from the first point of the row, each in its own colour with the
legend the user gave it and its style sample above the frame.</p>
<p><img src="xy-curves.png" alt="potential temperature at two model levels along one row of the grid, two coloured curves on common axes"></p>
<h2 id="spectrum">10. A spectrum on log-log axes against the wave number</h2>
<pre>
HTML
  printf '%s\n' "$spectrum_picture" | html_text
  cat <<'HTML'
</pre>
<p>The group <code>SPECZ</code> of the sample holds, along its third index, the energy of the vertical
wind against the vertical wave number &omega;z = j&middot;2&pi;/6400 m, j = 1 to 64 (the step is in the
record comment). Both axes are logarithmic. The energy rises to its peak near 5&middot;10<sup>-3</sup> rad/m
(waves about 1.3 km long), falls as the wave number to the power -5/3 over the next decade, along the
-5/3 slope drawn over it in the upper right corner, and faster at the shortest waves, where the
model's dissipation takes the energy away. The frame of a spectrum along the third index has no
titles.</p>
<p><img src="spectrum.png" alt="energy spectrum on log-log axes against the vertical wave number, rising to a peak and then falling along the -5/3 slope mark"></p>
<h2 id="time-height">11. A day at one point: time-height section with the wind</h2>
<pre>
HTML
  printf '%s\n' "$ninth_picture" | html_text
  cat <<'HTML'
</pre>
<p>A second sample, <code>series</code>, holds the same weather over 24 hourly times. At one point of
the cross-section the air is stably stratified (the potential temperature rises with height) and warms
by half a degree an hour at every level, so the isentropes slope down with time; the wind there, from
the north-west at about 13 m/s, does not change. Hours are on the time axis, the height in km on
the left.</p>
<p><img src="time-height.png" alt="time-height section of the potential temperature at one point over 24 hours as colour areas with isolines sloping down with time, with wind arrows over it"></p>
<h2 id="station-section">12. A time-height section at a station</h2>
<pre>
HTML
  printf '%s\n' "$station_picture" | html_text
  cat <<'HTML'
</pre>
<p>The rows of a station's section are its levels, drawn at their heights: the section starts at the
lowest level, 150 m, and the frame runs from the ground to the highest. The air warms at every level
over the three hours.</p>
<p><img src="station-section.png" alt="time-height section of the potential temperature at a station over three hours, colour areas from 150 to 1000 m"></p>
<h2 id="trajectories">13. Back-trajectories through six files</h2>
<pre>
HTML
  printf '%s\n' "$tenth_picture" | html_text
  cat <<'HTML'
</pre>
<p>Each path starts at its circle and goes back an hour per file, clockwise, against the wind that
turns counter-clockwise. Each marker takes the colour of the height class of its position (15 or 16
classes between the lowest and the highest position), so that the descent of every path shows on the
map. The positions are also listed on standard output.</p>
<p><img src="trajectories.png" alt="six back-trajectories turning clockwise about the middle of the map, their markers coloured by height"></p>
<p>The same paths on the x-height plane: every hour back the air was 180 m lower.</p>
<p><img src="trajectories-height.png" alt="the six back-trajectories on the plane of x and height, descending by 180 m per hour"></p>
<p>And on the y-height plane.</p>
<p><img src="trajectories-y-height.png" alt="the six back-trajectories on the plane of y and height, descending by 180 m per hour"></p>
<h2 id="sounding">14. A sounding at one grid point</h2>
<pre>
HTML
  printf '%s\n' "$sounding_picture" | html_text
  cat <<'HTML'
</pre>
<p>A sample, <code>sounding</code>, holds columns like a real sounding. On the chart the
temperature falls along the isotherms slanting to the right up to the tropopause near 225 hPa and
stays at -56.5 C above it; the dew point, left of it, dries out in the layer near 600 hPa and stops
where the air is colder than -40 C. The wind arrows on the staff at the right strengthen with height.
Orange: the frame, isobars (hPa, left) and isotherms (C, along the top and right); green: the dry
adiabats (K) and, dashed, the moist adiabats and mixing-ratio lines, labelled in red (C at 200 hPa,
g/kg at 700 hPa).</p>
<p><img src="sounding.png" alt="skewed-temperature log-pressure chart with the temperature and dew-point curves of one column and its wind arrows"></p>
<h2 id="profile">15. Vertical profiles at a point of the cross-section</h2>
<pre>
HTML
  printf '%s\n' "$profile_picture" | html_text
  cat <<'HTML'
</pre>
<p>The potential temperature against height at point 8 of the cross-section of the third picture, at
1 h and 3 h: it rises slowly through the troposphere and fast above the tropopause at 11 km; near
the ground the later curve lies to the right, warmer by two degrees. The names and times of the curves
are above the frame, the place of the profile at the top.</p>
<p><img src="profile.png" alt="two vertical profiles of the potential temperature against height, in two colours"></p>
<h2 id="own-files">Running zephlot on your own files</h2>
<p>A model file is a pair <code>NAME.des</code>, <code>NAME.zdx</code>. Build the programs once
(<code>./scripts/demo.sh</code> does it, into <code>build/</code>), go to the folder of your files and
write the directives in a file, one per line, as in the blocks above; then run</p>
<pre>
/path/to/the/project/build/zephlot/zephlot &lt; directives
</pre>
<p>or type them after the prompt <code>ENTREZ VOS DIRECTIVES</code>. Files kept elsewhere are found
through the folder named by <code>DIRZDX</code> (<code>export DIRZDX=/data/runs</code>), which
<code>zephlot</code> links into the working folder. A first session:</p>
<pre>
! Attach the file run1 (run1.des and run1.zdx) as file 1.
_FILE1_'run1'
! The groups of the file, and the extremes of one of them.
PRINT GROUP
PRINT THM MNMX
! A horizontal section at model level 2 at 3600 s, then the same in colour.
THM_K_2_T_3600
LCOLAREA=T
THM_K_2_T_3600
! A vertical cross-section between two grid points.
LDEFCV2IND=T NIDEBCV=3 NJDEBCV=3 NIFINCV=33 NJFINCV=24
THM_CV__T_3600
QUIT
</pre>
<p>The listings are on the standard output. The pictures go to the metafile <code>gmeta</code>; turn
them into PNG files with</p>
<pre>
ctrans -d sun -res 800x800 gmeta &gt; gmeta.sun
convert 'gmeta.sun[0]' picture1.png
</pre>
<p>(frames count from 0). With <code>LPRINT=T</code> the values drawn are written to <code>FICVAL</code>;
<code>OUT_DIA</code> lists the attached files. Every line of the session goes to the journal
<code>dir.DDMMYY:hh:mm</code>, which replays it: <code>zephlot &lt; dir.140721:12:00</code>.
<code>build/converter/zdx2cdf run1</code> writes the netCDF file <code>run1.cdf</code>.</p>
</body>
</html>
HTML
} > demo-out/index.html

echo
echo "Picture of the section: $(pwd)/demo-out/section.png"
echo "Picture of the section in colour: $(pwd)/demo-out/section-colour.png"
echo "Picture of the vertical cross-section: $(pwd)/demo-out/cross-section.png"
echo "Picture of the wind over the section in colour: $(pwd)/demo-out/section-wind.png"
echo "Picture of the streamlines of the wind: $(pwd)/demo-out/streamlines.png"
echo "Picture of the wind direction: $(pwd)/demo-out/wind-direction.png"
echo "Picture of the wind in the plane of the cross-section: $(pwd)/demo-out/cross-section-wind.png"
echo "Picture of the time series at a grid point: $(pwd)/demo-out/time-series.png"
echo "Picture of the curves along one row: $(pwd)/demo-out/xy-curves.png"
echo "Picture of the spectrum: $(pwd)/demo-out/spectrum.png"
echo "Picture of the time-height section: $(pwd)/demo-out/time-height.png"
echo "Picture of the time-height section at a station: $(pwd)/demo-out/station-section.png"
echo "Picture of the back-trajectories: $(pwd)/demo-out/trajectories.png"
echo "Picture of the back-trajectories against height: $(pwd)/demo-out/trajectories-height.png"
echo "Picture of the back-trajectories against height along y: $(pwd)/demo-out/trajectories-y-height.png"
echo "Picture of the sounding: $(pwd)/demo-out/sounding.png"
echo "Picture of the vertical profiles: $(pwd)/demo-out/profile.png"
echo "Page of the pictures and their directives: $(pwd)/demo-out/index.html"
