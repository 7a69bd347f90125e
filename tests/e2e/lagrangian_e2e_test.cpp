// Whole runs of the Lagrangian diagnostics on fixture files whose tracers
// come from a steady flow (fixtures::TracerFlow): back-trajectories through
// one and two files, with their listing on standard output and in FICVAL
// checked against the origins of the flow worked out here, their frames
// and titles; flux lines of one file and their refusal with two; particles
// that leave the domain or the model top; files without tracers.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

using Lines = std::vector<std::string>;

struct Start {
  double x, y, z;
};
// The box of the masks: the origins between 20 and 50 km along x, any y
// and height.
const std::string kBox = "XXL=20000. XXH=50000. XYL=-99999. XYH=999999.\nXZL=-9999. XZH=99999.\n";

// Inside the default 8 x 6 grid of 10 km, well above the ground and below
// the top, and inside the domain for two steps of the default flow.
const std::vector<Start> kStarts = {{60000., 30000., 2000.}, {70000., 40000., 1500.}, {65000., 20000., 2500.}};

fixtures::ModelDescription write_file(const std::string &base, const fixtures::TracerFlow &flow, bool tracers = true,
                                      int points = 0) {
  fixtures::ModelDescription d;
  d.base = base;
  if (points > 0) d.nimax = d.njmax = points;
  if (tracers)
    for (fixtures::Group &g : fixtures::tracer_groups(flow)) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  return d;
}

// The start lists on lines of their own, before the computation.
std::string start_lines(const std::vector<Start> &starts) {
  std::string x = "XXPART=", y = "XYPART=", z = "XZPART=";
  for (const Start &s : starts) {
    x += std::to_string(static_cast<int>(s.x)) + ".,";
    y += std::to_string(static_cast<int>(s.y)) + ".,";
    z += std::to_string(static_cast<int>(s.z)) + ".,";
  }
  return x + "9999.\n" + y + "9999.\n" + z + "9999.\n";
}

// Positions of the chains: [position][particle] = (x, y, z), from the
// closed form of the flow, STEPS steps back.
std::vector<std::vector<fixtures::Point>> expected_chains(const fixtures::TracerFlow &flow,
                                                          const std::vector<Start> &starts, int steps) {
  std::vector<std::vector<fixtures::Point>> chains(static_cast<std::size_t>(steps + 1));
  for (const Start &s : starts) {
    fixtures::Point p;
    p.x = s.x, p.y = s.y, p.z = s.z;
    chains[0].push_back(p);
    for (int k = 1; k <= steps; ++k) {
      p = fixtures::tracer_origin(flow, p);
      chains[static_cast<std::size_t>(k)].push_back(p);
    }
  }
  return chains;
}

// The numbers after LABEL on LINE.
std::vector<double> numbers_after(const std::string &line, const std::string &label) {
  std::vector<double> v;
  const auto at = line.find(label);
  if (at == std::string::npos) return v;
  std::istringstream in(line.substr(at + label.size()));
  double d;
  while (in >> d) v.push_back(d);
  return v;
}

// The standard-output listing: per position the XPOS, YPOS and ZPOS rows.
struct Listed {
  std::vector<std::vector<double>> x, y, z, champ;
};
Listed stdout_listing(const Lines &lines) {
  Listed l;
  for (const std::string &s : lines) {
    if (s.rfind(" XPOS= ", 0) == 0) l.x.push_back(numbers_after(s, "XPOS= "));
    if (s.rfind(" YPOS= ", 0) == 0) l.y.push_back(numbers_after(s, "YPOS= "));
    if (s.rfind(" ZPOS= ", 0) == 0) l.z.push_back(numbers_after(s, "ZPOS= "));
    if (s.rfind(" CHAMPPOS= ", 0) == 0) l.champ.push_back(numbers_after(s, "CHAMPPOS= "));
  }
  return l;
}
Listed ficval_listing(const Lines &lines) {
  Listed l;
  for (const std::string &s : lines) {
    if (s.rfind("       XPOS=", 0) == 0) l.x.push_back(numbers_after(s, "XPOS="));
    if (s.rfind("       YPOS=", 0) == 0) l.y.push_back(numbers_after(s, "YPOS="));
    if (s.rfind("       ZPOS=", 0) == 0) l.z.push_back(numbers_after(s, "ZPOS="));
  }
  return l;
}

