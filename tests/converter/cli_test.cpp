// Whole-program runs of the built zdx2cdf and of its second name cdf2zdx:
// file naming, command line, exit status, messages, and what the folder
// holds afterwards.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "converter_test_util.hpp"
#include "support/fixed_text.hpp"

namespace converter_test {
namespace {

const std::string kZdx2cdf = ZDX2CDF_BIN;
const std::string kCdf2zdx = CDF2ZDX_BIN;

struct Cli {
  int status = -1;  // exit status, or 128 + signal
  std::vector<std::string> lines;
};

// Runs PROGRAM (as argument 0 ARGV0, default the program itself) with ARGS
// in folder CWD; standard output and error both go to the lines. FILE_LIMIT
// (bytes, 0 for none) limits the size of the files the program writes.
// PRELOAD, when given, is a library preloaded into the program.
Cli run_cli(const std::string &program, const std::vector<std::string> &args, const std::string &cwd,
            const std::string &argv0 = {}, rlim_t file_limit = 0, const std::string &preload = {}) {
  const std::string out = cwd + "/../" + fs::path(cwd).filename().string() + ".out";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(cwd.c_str()) != 0) ::_exit(120);
    if (!std::freopen(out.c_str(), "w", stdout)) ::_exit(121);
    ::dup2(::fileno(stdout), 2);
    if (file_limit > 0) {
      rlimit lim{file_limit, file_limit};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    if (!preload.empty()) ::setenv("LD_PRELOAD", preload.c_str(), 1);
    std::vector<const char *> argv{argv0.empty() ? program.c_str() : argv0.c_str()};
    for (const std::string &a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    ::execv(program.c_str(), const_cast<char *const *>(argv.data()));
    ::_exit(122);
  }
  int ws = 0;
  ::waitpid(pid, &ws, 0);
  Cli r;
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  r.lines = fixtures::lines_of(fixtures::slurp(out));
  std::remove(out.c_str());
  return r;
}

Cli zdx2cdf_cli(const ScratchDir &dir, const std::vector<std::string> &args) {
  return run_cli(kZdx2cdf, args, dir.path().string());
}
Cli cdf2zdx_cli(const ScratchDir &dir, const std::vector<std::string> &args) {
  return run_cli(kCdf2zdx, args, dir.path().string());
}

void write_text(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A signal caught in the instant after the temporary output is created
// (here at once, by the preloaded library) finds the temporary already
// known to the handler, which removes it: no empty NAME.tmp.PID is left.
TEST(ConverterCli, ASignalAsTheTemporaryAppearsLeavesNoTemporary) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's runtime must be the first library loaded";
#else
  for (const bool to_netcdf : {true, false}) {
    SCOPED_TRACE(to_netcdf ? "zdx2cdf" : "cdf2zdx");
    ScratchDir dir;
    if (to_netcdf) write_every_kind(dir.file("run1.zdx"));
    else write_netcdf(dir.file("run1.cdf"), {{"UM", NC_DOUBLE, {2}}});
    const Cli r = run_cli(to_netcdf ? kZdx2cdf : kCdf2zdx, {to_netcdf ? "run1.zdx" : "run1.cdf"},
                          dir.path().string(), {}, 0, TEMP_SIGNAL_SHIM);
    EXPECT_EQ(r.status, 128 + SIGTERM) << joined(r.lines);
    std::vector<std::string> left;
    for (const auto &e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, std::vector<std::string>{to_netcdf ? "run1.zdx" : "run1.cdf"});
  }
#endif
}

TEST(ConverterCli, FileNamesOfBothDirections) {
  struct Case {
    bool to_netcdf;
    std::vector<std::string> present;  // besides the input, written as ZDX or netCDF
    std::string input;                 // file written
    std::string argument;
    std::string output;
  };
  const std::vector<Case> cases = {
      {true, {}, "run1.zdx", "run1.zdx", "run1.cdf"},
      {true, {}, "run1.zdx", "run1", "run1.cdf"},
      // The last ".zdx" ends the base name.
      {true, {}, "a.zdx.old", "a.zdx.old", "a.cdf"},
      // A folder of the argument's name is not the input.
      {true, {"run1/"}, "run1.zdx", "run1", "run1.cdf"},
      // The extension is looked for in the file's own name, not its folder.
      {true, {"d.zdx/"}, "d.zdx/run2.zdx", "d.zdx/run2", "d.zdx/run2.cdf"},
      {false, {}, "run1.cdf", "run1.cdf", "run1.zdx"},
      {false, {}, "run1.cdf", "run1", "run1.zdx"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.argument);
    ScratchDir dir;
    for (const std::string &p : c.present) fs::create_directory(dir.file(p));
    if (c.to_netcdf) {
      write_every_kind(dir.file(c.input));
    } else {
      write_netcdf(dir.file(c.input), {{"UM", NC_DOUBLE, {2}}});
    }
    Cli r = c.to_netcdf ? zdx2cdf_cli(dir, {c.argument}) : cdf2zdx_cli(dir, {c.argument});
    EXPECT_EQ(r.status, 0) << joined(r.lines);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back(), " --> Fichier converti : " + c.output);
    EXPECT_TRUE(fs::is_regular_file(dir.file(c.output)));
    if (c.to_netcdf) {
      NcFile nc(dir.file(c.output));
      EXPECT_TRUE(nc.ok());
      EXPECT_EQ(command_output("ncdump -h '" + dir.file(c.output) + "'"),
                every_kind_header(fs::path(c.output).stem().string()));
    } else {
      EXPECT_EQ(fixtures::read_zdx_records(dir.file(c.output)).size(), 1u);
    }
  }
}

TEST(ConverterCli, BlankProgramNameIsRefused) {
  ScratchDir dir;
  write_every_kind(dir.file("run1.zdx"));
  Cli r = run_cli(kZdx2cdf, {"run1"}, dir.path().string(), " ");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.lines, std::vector<std::string>{
                         " Erreur : le nom du programme est inaccessible ; recompiler le programme avec "
                         "l'option de compilation qui donne acces a la ligne de commande"});
  EXPECT_EQ(dir.listing(), std::set<std::string>{"run1.zdx"});
}

