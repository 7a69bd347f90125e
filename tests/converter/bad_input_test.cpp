// Bad input: a clear message naming the file and the reason, status 1, and
// nothing written or lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>

#include "converter_test_util.hpp"
#include "zdx/zdx.hpp"

namespace converter_test {
namespace {

namespace mu = converter::mode_util;

std::string bytes_of(const std::string &path) { return fixtures::slurp(path); }

// Records of a ZDX file that cannot be converted as they stand.
TEST(BadInput, RecordsThatAreNotModelRecordsOrDoNotFitTheirType) {
  struct Case {
    Records records;
    std::string reason;  // after "Erreur, le fichier <file> "
  };
  const std::vector<Case> cases = {
      {{{"UM", {1, 50, 65, 66}}},
       "n'est pas converti : l'article UM de 4 mots annonce un commentaire de 50 caracteres"},
      {{{"UM", {1, -1, 0}}},
       "n'est pas converti : l'article UM de 3 mots annonce un commentaire de -1 caracteres"},
      {{{"ZS", {7}}},
       "n'est pas converti : l'article ZS de 1 mot n'a pas la forme d'un article de modele "
       "(indicateur de grille, longueur du commentaire, commentaire, valeurs)"},
      {{{"IMAX", model_record(0, "", int_words({-3}))}},
       "n'est pas converti : l'article IMAX a la valeur negative -3"},
      {{{"IMAX", model_record(0, "", {})}}, "n'est pas converti : l'article IMAX n'a pas de valeur"},
      {{{"JPHEXT", model_record(0, "", int_words({0}))},
        {"IMAX", model_record(0, "", int_words({1}))},
        {"JMAX", model_record(0, "", int_words({4}))}},
       "n'est pas converti : l'article JPHEXT a la valeur 0 (au moins 1 attendu)"},
      // Grid sizes whose halo makes them larger than any record or netCDF
      // dimension: refused before anything is sized from them.
      {{{"JPHEXT", model_record(0, "", int_words({2147483647}))},
        {"IMAX", model_record(0, "", int_words({2147483647}))},
        {"JMAX", model_record(0, "", int_words({2147483647}))}},
       "n'est pas converti : l'article JPHEXT a la valeur 2147483647 (au plus 1073741823)"},
      {{{"JPHEXT", model_record(0, "", int_words({1073741823}))},
        {"IMAX", model_record(0, "", int_words({2}))},
        {"JMAX", model_record(0, "", int_words({4}))}},
       "n'est pas converti : l'article IMAX a la valeur 2 : avec le halo, la grille aurait 2147483648 "
       "points (au plus 2147483647)"},
      {{{"IMAX", model_record(0, "", int_words({4}))},
        {"JMAX", model_record(0, "", int_words({4}))},
        {"KMAX", model_record(0, "", int_words({2147483647}))}},
       "n'est pas converti : l'article KMAX a la valeur 2147483647 : avec le halo, la grille aurait "
       "2147483649 points (au plus 2147483647)"},
      {{{"RIMX", model_record(0, "", {1, std::int64_t{1} << 40})}},
       "n'est pas converti : l'article RIMX a la valeur 1099511627776 (mot 4) hors des entiers de "
       "32 bits"},
      {{{"MY_NAME", model_record(0, "", {65, 300})}},
       "n'est pas converti : l'article MY_NAME a le mot 4 de texte (300) hors des codes de "
       "caracteres 0 a 255"},
      {{{"UM", {0, 1, 256, 0}}},
       "n'est pas converti : l'article UM a le mot 3 du commentaire (256) hors des codes de "
       "caracteres 0 a 255"},
      {{{"UM", {std::int64_t{1} << 33, 0, 5}}},
       "n'est pas converti : l'article UM a un indicateur de grille hors des entiers de 32 bits "
       "(8589934592)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reason);
    ScratchDir dir;
    const std::string in = dir.file("bad.zdx");
    fixtures::write_zdx_file(in, c.records);
    const std::string before = bytes_of(in);
    RunResult r = zdx2cdf(in);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has_line(r.lines, " Erreur, le fichier " + in + " " + c.reason)) << joined(r.lines);
    EXPECT_EQ(r.lines.back(),
              " --> Conversion abandonnee, le fichier " + dir.file("bad.cdf") + " n'est ni cree ni modifie");
    EXPECT_EQ(dir.listing(), std::set<std::string>{"bad.zdx"});
    EXPECT_EQ(bytes_of(in), before);
  }
}

// netCDF files that do not give a ZDX file: refused before any record is
// written.
TEST(BadInput, NetcdfVariablesThatGiveNoRecord) {
  struct Case {
    std::vector<Var> vars;
    std::vector<std::string> lines;  // with <F> for the input file
  };
  std::vector<std::size_t> dims25(25, 1);
  const std::vector<Case> cases = {
      {{{"UM", NC_DOUBLE, {2}}, {"VM", NC_DOUBLE, {2}, 0}},
       {" Erreur, le fichier <F> : attribut GRID de la variable VM absent (NetCDF: Attribute not found)"}},
      {{{"UM", NC_DOUBLE, {2}, 1, false}},
       {" Erreur, le fichier <F> : attribut COMMENT de la variable UM absent (NetCDF: Attribute not found)"}},
      {{{"UM", NC_DOUBLE, {2}, 2}},
       {" Erreur, le fichier <F> n'est pas converti : la variable UM a un attribut GRID de 2 "
        "valeurs au lieu d'une"}},
      {{{"ABCDEFGHIJKLMNOPQ", NC_DOUBLE, {2}}},
       {" Erreur, le fichier <F> n'est pas converti : la variable ABCDEFGHIJKLMNOPQ donne le nom "
        "d'article ABCDEFGHIJKLMNOPQ de plus de 16 caracteres"}},
      {{{"A__B", NC_INT, {}}, {"A%B", NC_INT, {}}},
       {" Erreur, le fichier <F> n'est pas converti : la variable A%B donne le nom d'article A%B "
        "deja donne par la variable A__B"}},
      {{{"MANY", NC_DOUBLE, dims25}},
       {" Erreur, le fichier <F> n'est pas converti : la variable MANY a 25 dimensions, le "
        "convertisseur en traite au plus 20"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines.back());
    ScratchDir dir;
    const std::string in = dir.file("bad.cdf");
    write_netcdf(in, c.vars);
    RunResult r = cdf2zdx(in);
    EXPECT_EQ(r.status, 1);
    // Nothing was converted: no line says so.
    std::vector<std::string> expected;
    for (std::string l : c.lines) {
      if (auto p = l.find("<F>"); p != std::string::npos) l.replace(p, 3, in);
      expected.push_back(l);
    }
    expected.push_back(" --> Conversion abandonnee, le fichier " + dir.file("bad.zdx") +
                       " n'est ni cree ni modifie");
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(dir.listing(), std::set<std::string>{"bad.cdf"});
  }
}

// A netCDF file cut at any byte (a half-copied transfer) is refused: status
// 1 and no ZDX file, never an empty or partial one.
TEST(BadInput, NetcdfFileCutAtAnyByteIsRefused) {
  ScratchDir source;
  write_every_kind(source.file("every.zdx"));
  ASSERT_EQ(zdx2cdf(source.file("every.zdx")).status, 0);
  const std::string whole = bytes_of(source.file("every.cdf"));
  ASSERT_GT(whole.size(), 1000u);
  ScratchDir dir;
  const std::string in = dir.file("cut.cdf");
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    std::ofstream(in, std::ios::binary | std::ios::trunc) << whole.substr(0, size);
    RunResult r = cdf2zdx(in);
    ASSERT_EQ(r.status, 1) << joined(r.lines);
    ASSERT_EQ(dir.listing(), std::set<std::string>{"cut.cdf"});
  }
}

// Big-endian 32-bit numbers, as a classic header holds them.
std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// A name of one character, padded to 4 bytes.
std::string name1(char c) { return std::string(1, c) + std::string(3, '\0'); }

// Classic headers whose counts no file of their size can hold are refused
// from the file's size, before the netCDF library reads them (it would
// size its allocations on them: gigabytes for a file of 100 bytes).
TEST(BadInput, NetcdfHeaderCountsBeyondTheFileSizeAreRefused) {
  const std::string magic = std::string("CDF") + '\x01' + be32(0);
  const std::string no_list = be32(0) + be32(0);
  const std::string dim_tag = be32(0x0A), att_tag = be32(0x0C), var_tag = be32(0x0B);
  const std::string one_dim = dim_tag + be32(1) + be32(1) + name1('X') + be32(5);
  const struct {
    const char *what;
    std::string header;
  } cases[] = {
      {"dimensions", magic + dim_tag + be32(0x7FFFFFFF)},
      {"global attributes", magic + no_list + att_tag + be32(0xFFFFFFFF)},
      {"variables", magic + one_dim + no_list + var_tag + be32(0x40000000)},
      {"attribute values", magic + no_list + att_tag + be32(1) + be32(1) + name1('A') + be32(2) + be32(0x7FFFFFF0)},
      {"name length", magic + dim_tag + be32(1) + be32(0x7FFFFFF0)},
      {"dimensions of a variable", magic + one_dim + no_list + var_tag + be32(1) + be32(1) + name1('V') + be32(2) +
                                        be32(0) + be32(7)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string in = dir.file("big.cdf");
    std::string bytes = c.header;
    bytes.resize(100, '\0');
    std::ofstream(in, std::ios::binary) << bytes;
    RunResult r = cdf2zdx(in);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           " Erreur, le fichier " + in +
                               " n'est pas un fichier netCDF lisible (en-tete incoherent : ses nombres de "
                               "dimensions, d'attributs, de variables ou de valeurs depassent la taille du fichier)",
                           " --> Conversion abandonnee, le fichier " + dir.file("big.zdx") + " n'est ni cree ni modifie"}));
    EXPECT_EQ(dir.listing(), std::set<std::string>{"big.cdf"});
  }
}