void expect_chains(const Listed &l, const std::vector<std::vector<fixtures::Point>> &chains, double tolerance,
                   const std::string &where) {
  ASSERT_EQ(l.x.size(), chains.size()) << where;
  ASSERT_EQ(l.y.size(), chains.size()) << where;
  ASSERT_EQ(l.z.size(), chains.size()) << where;
  for (std::size_t jt = 0; jt < chains.size(); ++jt) {
    ASSERT_EQ(l.x[jt].size(), chains[jt].size()) << where << " position " << jt + 1;
    for (std::size_t p = 0; p < chains[jt].size(); ++p) {
      EXPECT_NEAR(l.x[jt][p], chains[jt][p].x, tolerance) << where << " x, position " << jt + 1 << " particle " << p + 1;
      EXPECT_NEAR(l.y[jt][p], chains[jt][p].y, tolerance) << where << " y, position " << jt + 1 << " particle " << p + 1;
      EXPECT_NEAR(l.z[jt][p], chains[jt][p].z, tolerance) << where << " z, position " << jt + 1 << " particle " << p + 1;
    }
  }
}

// Removes what an earlier run of the test left in the working directory.
void fs_clean() {
  for (const char *f : {"FICVAL", "gmeta", "OUT_DIA"}) std::filesystem::remove(f);
  for (const auto &e : std::filesystem::directory_iterator(std::filesystem::current_path()))
    if (e.path().filename().string().rfind("dir.", 0) == 0) std::filesystem::remove(e.path());
}

int count_of(const Lines &lines, const std::string &text) { return static_cast<int>(e2e::lines_with(lines, text).size()); }

// The titles traced for each frame (NVERBIA=1): the first top title.
Lines frame_texts(const Lines &lines) {
  Lines t;
  for (const std::string &s : lines)
    if (s.rfind("  *CTITT1=", 0) == 0) t.push_back(s.substr(10, s.find_last_not_of(' ') - 9));
  return t;
}

// Three particles through one file: the listing on standard output and in
// FICVAL holds the start points and their origins one period back, three
// frames are drawn with their titles, and the switch is reset.
TEST_F(E2E, BackTrajectoriesThroughOneFileListedAndDrawn) {
  const fixtures::TracerFlow flow;
  write_file("run1", flow);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) +
                                        "NVERBIA=1\nLPRINT=T\nLTRAJ3D=T\nNVERBIA=0\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto chains = expected_chains(flow, kStarts, 1);
  expect_chains(stdout_listing(run.lines), chains, 0.05, "standard output");
  EXPECT_EQ(count_of(run.lines, " JTLOOP= "), 2) << run.output;
  const Lines ficval = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  expect_chains(ficval_listing(ficval), chains, 1.0, "FICVAL");
  ASSERT_GE(ficval.size(), 5u);
  EXPECT_EQ(ficval[0], "LOOP=   1");
  EXPECT_EQ(count_of(run.lines, " LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL "), 1);

  EXPECT_EQ(frame_texts(run.lines), (Lines{"TRAJ **XY**", "TRAJ **XZ**", "TRAJ **YZ**"})) << run.output;
  // Every frame has the two date legends of the tracers at the bottom.
  EXPECT_EQ(count_of(run.lines, "  *CTITB1=DATE EXP"), 3) << run.output;
  EXPECT_EQ(count_of(run.lines, "  *CTITB2=DATE MOD"), 3) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  // The height range XHMIN = XHMAX = 0. of the start gives the vertical
  // frames the model's heights, not an empty window.
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(count_of(run.lines, " LTRAJ3D remis a .FALSE. Pour une nouvelle visualisation "), 1) << run.output;
  EXPECT_EQ(count_of(run.lines, " Rentrez a nouveau la directive LTRAJ3D=T . "), 1);
}

// The y labels of the map frame, in metres, are right-aligned left of the
// map: the whole of each label stays on the page (the default viewport
// leaves room for them), at the default label size of 10 plotter units.
TEST_F(E2E, TheMetreLabelsOfTheTrajectoryMapStayOnThePage) {
  write_file("run1", fixtures::TracerFlow{});
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) + "LTRAJ3D=T\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 3u);
  // A character of size 10 is 10/1024 of the page wide.
  const double width = 10. / 1024.;
  // The numbers of the axes; the y labels are those right-aligned on the
  // leftmost x (the x labels are centred under the map).
  std::vector<std::pair<std::string, ctxt::Point>> numbers;
  for (const ctxt::Text &t : pics[0].texts) {
    const std::string text = t.string.substr(0, t.string.find_last_not_of(' ') + 1);
    if (!text.empty() && text.back() == '.' && text.find_first_not_of("0123456789.-") == std::string::npos)
      numbers.emplace_back(text, t.at);
  }
  double left = 1.;
  for (const auto &n : numbers) left = std::min(left, n.second.x);
  int labels = 0;
  for (const auto &[text, at] : numbers) {
    if (at.x > left + 1e-6) continue;
    ++labels;
    EXPECT_GE(at.x - width * static_cast<double>(text.size()), 0.) << text << " at " << at.x << "," << at.y;
  }
  EXPECT_EQ(labels, 2) << "the labels at the bottom and the top of the y axis";
}