TEST(ConverterCli, WrongArgumentCountGivesTheUsageLineAndOpensNothing) {
  for (const std::vector<std::string> &args : {std::vector<std::string>{},
                                               std::vector<std::string>{"run1.zdx", "run2.zdx"}}) {
    ScratchDir dir;
    write_every_kind(dir.file("run1.zdx"));
    for (const std::string &program : {kZdx2cdf, kCdf2zdx}) {
      Cli r = run_cli(program, args, dir.path().string());
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.lines, std::vector<std::string>{" Usage : " + program + " [fichier zdx]"});
      EXPECT_EQ(dir.listing(), std::set<std::string>{"run1.zdx"});
    }
  }
}

// The direction comes from the program's own name: "zdx2cdf" anywhere in
// it converts towards netCDF, any other name towards ZDX; the folder it is
// started from does not count.
TEST(ConverterCli, DirectionFollowsTheProgramsOwnName) {
  ScratchDir dir;
  write_every_kind(dir.file("run1.zdx"));
  write_netcdf(dir.file("other.cdf"), {{"UM", NC_DOUBLE, {2}}});
  fs::create_directory(dir.file("zdx2cdf"));
  fs::create_symlink(kZdx2cdf, dir.file("my_zdx2cdf_copy"));
  fs::create_symlink(kZdx2cdf, dir.file("zdx2cdf/convert"));
  Cli towards_netcdf = run_cli(dir.file("my_zdx2cdf_copy"), {"run1"}, dir.path().string());
  EXPECT_EQ(towards_netcdf.status, 0) << joined(towards_netcdf.lines);
  EXPECT_TRUE(fs::exists(dir.file("run1.cdf")));
  Cli towards_zdx = run_cli(dir.file("zdx2cdf/convert"), {"other"}, dir.path().string());
  EXPECT_EQ(towards_zdx.status, 0) << joined(towards_zdx.lines);
  EXPECT_TRUE(fs::exists(dir.file("other.zdx")));
}

