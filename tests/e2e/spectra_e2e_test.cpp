// Whole runs of the spectra along x: the five kinds of curve, one frame per
// component, the -5/3 mark, the log scale refused on values that are not
// positive, the index axis of a group without its step, missing values
// left out, and the FICVAL block against the fixture's formula.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"

using e2e::E2E;

namespace {

fixtures::ModelDescription spectra_file() {
  fixtures::ModelDescription d;
  d.base = "sp";
  for (fixtures::Group &g : fixtures::spectra_groups()) d.groups.push_back(std::move(g));
  return d;
}

const std::string kStart = "_FILE1_'sp'\nLDATFILE=F\n";

TEST_F(E2E, EachKindOfSpectrumDrawsAFramePerComponent) {
  fixtures::write_model_file(spectra_file());
  struct Case {
    const char *kind;
    int frames;
    const char *line;  // a line the kind prints
  };
  const Case cases[] = {
      {"SPO", 2, " trac"},
      {"OSPLO", 2, " ZZMIN,ZZMAX *omega "},
      // The imaginary part is negative: no log-log frame for it.
      {"LSPLO", 1, " LSPLO partie imaginaire <=0"},
      {"PHALO", 2, " ZZMIN,ZZMAX du module "},
      {"PHAO", 2, " ZZMIN,ZZMAX de K*Module "},
  };
  for (const Case &c : cases) {
    const e2e::Run run = e2e::run_zephlot(kStart + "SPECX_" + c.kind + "__T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), c.frames) << c.kind;
    EXPECT_FALSE(e2e::lines_with(run.lines, c.line).empty()) << c.kind << run.output;
    EXPECT_TRUE(e2e::lines_with(run.lines, "out GETSET").empty()) << "no -5/3 mark without LM5S3";
  }
  // The phase of the real part: atan2(-I, R) = atan(1/2) at every wave number.
  const e2e::Run phase = e2e::run_zephlot(kStart + "SPECX_PHAO__T_3600\nQUIT\n");
  const auto bounds = e2e::lines_with(phase.lines, " ZZMIN,ZZMAX de la phase ");
  ASSERT_EQ(bounds.size(), 1u);
  double lo = 0., hi = 0.;
  std::sscanf(bounds[0].c_str() + bounds[0].find("phase") + 5, "%lf %lf", &lo, &hi);
  EXPECT_NEAR(lo, std::atan(0.5), 1e-6);
  EXPECT_NEAR(hi, std::atan(0.5), 1e-6);
}

TEST_F(E2E, TheMinusFiveThirdsMarkAndTheLogScaleOnNegativeValues) {
  fixtures::write_model_file(spectra_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "LM5S3=T\nSPECX_LSPLO__T_3600\nSPECX_LSPLO__N_2_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // The real part once (first request); the imaginary part twice refused.
  EXPECT_EQ(e2e::lines_with(run.lines, "out GETSET").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " LSPLO partie imaginaire <=0").size(), 2u);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
}

TEST_F(E2E, TheSpectrumValuesAreListedAgainstTheWaveNumber) {
  const fixtures::ModelDescription d = spectra_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nSPECX_SPO__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto lines = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  // One block, after the frame of the imaginary part, with both parts.
  ASSERT_GE(lines.size(), 18u);
  EXPECT_EQ(lines[0], "SP  G:SPECX            P:SPECTRE U                 T:   3600.s");
  EXPECT_EQ(lines[1], "Parties reelle + imaginaire  DOMEGAX=    0.5");
  EXPECT_EQ(lines[2], "NBVAL en I   12");
  EXPECT_EQ(lines[4], "          X(=I)        Y(VAL.R)           Y(VAL.Im)");
  for (int j = 1; j <= 12; ++j) {
    int i = 0;
    double x = 0., r = 0., im = 0.;
    ASSERT_EQ(std::sscanf(lines[static_cast<std::size_t>(5 + j)].c_str(), "%d %lf %lf %lf", &i, &x, &r, &im), 4);
    const double expected = fixtures::analytic_spectrum({static_cast<double>(j), 0., 0., 3600., 1});
    EXPECT_EQ(i, j);
    EXPECT_NEAR(x, std::round(fixtures::kSpectrumStep * j * 10.) / 10., 1e-9);
    EXPECT_NEAR(r, expected, 1e-5 * expected);
    EXPECT_NEAR(im, -0.5 * expected, 1e-5 * expected);
  }
  EXPECT_EQ(fixtures::lines_of(fixtures::slurp(run.ficval.string())).size(), 19u) << "a single block";
}

TEST_F(E2E, ASpectrumWithoutItsStepIsDrawnAgainstTheIndexAndMissingValuesAreLeftOut) {
  fixtures::ModelDescription d = spectra_file();
  fixtures::Group gap = fixtures::spectra_groups()[0];
  gap.name = "SPECGAP";
  gap.processes[0].value = [](const fixtures::Point &p) { return p.x == 3. ? 999. : fixtures::analytic_spectrum(p); };
  d.groups.push_back(gap);
  fixtures::write_model_file(d);
  const e2e::Run run =
      e2e::run_zephlot(kStart + "SPECNOC_SPO__T_3600\nSPECNOC_OSPLO__T_3600\nSPECGAP_OSPLO__N_1_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " Delta OmegaX (pulsation) non trouve dans le champ commentaire ").size(), 2u);
  EXPECT_EQ(e2e::lines_with(run.lines, " On trace en indices de tableau").size(), 2u);
  // Index axis: _SPO_ draws its curves, _OSPLO_ nothing (its empty frames
  // leave no picture); then the one frame of the real part.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3);
  const auto scaled = e2e::lines_with(run.lines, " ZZMIN,ZZMAX *omega ");
  ASSERT_EQ(scaled.size(), 1u);
  double lo = 0., hi = 0.;
  std::sscanf(scaled[0].c_str() + scaled[0].find("omega") + 5, "%lf %lf", &lo, &hi);
  const double top = fixtures::kSpectrumStep * fixtures::analytic_spectrum({1., 0., 0., 3600., 1});
  EXPECT_NEAR(hi, top, 1e-4 * top) << "999 left out";
}

}  // namespace

namespace {

// Spectra over 12 x 4 wave numbers of one level: a field for LSPSECT.
fixtures::ModelDescription two_dimensional_file() {
  fixtures::ModelDescription d = spectra_file();
  fixtures::Group g = fixtures::spectra_groups()[0];
  g.name = "SPEC2D";
  g.box.jl = 1, g.box.jh = 4;
  d.groups.push_back(g);
  return d;
}

TEST_F(E2E, TwoDimensionalSpectraAreDrawnAsFieldsAndASectionNeedsItsDefinition) {
  fixtures::write_model_file(two_dimensional_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "SPEC2D_SPO__T_3600\nLSPSECT=T\nSPEC2D_K_2_T_3600\n"
                                        "NLMAX=1\nSPEC2D_CV__T_3600\nSPEC2D_K_2_T_7200\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // Without LSPSECT a spectrum of two horizontal dimensions draws nothing.
  EXPECT_EQ(e2e::lines_with(run.lines, " rien n'est trace sans LSPSECT=T").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " bidimensionnel: II,IJ,IK=").size(), 3u);
  // The section without its definition: the messages, nothing drawn.
  EXPECT_EQ(e2e::lines_with(run.lines, " DEFINISSEZ D'ABORD NIDEBCOU, NJDEBCOU, NLMAX, NLANGLE (Pour CV + PV), PROFILE (Pour PV)").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, " VALEURS ACTUELLES: ").size(), 1u);
  // The two images, one per request by level (the real and the imaginary
  // part of each).
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
}

// The levels of a spectrum drawn as a field are those of every kind of
// picture: a range of more levels than a picture can draw is refused
// before anything is drawn, and the session goes on. A spectrum of one
// dimension cannot be drawn as a field, and a request that names no kind
// of curve gets frames without one: each says so in one line.
TEST_F(E2E, ASpectrumThatDrawsNothingSaysWhyAndTheSessionGoesOn) {
  fixtures::write_model_file(two_dimensional_file());
  struct Case {
    const char *request;
    const char *line;
    int frames;
  };
  const Case cases[] = {
      {"LSPSECT=T\nSPEC2D_Z_1_TO_2000000000_BY_1_T_3600", " niveaux, plus de 2500 ; partie non tracee", 0},
      {"LSPSECT=T\nSPECX_K_2_T_3600", " SUBSPXY : LSPSECT=T trace le spectre comme un champ de la fenetre, mais il n'a "
                                       "qu'une dimension", 0},
      // Its frames keep their titles, one per component.
      {"SPECX_T_3600", " SUBSPXY : aucun type de courbe demande (_SPO_, _OSPLO_, _LSPLO_, _PHALO_ ou _PHAO_)", 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    const e2e::Run run = e2e::run_zephlot(kStart + c.request + "\nLSPSECT=T\nSPEC2D_K_2_T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, c.line).size(), 1u) << run.output;
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    // Then the two images of the next request, the real and the imaginary
    // part.
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), c.frames + 2);
  }
}

// The traces of the spectra along X or Y are written whatever NVERBIA is,
// but for the case flags, written only with NVERBIA > 0.
TEST_F(E2E, TheTracesOfTheSpectraAlongXAreWrittenWhateverTheTraceLevel) {
  fixtures::write_model_file(spectra_file());
  const e2e::Run run =
      e2e::run_zephlot(kStart + "SPECX_SPO__T_3600\nSPECX_SPO__N_1_T_3600_TO_7200\nNVERBIA=1\nSPECX_SPO__N_1_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  struct Count {
    const char *line;
    std::size_t count;
  };
  const Count counts[] = {
      {"SUBSPSY entree NIMAX NJMAX NIL NJL NIH NJH NKL NKH", 3},
      {"cas LPSX= T", 3},
      {"subspxy NLOOPP", 3},
      {" ZMIN,ZMAX ", 3},
      // Two components, then one, then one.
      {"subspxy NLOOPN", 4},
      {"subspxy temps  F", 3},
      {" ZZMIN,ZZMAX initiaux ", 3},
      {"subspxy boucle temps  T", 1},
      {" ZMIN,ZMAX,ZZMIN,ZZMAX initiaux ", 2},
      {" **subspxy LSPX,LSPY ", 1},
  };
  for (const Count &c : counts) EXPECT_EQ(e2e::lines_with(run.lines, c.line).size(), c.count) << c.line << run.output;
  // The wave numbers of SPECX run from the step to 12 steps.
  const auto bounds = e2e::lines_with(run.lines, " ZMIN,ZMAX ");
  ASSERT_FALSE(bounds.empty());
  double lo = 0., hi = 0.;
  std::sscanf(bounds[0].c_str() + bounds[0].find("ZMAX") + 4, "%lf %lf", &lo, &hi);
  EXPECT_DOUBLE_EQ(lo, fixtures::kSpectrumStep);
  EXPECT_DOUBLE_EQ(hi, 12 * fixtures::kSpectrumStep);
}

}  // namespace

namespace {

TEST_F(E2E, ASpectrumAlongKDrawsItsRealThenItsImaginaryPartAndListsBoth) {
  fixtures::ModelDescription d = spectra_file();
  fixtures::Group g = fixtures::spectra_groups()[0];
  g.name = "SPECK";
  g.processes[0].comment = "SPECTRE VERTICAL DOMEGAZ=2";
  g.box.il = g.box.ih = 1, g.box.kl = 2, g.box.kh = 7;
  g.kcp = false;
  d.groups.push_back(g);
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nSPECK_SPO__T_3600\nSPECK_PHALO__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " unidimensionnel1: II,IJ,IK=").size(), 2u) << run.output;
  // The real and the imaginary part, then the phase.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3);
  const auto lines = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Parties reelle + imaginaire  DOMEGAZ=    2.0");
  EXPECT_EQ(lines[2], "NBVAL en K    6");
}