// A height range given upside down (XHMIN > XHMAX) is drawn upwards, with a
// message: in a mirrored frame the markers would leave their lines. Every
// marker of the x-height and y-height frames sits on a point of a line.
TEST_F(E2E, AReversedHeightRangeKeepsTheMarkersOnTheirLines) {
  write_file("run1", fixtures::TracerFlow{});
  const e2e::Run run =
      e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) + "XHMIN=4000. XHMAX=500.\nLTRAJ3D=T\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, "  XHMIN > XHMAX : l'axe des hauteurs va de XHMAX a XHMIN"), 2) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 3u);
  for (std::size_t f = 1; f <= 2; ++f) {
    SCOPED_TRACE(f == 1 ? "XZ" : "YZ");
    int markers = 0;
    for (const ctxt::Markers &m : pics[f].markers)
      for (const ctxt::Point &p : m.points) {
        ++markers;
        double nearest = 1.;
        for (const auto &line : pics[f].polylines)
          for (const ctxt::Point &q : line) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
        EXPECT_LT(nearest, 2e-3) << p.x << "," << p.y;
      }
    EXPECT_EQ(markers, 6);  // three particles, two positions each
  }
}

// Two files attached: two steps, the second with the tracers of the second
// file; with the altitudes as fourth field, six frames, and the value of
// the field at every position but the last.
TEST_F(E2E, BackTrajectoriesThroughTwoFilesWithTheirAltitudes) {
  fixtures::TracerFlow flow;
  write_file("run1", flow);
  write_file("run2", flow);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n_FILE2_'run2'\n" + start_lines(kStarts) +
                                        "CTRAJ_GROUP='ALT'\nNVERBIA=1\nLTRAJ_GROUP=T\nLTRAJ3D=T\nNVERBIA=0\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto chains = expected_chains(flow, kStarts, 2);
  const Listed listed = stdout_listing(run.lines);
  expect_chains(listed, chains, 0.05, "standard output");
  ASSERT_EQ(listed.champ.size(), 3u) << run.output;
  for (std::size_t jt = 0; jt < 2; ++jt)
    for (std::size_t p = 0; p < kStarts.size(); ++p) EXPECT_NEAR(listed.champ[jt][p], chains[jt][p].z, 0.05);
  for (double v : listed.champ[2]) EXPECT_EQ(v, 999.);
  EXPECT_EQ(frame_texts(run.lines),
            (Lines{"TRAJ **XY**", "TRAJ **XY**   ALT", "TRAJ **XZ**", "TRAJ **XZ**     ALT", "TRAJ **YZ**",
                   "TRAJ **YZ**     ALT"}))
      << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 6);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

// Tracers written in kilometres are turned into metres, with a line for
// each: the positions are those of tracers in metres.
TEST_F(E2E, TracersInKilometresGiveTheSamePositions) {
  fixtures::TracerFlow flow;
  flow.km = true;
  write_file("run1", flow);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) + "LTRAJ3D=T\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, "*1000(KM->M)"), 3) << run.output;
  EXPECT_EQ(count_of(run.lines, " ** Tratraj3D MAXVAL(XZHAT),MAXVAL(XVAR),*1000(KM->M) "), 1) << run.output;
  flow.km = false;
  expect_chains(stdout_listing(run.lines), expected_chains(flow, kStarts, 1), 0.05, "standard output");
}