// Long program and file names are taken whole.
TEST(ConverterCli, LongNamesAreNotCut) {
  ScratchDir dir;
  const std::string deep = dir.file(std::string(90, 'd'));
  fs::create_directory(deep);
  fs::create_symlink(kZdx2cdf, deep + "/zdx2cdf");
  write_every_kind(deep + "/run1.zdx");
  Cli r = run_cli(deep + "/zdx2cdf", {deep + "/run1"}, dir.path().string());
  EXPECT_EQ(r.status, 0) << joined(r.lines);
  EXPECT_TRUE(fs::is_regular_file(deep + "/run1.cdf"));
}

// Header word K (from 1) of a ZDX file's bytes, and the bytes with it replaced.
std::int64_t word_of(const std::string &bytes, std::size_t k) {
  std::uint64_t v = 0;
  for (std::size_t b = 0; b < 8; ++b) v = (v << 8) | static_cast<unsigned char>(bytes[(k - 1) * 8 + b]);
  return static_cast<std::int64_t>(v);
}
std::string with_word(std::string bytes, std::size_t k, std::int64_t value) {
  for (std::size_t b = 0; b < 8; ++b)
    bytes[(k - 1) * 8 + b] = static_cast<char>(static_cast<std::uint64_t>(value) >> (56 - 8 * b));
  return bytes;
}