// A spectrum along Y draws a frame per component of each kind, as along X;
// along K the kinds other than _SPO_ draw the one frame of the real part,
// and without the step only _SPO_ is drawn, against the index.
TEST_F(E2E, SpectraAlongYAndAlongKDrawTheFramesOfEachKind) {
  fixtures::ModelDescription d = spectra_file();
  fixtures::Group y = fixtures::spectra_groups()[0];
  y.name = "SPECY";
  y.processes[0].comment = "SPECTRE SELON Y DOMEGAY=0.25";
  y.box.il = y.box.ih = 3, y.box.jl = 1, y.box.jh = 8;
  fixtures::Group k = fixtures::spectra_groups()[0];
  k.name = "SPECK";
  k.processes[0].comment = "SPECTRE VERTICAL DOMEGAZ=2";
  k.box.il = k.box.ih = 1, k.box.kl = 2, k.box.kh = 7;
  k.kcp = false;
  fixtures::Group index = k;
  index.name = "SPECKI";
  index.processes[0].comment = "SPECTRE VERTICAL";
  d.groups.insert(d.groups.end(), {y, k, index});
  fixtures::write_model_file(d);
  struct Case {
    const char *request;
    int frames;
    const char *line;  // a line the request prints
    std::size_t times;  // and how many times
  };
  const Case cases[] = {
      {"SPECY_SPO__T_3600", 2, " cas normal LPSY= T", 1},
      // One frame per component.
      {"SPECY_OSPLO__T_3600", 2, " ZZMIN,ZZMAX *omega ", 2},
      // The phase, then the modulus.
      {"SPECY_PHALO__T_3600", 2, " ZZMIN,ZZMAX de la phase ", 1},
      {"SPECY_PHAO__T_3600", 2, " ZZMIN,ZZMAX de K*Module ", 1},
      {"SPECK_OSPLO__T_3600", 1, " unidimensionnel1: II,IJ,IK=", 1},
      {"SPECK_PHAO__T_3600", 1, " unidimensionnel1: II,IJ,IK=", 1},
      // The real and the imaginary part.
      {"SPECKI_SPO__T_3600", 2, " On trace en indices de tableau", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    const e2e::Run run = e2e::run_zephlot(kStart + c.request + "\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), c.frames);
    EXPECT_EQ(e2e::lines_with(run.lines, c.line).size(), c.times) << run.output;
  }
}

// The demo's spectrum: 64 wave numbers along K in a file of a few levels,
// on log-log axes against the wave number with the -5/3 mark.
TEST_F(E2E, ASpectrumAlongKLongerThanTheColumnsOfTheGridIsDrawnWhole) {
  fixtures::ModelDescription d;
  d.base = "sp";
  d.groups.push_back(fixtures::energy_spectrum_group());
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nLM5S3=T\nSPECZ_LSPLO__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  EXPECT_EQ(e2e::lines_with(run.lines, "out GETSET").size(), 1u) << run.output;
  const auto lines = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "NBVAL en K   64");
}

}  // namespace