// On a grid of which the cells of the particles are a few columns, only
// the points of those cells around the particles are read from the
// tracers, unless their values cannot tell metres (tracers in kilometres:
// then the whole groups are, for the test): the positions are exact either
// way, through two files.
TEST_F(E2E, TracersReadAtTheCellsOfTheParticlesGiveTheSamePositions) {
  for (const bool km : {false, true}) {
    SCOPED_TRACE(km ? "kilometres" : "metres");
    fixtures::TracerFlow flow;
    flow.km = km;
    write_file("run1", flow, true, 40);
    write_file("run2", flow, true, 40);
    const e2e::Run run =
        e2e::run_zephlot("_FILE1_'run1'\n_FILE2_'run2'\n" + start_lines(kStarts) + "LTRAJ3D=T\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(count_of(run.lines, "*1000(KM->M)"), km ? 6 : 0) << run.output;
    flow.km = false;
    expect_chains(stdout_listing(run.lines), expected_chains(flow, kStarts, 2), 0.05, "standard output");
  }
}

// A particle near the western border leaves the domain at the second
// step and stays at its last position; one in air that sinks fast is
// above the model top after one step and is stopped there: the run goes
// on to its next directive.
TEST_F(E2E, ParticlesLeavingTheDomainOrTheTopAreStopped) {
  fixtures::TracerFlow flow;
  flow.w = -0.5;  // the air comes from 1800 m higher each hour
  write_file("run1", flow);
  write_file("run2", flow);
  write_file("run3", flow);
  const std::vector<Start> starts = {{35000., 30000., 1000.}, {60000., 30000., 3500.}};
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n_FILE2_'run2'\n_FILE3_'run3'\n" + start_lines(starts) +
                                        "LTRAJ3D=T\nTHM_K_2_T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, "la particule            1 est sortie du domaine apres            3 avances"), 1)
      << run.output;
  EXPECT_EQ(count_of(run.lines, "PROBLEME AU POINT"), 1) << run.output;
  EXPECT_EQ(count_of(run.lines, "la particule            2 est au-dessus du sommet du modele apres            3 avances"), 1)
      << run.output;
  const Listed l = stdout_listing(run.lines);
  ASSERT_EQ(l.x.size(), 4u);
  for (int jt : {2, 3}) {
    EXPECT_EQ(l.x[jt][0], l.x[1][0]);
    EXPECT_EQ(l.z[jt][1], l.z[1][1]);
  }
  // The trajectories' three frames and the section after them.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

// A file without tracers: the message of the missing X tracer, the switch
// reset, and the session goes on. No start points: the request for them.
TEST_F(E2E, MissingTracersAndMissingStartPointsAreRefused) {
  write_file("run1", fixtures::TracerFlow{}, false);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nLTRAJ3D=T\n" + start_lines(kStarts) +
                                        "LTRAJ3D=T\nTHM_K_2_T_3600\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, " Definissez d abord les positions initiales de vos particules"), 1) << run.output;
  EXPECT_EQ(count_of(run.lines, " Absence de variable LGXM, SVM001, LGXT ou SVT001 .. Operation impossible"), 1)
      << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

// A start point under the first mass level is lifted onto it by the
// first step, with its two lines: position 1 of the listing holds the
// height of that level at the point (the four columns around it weighted
// as the tracers are), and the step goes on from there.
TEST_F(E2E, AStartPointUnderTheFirstLevelIsLifted) {
  const fixtures::TracerFlow flow;
  const fixtures::ModelDescription d = write_file("run1", flow);
  const Start s{42000., 33000., 10.};
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines({s}) + "LTRAJ3D=T\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, " la particule est sous le sol"), 1) << run.output;
  const double x2 = fixtures::grid_x(d, 1, 2), y2 = fixtures::grid_y(d, 1, 2);
  const double xr = (s.x - x2) / d.dx + 2., yr = (s.y - y2) / d.dy + 2.;
  const int i0 = static_cast<int>(std::floor(xr)), j0 = static_cast<int>(std::floor(yr));
  const double wx = xr - i0, wy = yr - j0;
  auto h = [&](int i, int j) { return fixtures::height(d, 1, i, j, 2); };
  const double lifted = (h(i0 + 1, j0 + 1) * wx + h(i0, j0 + 1) * (1. - wx)) * wy +
                        (h(i0 + 1, j0) * wx + h(i0, j0) * (1. - wx)) * (1. - wy);
  const Listed l = stdout_listing(run.lines);
  ASSERT_EQ(l.z.size(), 2u) << run.output;
  EXPECT_NEAR(l.z[0][0], lifted, 0.05);
  fixtures::Point p;
  p.x = s.x, p.y = s.y, p.z = lifted;
  EXPECT_NEAR(l.z[1][0], fixtures::tracer_origin(flow, p).z, 0.05);
  EXPECT_NEAR(l.x[1][0], fixtures::tracer_origin(flow, p).x, 0.05);
}

// A file without a grid (no "IMAX"): the trajectories and the mask say
// they cannot be drawn, and the session goes on.
TEST_F(E2E, AFileWithoutAGridIsRefused) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.omit = {"IMAX"};
  for (fixtures::Group &g : fixtures::tracer_groups(fixtures::TracerFlow{})) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) + "LTRAJ3D=T\n" + kBox +
                                        "LMASK3D=T\nLFLUX3D=T\nLINDSP=T\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, " Le fichier courant n'a pas de grille : pas de retro-trajectoire"), 1) << run.output;
  EXPECT_EQ(count_of(run.lines, " Les traceurs ne couvrent pas toute la grille du fichier .. Operation impossible"), 2)
      << run.output;
  EXPECT_EQ(count_of(run.lines, " LINDSP FOURNI"), 1) << run.output;
}

// Tracers of a part of the grid only: the trajectories and the mask say
// they cannot be drawn, and the session goes on.
TEST_F(E2E, TracersOfAPartOfTheGridAreRefused) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = d.njmax = 40;
  for (fixtures::Group &g : fixtures::tracer_groups(fixtures::TracerFlow{})) {
    g.box.ih = 30;
    d.groups.push_back(std::move(g));
  }
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) + "LTRAJ3D=T\n" + kBox +
                                        "LMASK3D=T\nLINDSP=T\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, " Les traceurs ne couvrent pas toute la grille du fichier .. Operation impossible"), 2)
      << run.output;
  EXPECT_EQ(count_of(run.lines, " LINDSP FOURNI"), 1) << run.output;
}