TEST(ConverterCli, BadInputGivesAMessageAndStatusOne) {
  struct Case {
    bool to_netcdf;
    std::string file;  // written with CONTENT; empty: no file
    std::string content;
    std::vector<std::string> lines;  // before the "Conversion abandonnee" line
  };
  ScratchDir samples;
  write_every_kind(samples.file("every.zdx"));
  write_netcdf(samples.file("small.cdf"), {{"UM", NC_DOUBLE, {4000}}});
  const std::string zdx = fixtures::slurp(samples.file("every.zdx"));
  const std::string cdf = fixtures::slurp(samples.file("small.cdf"));
  ASSERT_GE(zdx.size(), 4u * 4096u);
  const std::string declared = std::to_string(zdx.size());
  // The record library refuses such a file with its own lines first.
  const std::vector<std::string> refused_open = {
      support::fit(" */*/* ZDXOUV - Nom='x.zdx'", 132),
      support::fit(" ***** ZDXOUV - KREP= -10, KNUMER= 11, LDNOMM= T, CDSTTO='OLD', LDERFA= F,  LDIMST= F, "
                   "KNIMES= 0, KNBARP=     0 KNBARI=     0",
                   132),
      " ***** ZDXOUV - INCOMPATIBILITE FICHIER / LOGICIEL, UNITE 11              ***** ",
      " Erreur, le fichier x.zdx ne peut etre ouvert (ZDX ZDXOUV : INCOMPATIBILITE FICHIER / LOGICIEL, UNITE 11)"};
  const std::vector<Case> cases = {
      {true, "", "", {}},
      {true, "x.zdx", "", {" Erreur, le fichier x.zdx n'est pas un fichier ZDX (fichier vide)"}},
      {true, "x.zdx", "hello\n", {" Erreur, le fichier x.zdx n'est pas un fichier ZDX (trop court pour un en-tete ZDX)"}},
      {true, "x.zdx", std::string(8192, 'A'), {" Erreur, le fichier x.zdx n'est pas un fichier ZDX (en-tete invalide)"}},
      {true, "x.zdx", cdf, {" Erreur, le fichier x.zdx n'est pas un fichier ZDX (en-tete invalide)"}},
      {true, "x.zdx", zdx.substr(0, 10000), {" Erreur, le fichier x.zdx est tronque (en-tete ou premier index incomplet)"}},
      {true, "x.zdx", zdx.substr(0, 3 * 4096 + 100),
       {" Erreur, le fichier x.zdx est tronque (" + declared + " octets annonces par l'en-tete, 12388 presents)"}},
      // Header words that no file can have, or that disagree with the
      // file's directory (its record and hole counts).
      {true, "x.zdx", with_word(zdx, 5, std::int64_t{1} << 62),
       {" Erreur, le fichier x.zdx n'est pas un fichier ZDX (en-tete incoherent)"}},
      {true, "x.zdx", with_word(zdx, 5, INT64_MAX),
       {" Erreur, le fichier x.zdx n'est pas un fichier ZDX (en-tete incoherent)"}},
      {true, "x.zdx", with_word(zdx, 21, 1), refused_open},
      {true, "x.zdx", with_word(zdx, 6, word_of(zdx, 6) - 1), refused_open},
      {false, "", "", {}},
      {false, "x.cdf", "", {" Erreur, le fichier x.cdf : echec de l'appel netCDF (ouverture en lecture) : "
                            "NetCDF: Unknown file format"}},
      {false, "x.cdf", zdx, {" Erreur, le fichier x.cdf : echec de l'appel netCDF (ouverture en lecture) : "
                             "NetCDF: Unknown file format"}},
      // The library itself would read the missing values as zeros.
      {false, "x.cdf", cdf.substr(0, cdf.size() / 2),
       {" Erreur, le fichier x.cdf est tronque (" + std::to_string(cdf.size()) +
        " octets annonces par l'en-tete, " + std::to_string(cdf.size() / 2) + " presents)"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file + " " + (c.lines.empty() ? "missing" : c.lines.back()));
    ScratchDir dir;
    if (!c.file.empty()) write_text(dir.file(c.file), c.content);
    const std::set<std::string> before = dir.listing();
    Cli r = c.to_netcdf ? zdx2cdf_cli(dir, {"x"}) : cdf2zdx_cli(dir, {"x"});
    EXPECT_EQ(r.status, 1);
    const std::string in = c.to_netcdf ? "x.zdx" : "x.cdf";
    const std::string out = c.to_netcdf ? "x.cdf" : "x.zdx";
    std::vector<std::string> expected;
    if (c.file.empty()) {
      expected = {" Erreur, le fichier " + in + " n'existe pas..."};
    } else {
      expected = c.lines;
      expected.push_back(" --> Conversion abandonnee, le fichier " + out + " n'est ni cree ni modifie");
    }
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(dir.listing(), before);
  }
}

// A special file is never opened (a pipe would block the run).
TEST(ConverterCli, InputThatIsNotAnOrdinaryFileIsRefused) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo(dir.file("x.zdx").c_str(), 0644), 0);
  Cli r = zdx2cdf_cli(dir, {"x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         " Erreur, le fichier x.zdx n'est pas un fichier ordinaire",
                         " --> Conversion abandonnee, le fichier x.cdf n'est ni cree ni modifie"}));
  EXPECT_EQ(dir.listing(), std::set<std::string>{"x.zdx"});
}