// Variables that no file can hold: a dimension the header does not have, a
// type netCDF does not know, more records than the file has bytes.
TEST(BadInput, NetcdfVariablesThatNoFileCanHoldAreFound) {
  const std::string magic = std::string("CDF") + '\x01';
  const std::string no_list = be32(0) + be32(0);
  const std::string one_dim = be32(0x0A) + be32(1) + be32(1) + name1('X');
  // One variable V of one dimension, its type and its offset.
  auto one_var = [&](std::uint32_t dim, std::uint32_t type) {
    return be32(0x0B) + be32(1) + be32(1) + name1('V') + be32(1) + be32(dim) + no_list + be32(type) + be32(4) +
           be32(80);
  };
  const std::string incoherent =
      "n'est pas un fichier netCDF lisible (en-tete incoherent : ses nombres de dimensions, d'attributs, de "
      "variables ou de valeurs depassent la taille du fichier)";
  const struct {
    const char *what;
    std::string header, problem;
  } cases[] = {
      {"dimension", magic + be32(0) + one_dim + be32(5) + no_list + one_var(1, 5), incoherent},
      {"type", magic + be32(0) + one_dim + be32(5) + no_list + one_var(0, 12), incoherent},
      {"records", magic + be32(0x7FFFFFF0) + one_dim + be32(0) + no_list + one_var(0, 5),
       "est tronque (nombre d'enregistrements impossible)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string in = dir.file("v.cdf");
    std::string bytes = c.header;
    bytes.resize(200, '\0');
    std::ofstream(in, std::ios::binary) << bytes;
    EXPECT_EQ(mu::netcdf_size_problem(in), c.problem);
  }
}

TEST(BadInput, FileNotClosedAfterItsLastModificationIsRefusedAndLeftAsItIs) {
  ScratchDir dir;
  const std::string in = dir.file("open.zdx");
  write_every_kind(in);
  {
    // Header word 3, the modification flag, big-endian.
    std::fstream f(in, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(23);
    f.put(1);
  }
  const std::string before = bytes_of(in);
  RunResult r = zdx2cdf(in);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has_line(r.lines, " Erreur, le fichier " + in +
                                    " n'a pas ete ferme apres sa derniere modification : ses articles "
                                    "peuvent etre incomplets (ZDX ZDXOUV : UNITE 11 NON FERMEE APRES "
                                    "LA DERNIERE MODIFICATION)"))
      << joined(r.lines);
  EXPECT_EQ(bytes_of(in), before);
  EXPECT_EQ(dir.listing(), std::set<std::string>{"open.zdx"});
}

// The record changes length between the two passes: the variable defined
// in the first no longer fits it.
TEST(BadInput, RecordWhoseLengthNoLongerMatchesItsVariable) {
  ScratchDir dir;
  const std::string in = dir.file("grow.zdx");
  write_every_kind(in);
  std::vector<std::string> lines = fixtures::output_of([&] {
    int ncid = -1, kunit = 0, knbari = 0;
    mu::open_files(converter::Direction::ToNetcdf, in, ncid, kunit, knbari);
    converter::workfield_list fields;
    std::int64_t maxlen = 0;
    mu::parse_zdx(kunit, knbari, fields, maxlen);
    const Words longer = model_record(1, "orography (m)", ramp(31, 0., 1.));
    int krep = 0;
    zdx::zdxecr(krep, kunit, "ZS", longer, static_cast<int>(longer.size()));
    ASSERT_EQ(krep, 0);
    mu::def_ncdf(fields, ncid);
    EXPECT_THROW(mu::fill_ncdf(kunit, ncid, fields, maxlen), converter::Failure);
    mu::abandon_files();
  });
  EXPECT_TRUE(has_line(lines, " Erreur, le fichier " + in +
                                  " n'est pas converti : l'article ZS compte 46 mots, sa variable "
                                  "netCDF en attend 45"))
      << joined(lines);
  EXPECT_EQ(dir.listing(), std::set<std::string>{"grow.zdx"});
}

// A ZDX file of the output's name that appears while the conversion runs is
// not replaced, and the conversion's own file goes away.
TEST(BadInput, OutputThatAppearedDuringTheConversionIsNotReplaced) {
  ScratchDir dir;
  const std::string in = dir.file("late.cdf");
  write_netcdf(in, {{"UM", NC_DOUBLE, {2}}});
  std::vector<std::string> lines = fixtures::output_of([&] {
    int ncid = -1, kunit = 0, knbari = 0;
    mu::open_files(converter::Direction::ToZdx, in, ncid, kunit, knbari);
    converter::workfield_list fields;
    std::int64_t need = 0;
    mu::parse_cdf(ncid, fields, need);
    mu::build_zdx(ncid, kunit, fields, need);
    mu::close_files(kunit, ncid);
    std::ofstream(dir.file("late.zdx")) << "precious";
    EXPECT_THROW(mu::commit_output(), converter::Failure);
    mu::abandon_files();
  });
  EXPECT_TRUE(has_line(lines, " Erreur, le fichier " + dir.file("late.zdx") +
                                  " existe deja : il n'est pas remplace"))
      << joined(lines);
  EXPECT_EQ(bytes_of(dir.file("late.zdx")), "precious");
  EXPECT_EQ(dir.listing(), (std::set<std::string>{"late.cdf", "late.zdx"}));
}

// A signal that ends the process while the output is being written takes
// the temporary output away with it.
// The number of a process that has ended.
pid_t ended_process() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A conversion killed where no handler runs (SIGKILL) leaves its temporary
// behind; the next run of the same conversion removes it, in both
// directions, and only it: the temporary of a process that still runs, of
// another conversion, or a name that only looks like one, stays.
TEST(BadInput, ATemporaryLeftByAKilledConversionIsRemovedByTheNextOne) {
  ScratchDir dir;
  write_every_kind(dir.file("run.zdx"));
  const pid_t dead = ended_process(), dead_too = ended_process();
  const std::string alive = std::to_string(::getppid());
  for (const char *direction : {"zdx2cdf", "cdf2zdx"}) {
    SCOPED_TRACE(direction);
    const bool to_netcdf = std::string(direction) == "zdx2cdf";
    const std::string out = to_netcdf ? "run.cdf" : "back.zdx";
    if (!to_netcdf) fs::rename(dir.file("run.cdf"), dir.file("back.cdf"));
    const std::string stale = out + ".tmp." + std::to_string(dead);
    const std::set<std::string> kept = {out + ".tmp." + alive, "other.cdf.tmp." + std::to_string(dead),
                                        out + ".tmp.x" + std::to_string(dead), out + ".tmp.0" + std::to_string(dead)};
    for (const std::string &name : kept) std::ofstream(dir.file(name)) << "kept";
    std::ofstream(dir.file(stale)) << std::string(10000, 'x');
    const std::string folder = out + ".tmp." + std::to_string(dead_too);
    fs::create_directory(dir.file(folder));
    RunResult r = run_program(direction, {dir.file(to_netcdf ? "run.zdx" : "back.cdf")});
    EXPECT_EQ(r.status, 0) << joined(r.lines);
    EXPECT_TRUE(has_line(r.lines, " --> Fichier temporaire d'une conversion interrompue supprime : " + dir.file(stale)))
        << joined(r.lines);
    EXPECT_FALSE(fs::exists(dir.file(stale)));
    EXPECT_TRUE(fs::is_regular_file(dir.file(out)));
    for (const std::string &name : kept) EXPECT_EQ(bytes_of(dir.file(name)), "kept") << name;
    EXPECT_TRUE(fs::is_directory(dir.file(folder)));
  }
}

TEST(BadInputDeathTest, SignalDuringTheConversionRemovesTheTemporaryOutput) {
  ScratchDir dir;
  const std::string in = dir.file("sig.zdx");
  write_every_kind(in);
  for (int sig : {SIGTERM, SIGINT, SIGABRT}) {
    auto convert_then_signal = [&] {
      mu::catch_signals();
      int ncid = -1, kunit = 0, knbari = 0;
      mu::open_files(converter::Direction::ToNetcdf, in, ncid, kunit, knbari);
      if (dir.listing().size() != 2) std::_Exit(3);  // the temporary is there
      std::raise(sig);
    };
    EXPECT_EXIT(convert_then_signal(),
        ::testing::KilledBySignal(sig), "");
    EXPECT_EQ(dir.listing(), std::set<std::string>{"sig.zdx"});
  }
}

}  // namespace
}  // namespace converter_test