// Start lists of different lengths: only the particles all three give are
// followed, and a shorter list given later leaves no start point of an
// earlier one.
TEST_F(E2E, AShorterStartListLeavesNoStaleStartPoints) {
  write_file("run1", fixtures::TracerFlow{});
  const std::string four = "XXPART=60000.,70000.,65000.,50000.,9999.\nXYPART=30000.,40000.,20000.,30000.,9999.\n";
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + four + "XZPART=2000.,1500.,2500.,1800.,9999.\n" +
                                        "XXPART=60000.,70000.,9999.\nXYPART=30000.,40000.,9999.\n" +
                                        "XZPART=2000.,1500.,2500.,9999.\nLTRAJ3D=T\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const Listed l = stdout_listing(run.lines);
  ASSERT_EQ(l.x.size(), 2u) << run.output;
  EXPECT_EQ(l.x[0], (std::vector<double>{60000., 70000.})) << run.output;
  EXPECT_EQ(count_of(run.lines, " XXPART, XYPART et XZPART n'ont pas le meme nombre de valeurs :"), 1) << run.output;
}

// Flux lines of one file: 200 positions, three frames; with two files
// attached the two lines that say why, and the session goes on to draw.
TEST_F(E2E, FluxLinesOfOneFileAndTheRefusalWithTwo) {
  const fixtures::TracerFlow flow;
  write_file("run1", flow);
  write_file("run2", flow);
  const e2e::Run one = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) + "LFLUX3D=T\nQUIT\n");
  ASSERT_EQ(one.status, 0) << one.output;
  EXPECT_EQ(count_of(one.lines, " JTLOOP= "), 200) << one.output;
  const Listed l = stdout_listing(one.lines);
  const auto chains = expected_chains(flow, kStarts, 1);
  ASSERT_EQ(l.x.size(), 200u);
  for (std::size_t p = 0; p < kStarts.size(); ++p) EXPECT_NEAR(l.x[1][p], chains[1][p].x, 0.05);
  EXPECT_EQ(e2e::metafile_frames(one.gmeta), 3);
  EXPECT_EQ(count_of(one.lines, " LFLUX3D remis a .FALSE. Pour une nouvelle visualisation "), 1);
  // A particle that left is put back at every later step, and said to
  // leave each time: from its first step outside to the 200th.
  for (int p = 1; p <= 3; ++p) {
    const Lines left = e2e::lines_with(one.lines, "la particule            " + std::to_string(p) + " est sortie du domaine apres ");
    ASSERT_FALSE(left.empty()) << p;
    const int first = static_cast<int>(numbers_after(left.front(), "apres ").at(0));
    EXPECT_EQ(static_cast<int>(left.size()), 200 - first + 1) << p;
    EXPECT_EQ(l.x[199][static_cast<std::size_t>(p - 1)], l.x[static_cast<std::size_t>(first - 2)][static_cast<std::size_t>(p - 1)]);
  }
  // The altitudes of the flux lines are a group like any other: the file
  // has none called ALT.
  const e2e::Run alt = e2e::run_zephlot("_FILE1_'run1'\n" + start_lines(kStarts) +
                                        "CTRAJ_GROUP='ALT'\nLTRAJ_GROUP=T\nLFLUX3D=T\nQUIT\n");
  EXPECT_EQ(count_of(alt.lines, " Absence de variable CTRAJ_GROUP .. Operation impossible"), 1) << alt.output;
  EXPECT_EQ(count_of(alt.lines, " JTLOOP= "), 0);

  const e2e::Run two = e2e::run_zephlot("_FILE1_'run1'\n_FILE2_'run2'\n" + start_lines(kStarts) +
                                        "LFLUX3D=T\nTHM_K_2_T_3600\nQUIT\n");
  ASSERT_EQ(two.status, 0) << two.output;
  EXPECT_EQ(count_of(two.lines, " Vous voulez tracer des lignes de flux stationnaires:"), 1) << two.output;
  EXPECT_EQ(count_of(two.lines, "il ne faut utiliser qu un seul fichier pour l instant et non            2"), 1)
      << two.output;
  EXPECT_EQ(e2e::metafile_frames(two.gmeta), 1) << two.output;
  EXPECT_TRUE(e2e::metafile_complete(two.gmeta));
}

// ---- 3-D masks


// The file of the mask tests: tracers at the three times of THM.
fixtures::ModelDescription write_mask_file(const fixtures::TracerFlow &flow) {
  fixtures::ModelDescription d;
  d.base = "run1";
  for (fixtures::Group &g : fixtures::tracer_groups(flow, fixtures::default_times())) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  return d;
}