TEST(ConverterCli, ExistingOutputs) {
  // Towards netCDF an existing file is replaced by a complete one.
  {
    ScratchDir dir;
    write_every_kind(dir.file("run1.zdx"));
    write_text(dir.file("run1.cdf"), "old");
    Cli r = zdx2cdf_cli(dir, {"run1"});
    EXPECT_EQ(r.status, 0) << joined(r.lines);
    NcFile nc(dir.file("run1.cdf"));
    EXPECT_TRUE(nc.ok());
    EXPECT_EQ(dir.listing(), (std::set<std::string>{"run1.zdx", "run1.cdf"}));
    EXPECT_EQ(fs::status(dir.file("run1.cdf")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
  }
  // ... but not by a failed conversion.
  {
    ScratchDir dir;
    write_every_kind(dir.file("run1.zdx"));
    fs::resize_file(dir.file("run1.zdx"), 3 * 4096 + 100);
    write_text(dir.file("run1.cdf"), "old");
    Cli r = zdx2cdf_cli(dir, {"run1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(fixtures::slurp(dir.file("run1.cdf")), "old");
    EXPECT_EQ(dir.listing(), (std::set<std::string>{"run1.zdx", "run1.cdf"}));
  }
  // Towards ZDX an existing file, or a link of that name, is never replaced.
  for (bool link : {false, true}) {
    ScratchDir dir;
    write_netcdf(dir.file("run1.cdf"), {{"UM", NC_DOUBLE, {2}}});
    if (link)
      fs::create_symlink("nowhere.zdx", dir.file("run1.zdx"));
    else
      write_text(dir.file("run1.zdx"), "precious");
    Cli r = cdf2zdx_cli(dir, {"run1.cdf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           " Erreur, le fichier run1.zdx existe deja : il n'est pas remplace",
                           " --> Conversion abandonnee, le fichier run1.zdx n'est ni cree ni modifie"}));
    if (link)
      EXPECT_TRUE(fs::is_symlink(dir.file("run1.zdx")));
    else
      EXPECT_EQ(fixtures::slurp(dir.file("run1.zdx")), "precious");
    EXPECT_EQ(dir.listing(), (std::set<std::string>{"run1.cdf", "run1.zdx"}));
  }
}

// A write refused by the system (here the file size limit) stops the
// conversion with the reason; no partial output is left.
TEST(ConverterCli, WriteRefusedBySystemLeavesNoOutput) {
  ScratchDir dir;
  std::vector<std::int32_t> many(400000, 7);
  fixtures::write_zdx_file(dir.file("reals.zdx"), {{"UM", model_record(0, "", ramp(300000, 0., 1.))}});
  fixtures::write_zdx_file(dir.file("ints.zdx"), {{"RIMX", model_record(0, "", int_words(many))}});
  write_netcdf(dir.file("back.cdf"), {{"UM", NC_DOUBLE, {300000}}});
  const std::set<std::string> before = dir.listing();
  const rlim_t limit = 1 << 20;
  struct Case {
    std::string program, argument, line;  // the line before the last
  };
  const std::vector<Case> cases = {
      {kZdx2cdf, "reals", " Erreur, le fichier reals.cdf ne peut etre ecrit : valeurs de l'article UM (File too large)"},
      // The library holds the values and fails when it writes them at the close.
      {kZdx2cdf, "ints", " Erreur, le fichier ints.cdf : echec de l'appel netCDF (ecriture a la fermeture) : File too large"},
      {kCdf2zdx, "back", " Erreur, le fichier back.zdx ne peut etre ecrit : article UM (ZDX ZDXECR : ERREUR \"WRITE\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    Cli r = run_cli(c.program, {c.argument}, dir.path().string(), {}, limit);
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.lines.size(), 3u);
    const std::string line = r.lines[r.lines.size() - 2];
    EXPECT_EQ(line.substr(0, c.line.size()), c.line) << joined(r.lines);
    EXPECT_EQ(dir.listing(), before);
  }
}

TEST(ConverterCli, RoundTripOfTheBuiltPrograms) {
  ScratchDir dir;
  const Records written = write_every_kind(dir.file("run1.zdx"));
  ASSERT_EQ(zdx2cdf_cli(dir, {"run1.zdx"}).status, 0);
  fs::rename(dir.file("run1.zdx"), dir.file("first.zdx"));
  Cli back = cdf2zdx_cli(dir, {"run1.cdf"});
  ASSERT_EQ(back.status, 0) << joined(back.lines);
  EXPECT_EQ(fixtures::read_zdx_records(dir.file("run1.zdx")), written);
}

}  // namespace
}  // namespace converter_test