// The values of the rows of horizontal listings in FICVAL ("   J  " and
// columns of 15 characters).
std::vector<double> listed_values(const Lines &ficval) {
  std::vector<double> v;
  for (const std::string &l : ficval) {
    if (l.size() < 21 || (l.size() - 6) % 15 != 0 || l.substr(4, 2) != "  ") continue;
    if (l.find_first_not_of(" 0123456789") < 4) continue;
    for (std::size_t at = 6; at + 15 <= l.size(); at += 15) v.push_back(std::stod(l.substr(at, 15)));
  }
  return v;
}

// Physical points of the default grid whose air came from inside the box.
int points_inside(const fixtures::ModelDescription &d, const fixtures::TracerFlow &flow) {
  int n = 0;
  for (int j = 2; j <= d.njmax + 1; ++j)
    for (int i = 2; i <= d.nimax + 1; ++i) {
      fixtures::Point p;
      p.x = fixtures::grid_x(d, 1, i), p.y = fixtures::grid_y(d, 1, j), p.z = 1000.;
      const double x0 = fixtures::tracer_origin(flow, p).x;
      if (x0 > 20000. && x0 < 50000.) ++n;
    }
  return n;
}

// A box that no air came from, outside the domain or with its bounds
// reversed, still gives its frames, and says that the mask is empty; a box
// that holds points does not.
TEST_F(E2E, AnEmptyMaskIsSaid) {
  write_mask_file(fixtures::TracerFlow{});
  const std::string empty = " TRAMASK3D : aucun point n'a son origine dans la boite XXL,XXH,XYL,XYH,XZL,XZH ; le masque est vide";
  const std::string outside = "XXL=-9.E6 XXH=-8.E6 XYL=-9.E6 XYH=-8.E6\nXZL=0. XZH=100.\n";
  const std::string reversed = "XXL=50000. XXH=20000. XYL=-99999. XYH=999999.\nXZL=-9999. XZH=99999.\n";
  for (const std::string &box : {outside, reversed}) {
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + box + "LMASK3D=T\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(count_of(run.lines, empty), 1) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 9) << run.output;
  }
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + kBox + "LMASK3D=T\nQUIT\n");
  EXPECT_EQ(count_of(run.lines, empty), 0) << run.output;
}

// The mask frames: XY, XZ and YZ for each of the three times, each with
// its frame text, and the header of each time in FICVAL; the switches are
// reset.
TEST_F(E2E, MaskFramesPerTimeWithTheirValuesHeader) {
  write_mask_file(fixtures::TracerFlow{});
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + kBox + "NVERBIA=1\nLPRINT=T\nLMASK3D=T\nNVERBIA=0\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 9) << run.output;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(run.error, "");
  const Lines texts = frame_texts(run.lines);
  ASSERT_EQ(texts.size(), 9u) << run.output;
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(texts[3 * t].substr(0, 27), "MASK **XY-ZM** window:(  20") << texts[3 * t];
    EXPECT_EQ(texts[3 * t + 1].substr(0, 12), "MASK **XZ-ZM");
    EXPECT_EQ(texts[3 * t + 2].substr(0, 12), "MASK **YZ-ZM");
  }
  const Lines ficval = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(ficval.size(), 12u) << fixtures::slurp(run.ficval.string());
  EXPECT_EQ(ficval[0], "CH  G:                 P:LGXM                      T:   3600.s");
  EXPECT_EQ(ficval[4].substr(0, 42), "CH  G:                 P:LGXM             ");
  EXPECT_EQ(ficval[8], "CH  G:                 P:LGXM                      T:  10800.s");
  EXPECT_EQ(ficval[2], "niinf   2 njinf   2 nisup   9 njsup   7   Z      7");
  EXPECT_EQ(ficval[3], "NBVAL en I    8  NBVAL en J    6   iter  2");
  EXPECT_EQ(count_of(run.lines, " LMASK3D remis a .FALSE. Pour une nouvelle visualisation du masque"), 1);
  EXPECT_EQ(count_of(run.lines, " **TRAMASK3D utilisation de LGXM"), 1);
}

// The mask restricts the plots that ask for it: with _XYZ_ the points
// whose air did not come from the box are missing at the level drawn, with
// _MSKTOP_ the columns without a mask point; the others keep their values.
TEST_F(E2E, TheMaskRestrictsMaskedPlots) {
  const fixtures::TracerFlow flow;
  const fixtures::ModelDescription d = write_mask_file(flow);
  const int inside = points_inside(d, flow), all = d.nimax * d.njmax;
  ASSERT_GT(inside, 0);
  ASSERT_LT(inside, all);
  for (const char *request : {"THM_K_3_T_3600_XYZ_", "THM_MSKTOP__T_3600"}) {
    SCOPED_TRACE(request);
    fs_clean();
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + kBox + "LPRINT=T\n" + request + "\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<double> v = listed_values(fixtures::lines_of(fixtures::slurp(run.ficval.string())));
    ASSERT_EQ(static_cast<int>(v.size()), all) << fixtures::slurp(run.ficval.string());
    int valid = 0;
    for (double x : v) valid += x != 999. ? 1 : 0;
    EXPECT_EQ(valid, inside);
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
    EXPECT_TRUE(e2e::lines_with(run.lines, "masque 3D d'une autre taille").empty()) << run.output;
  }
  // Without a box the masked plot is refused and the session goes on.
  fs_clean();
  const e2e::Run none = e2e::run_zephlot("_FILE1_'run1'\nTHM_K_3_T_3600_XYZ_\nTHM_K_3_T_3600\nQUIT\n");
  EXPECT_EQ(count_of(none.lines, " Definissez une fenetre (en metres) dans XXL= XXH= XYL= XYH= XZL= XZH="), 1);
  EXPECT_EQ(e2e::metafile_frames(none.gmeta), 1);
}

// Whatever the box keeps, the mask is that of the box, in metres and in
// kilometres: narrow along x and y (a few points past those two origins, at
// which alone the height origins are read), narrow along y alone (the x
// origins then read on a few rows), narrow along x alone (past the y
// origins, every point is still in the mask), or the whole domain; a box
// above the points of the level keeps none of them.
TEST_F(E2E, AMaskOfFewPointsIsThatOfTheBox) {
  struct Case {
    const char *what;
    double xl, xh, yl, yh;
    const char *heights;
    bool at_level;  // the points of level 3 (about 1000 m) can be in the box
  };
  const Case cases[] = {
      {"narrow, any height", 100000., 130000., 100000., 120000., "XZL=-9999. XZH=99999.", true},
      {"narrow, above 5 km", 100000., 130000., 100000., 120000., "XZL=5000. XZH=99999.", false},
      {"narrow along y", -999999., 9999999., 100000., 120000., "XZL=-9999. XZH=99999.", true},
      {"narrow along x", 100000., 130000., -999999., 9999999., "XZL=-9999. XZH=99999.", true},
      {"the whole domain", -999999., 9999999., -999999., 9999999., "XZL=-9999. XZH=99999.", true},
  };
  const auto number = [](double v) { return std::to_string(static_cast<long>(v)) + "."; };
  for (const bool km : {false, true}) {
    fixtures::TracerFlow flow;
    flow.km = km;
    const fixtures::ModelDescription d = write_file("run1", flow, true, 40);
    flow.km = false;
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (km ? ", kilometres" : ", metres"));
      int inside = 0;
      for (int j = 2; j <= d.njmax + 1; ++j)
        for (int i = 2; i <= d.nimax + 1; ++i) {
          fixtures::Point p;
          p.x = fixtures::grid_x(d, 1, i), p.y = fixtures::grid_y(d, 1, j), p.z = 1000.;
          const fixtures::Point o = fixtures::tracer_origin(flow, p);
          inside += o.x > c.xl && o.x < c.xh && o.y > c.yl && o.y < c.yh;
        }
      ASSERT_GT(inside, 0);
      fs_clean();
      const std::string box = "XXL=" + number(c.xl) + " XXH=" + number(c.xh) + " XYL=" + number(c.yl) +
                              " XYH=" + number(c.yh) + "\n" + c.heights + "\n";
      const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + box + "LPRINT=T\nTHM_K_3_T_10800_XYZ_\nQUIT\n");
      ASSERT_EQ(run.status, 0) << run.output;
      const std::vector<double> v = listed_values(fixtures::lines_of(fixtures::slurp(run.ficval.string())));
      ASSERT_EQ(static_cast<int>(v.size()), d.nimax * d.njmax) << fixtures::slurp(run.ficval.string());
      int valid = 0;
      for (double x : v) valid += x != 999. ? 1 : 0;
      EXPECT_EQ(valid, c.at_level ? inside : 0);
      EXPECT_EQ(count_of(run.lines, "*1000(KM->M)"), km ? 3 : 0) << run.output;
    }
  }
}

// Tracers stored as numbered series of groups of one time each (LGXM1 to
// LGXM3 for LGXM, ...) give the mask the plain groups give: the X origins,
// the Y origins or both read from their series.
TEST_F(E2E, TracersInNumberedSeriesGiveTheMaskOfTheBox) {
  const fixtures::TracerFlow flow;
  for (const std::string series : {"LGXM", "LGYM", "LGXM LGYM"}) {
    SCOPED_TRACE(series);
    fs_clean();
    fixtures::ModelDescription d;
    d.base = "run1";
    for (fixtures::Group &g : fixtures::tracer_groups(flow, {3600.})) {
      if (series.find(g.name) == std::string::npos) {
        g.times = fixtures::default_times();
        d.groups.push_back(std::move(g));
        continue;
      }
      for (fixtures::Group &m : fixtures::numbered_groups(g, 1, 3)) d.groups.push_back(std::move(m));
    }
    fixtures::write_model_file(d);
    const int inside = points_inside(d, flow), all = d.nimax * d.njmax;
    ASSERT_GT(inside, 0);
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + kBox + "LPRINT=T\nTHM_K_3_T_7200_XYZ_\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<double> v = listed_values(fixtures::lines_of(fixtures::slurp(run.ficval.string())));
    ASSERT_EQ(static_cast<int>(v.size()), all) << fixtures::slurp(run.ficval.string());
    int valid = 0;
    for (double x : v) valid += x != 999. ? 1 : 0;
    EXPECT_EQ(valid, inside) << run.output;
  }
}

// A mask of one time masks the field at that time only: tracers of
// 10800 s over a field of 3600 to 10800 s restrict the field at 10800 s,
// and at 3600 s, where no mask exists, the field is missing and the run
// says so.
TEST_F(E2E, TheMaskOfOneTimeMasksTheFieldOfThatTime) {
  const fixtures::TracerFlow flow;
  const fixtures::ModelDescription d = write_file("run1", flow);
  const int inside = points_inside(d, flow), all = d.nimax * d.njmax;
  ASSERT_GT(inside, 0);
  struct Case {
    const char *request;
    int valid;
    bool said;
  };
  for (const Case &c : {Case{"THM_K_3_T_10800_XYZ_", inside, false}, Case{"THM_K_3_T_3600_XYZ_", 0, true},
                        Case{"THM_MSKTOP__T_10800", inside, false}}) {
    SCOPED_TRACE(c.request);
    fs_clean();
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + kBox + "LPRINT=T\n" + c.request + "\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<double> v = listed_values(fixtures::lines_of(fixtures::slurp(run.ficval.string())));
    ASSERT_EQ(static_cast<int>(v.size()), all) << fixtures::slurp(run.ficval.string());
    int valid = 0;
    for (double x : v) valid += x != 999. ? 1 : 0;
    EXPECT_EQ(valid, c.valid);
    EXPECT_TRUE(e2e::lines_with(run.lines, "masque 3D d'une autre taille").empty()) << run.output;
    EXPECT_EQ(count_of(run.lines, " **zephlot pas de masque 3D au(x) temps 3600. s (le masque est aux temps 10800. s) : "
                                  "le champ y est manquant"),
              c.said ? 1 : 0)
        << run.output;
  }
}

// Tracers named from CGROUPSV3 (LXYZ00): SVT012 gives the groups X012,
// Y012, Z012 and no fourth field; RHO12 is read as the fourth field in the
// place of the height origin; a name without two final digits stands for
// Z000 during the call and is given back after it.
TEST_F(E2E, MaskOfTracersNamedFromCgroupsv3) {
  fixtures::ModelDescription d;
  d.base = "run1";
  const char *names[] = {"X012", "Y012", "Z012"};
  int n = 0;
  for (fixtures::Group &g : fixtures::tracer_groups(fixtures::TracerFlow{})) {
    g.name = names[n++];
    d.groups.push_back(std::move(g));
  }
  // A fourth field equal to 1000 m everywhere: inside the box's heights.
  d.groups.push_back(fixtures::cart_group(
      "RHO12", {fixtures::Process{"RHO12", "m", "HEIGHT OF ORIGIN", 1, [](const fixtures::Point &) { return 1000.; }}},
      {10800.}));
  fixtures::write_model_file(d);
  const std::string box = "XXL=20000. XXH=50000. XYL=-99999. XYH=999999.\nXZL=500. XZH=1500.\n";
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\n" + box + "LXYZ00=T\nCGROUPSV3='SVT012'\nNVERBIA=1\nLMASK3D=T\n" +
                                        "CGROUPSV3='RHO12'\nLMASK3D=T\nCGROUPSV3='THETA'\nLMASK3D=T\nLMASK3D=T\n" +
                                        "NVERBIA=0\nQUIT\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(count_of(run.lines, " **TRAMASK3D utilisation de X012"), 2) << run.output;
  EXPECT_EQ(count_of(run.lines, " **TRAMASK3D utilisation suppl. de RHO12"), 1) << run.output;
  const Lines texts = frame_texts(run.lines);
  ASSERT_EQ(texts.size(), 6u) << run.output;
  EXPECT_EQ(texts[1].substr(0, 12), "MASK **XZ-12") << "the group Z012";
  EXPECT_EQ(texts[4].substr(0, 12), "MASK **XZ-12") << "the suffix, with the fourth field";
  // THETA: Z000 for the call, whose X000 is missing; THETA again after it.
  EXPECT_EQ(count_of(run.lines, "**TRAMASK3D: CGROUPSV3 force a Z000"), 2) << run.output;
  EXPECT_EQ(count_of(run.lines, "son ancienne valeur THETA            sera remise a la sortie de tramask3d"), 2);
  EXPECT_EQ(count_of(run.lines, " Absence de variable X00 .. Operation impossible"), 2);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 6);
}

}  // namespace
