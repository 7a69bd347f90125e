// The arrays and texts of modd_resolvcar, with their start values (the
// header says what each holds).
#include "zephlot/records/modd_resolvcar.hpp"

#include <string>
#include <vector>

namespace modd_resolvcar {
namespace {

// N entries, each VALUE.
template <class T>
support::FArray<T, 1> filled(int n, const T &value) {
  // FArray indices start at 1, so the fill covers entries 1 to n.
  support::FArray<T, 1> a(n);
  a.fill(value);
  return a;
}

// The parentheses matter: with braces, n and ' ' would be taken as a list of characters instead of
// a length and a fill character.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

}  // namespace

// These namespace-scope objects are constructed at program start, in the order written here. The
// order relative to other sources is not fixed, so no initialiser of a global elsewhere may read
// them.
std::string CGROUP(16, ' ');
// Two entries per run: with 10 runs the array has 20 entries, and run 10 uses entries 19 and 20.
support::FArray<int, 1> NRECOUV(2 * kMaxTimeRuns);
support::FArray<float, 1> XISOLEV(kMaxIsoLevels);
std::string CSUFWIND(2, ' ');
std::string CFMTAXEX(10, ' ');
std::string CFMTAXEY(10, ' ');
std::string CFMTRTRAJ(10, ' ');
// XSEGMS, NSEGMS and XCONFSEGMS share their row number, so a point moved or removed in one must be
// moved or removed in the others.
support::FArray<float, 2> XSEGMS(kMaxSegmentRows, 2);
support::FArray<int, 1> NSEGMS(kMaxSegmentRows);
support::FArray<float, 2> XCONFSEGMS(kMaxSegmentRows, 2);
support::FArray<float, 1> XZSTR;
// NCOLSEGM starts at 1, so the first of these entries already counts as a given colour.
support::FArray<int, 1> NCOLSEGMS = filled(kMaxSegmentColours, 1);
// The vectors start empty, matching the zero counts in the header. A name and its value sit at the
// same position of their two vectors, which must therefore grow together.
std::vector<std::string> CFTMN, CFTMX;
std::vector<float> XFTMN, XFTMX;
std::vector<std::string> CCOLI;
std::vector<int> NCOLI;
std::vector<std::string> CISOMN, CISOMX, CISOINT, CISOREF;
std::vector<float> XISOMN, XISOMX, XISOINT, XISOREFP;
std::vector<std::string> CISOLEVP;
support::FArray<float, 2> XISOLEVP;
std::vector<int> NLENP;
// The type of the value passed to filled decides the element type: 90.f gives float, whereas 90.
// would give an array of double that does not match the declaration.
support::FArray<float, 1> XPOSNOM = filled(kMaxPoints, 90.f);
support::FArray<float, 1> XSZNOM = filled(kMaxPoints, 0.012f);
support::FArray<float, 1> XSZSYM = filled(kMaxPoints, 0.012f);
support::FArray<int, 1> ICOLNOM = filled(kMaxPoints, 1);
support::FArray<int, 1> ICOLSYM = filled(kMaxPoints, 1);
support::FArray<std::string, 1> CNOMCAR = filled(kMaxPoints, blanks(20));
// The explicit std::string is needed because a bare "." would make filled deduce a character array
// as its element type.
support::FArray<std::string, 1> CSYMCAR = filled(kMaxPoints, std::string("."));
std::string CVARNPV1(22, ' '), CVARNPV2(22, ' '), CVARNPV3(22, ' '), CVARNPV4(22, ' '),
    CVARNPV5(22, ' '), CVARNPV6(22, ' '), CVARNPV7(22, ' '), CVARNPV8(22, ' '), CVARNPV9(22, ' '),
    CVARNPV10(22, ' '), CVARNPV11(22, ' '), CVARNPV12(22, ' '), CVARNPV13(22, ' '), CVARNPV14(22, ' '),
    CVARNPV15(22, ' ');
std::string CVARNPH1(22, ' '), CVARNPH2(22, ' '), CVARNPH3(22, ' '), CVARNPH4(22, ' '),
    CVARNPH5(22, ' '), CVARNPH6(22, ' '), CVARNPH7(22, ' '), CVARNPH8(22, ' ');
std::string CFT1TIT1(10, ' '), CFT1TIT2(10, ' '), CFT1TIT3(10, ' '), CFT1TIT4(10, ' '),
    CFT1TIT5(10, ' '), CFT1TIT6(10, ' '), CFT1TIT7(10, ' '), CFT1TIT8(10, ' '), CFT1TIT9(10, ' '),
    CFT1TIT10(10, ' '), CFT1TIT11(10, ' '), CFT1TIT12(10, ' '), CFT1TIT13(10, ' '), CFT1TIT14(10, ' '),
    CFT1TIT15(10, ' ');
std::string CTITGAL(40, ' ');
std::string CUNITGAL(22, ' ');
// 6 characters of text and 10 blanks make the 16 characters of this field.
std::string CTIMEC = "TIME =          ";
// 6 + 94 = 100 characters.
std::string CTIMECS = "TIME =" + std::string(94, ' ');
// This array and the seven after it start without extents; code that may run before they are
// filled has to test allocated() first.
support::FArray<float, 2> XPRDAT;
support::FArray<float, 2> XTEM2D;
support::FArray<float, 2> XTEM2D2;
support::FArray<float, 1> XTDIRWIND;
support::FArray<float, 2> XTEMCVU;
support::FArray<float, 2> XTEMCVV;
support::FArray<float, 1> XLATCV;
support::FArray<float, 1> XLONCV;

// ---- The request tables.

support::FArray<std::string, 1> CGROUPS = filled(kMaxParts, blanks(16));
support::FArray<std::string, 1> CARSUP = filled(kMaxParts, blanks(kPartLength));
support::FArray<int, 1> NUMPM(kMaxSeparators);
support::FArray<int, 1> NFILESCUR(kMaxParts);
support::FArray<int, 1> NHISTORY(kMaxParts);
support::FArray<int, 1> NOPE(kMaxParts);
support::FArray<float, 1> XCONSTANTE(kMaxParts);
support::FArray<std::string, 1> CFACT = filled(kMaxParts, blanks(20));
// Unlike its neighbours this table gets no extents here, so it must be allocated before an element
// is used.
support::FArray<bool, 1> LUMVMPVT;
support::FArray<bool, 1> LPROCDIALL(kMaxParts);
support::FArray<int, 1> NBPROCDIA(kMaxParts);
// The entry index comes first and the part second.
support::FArray<int, 2> NPROCDIA(kMaxListEntries, kMaxParts);
support::FArray<bool, 1> LPINCRDIA(kMaxParts);
support::FArray<bool, 2> LTIMEDIALL(kMaxParts, kNColumns);
support::FArray<int, 2> NBTIMEDIA(kMaxParts, kNColumns);
// The last two indices are the part and column pair that also indexes LTIMEDIALL and NBTIMEDIA;
// the entry index goes in front.
support::FArray<int, 3> NTIMEDIA(kMaxListEntries, kMaxParts, kNColumns);
support::FArray<float, 3> XTIMEDIA(kMaxListEntries, kMaxParts, kNColumns);
support::FArray<bool, 2> LTINCRDIA(kMaxParts, kNColumns);
support::FArray<bool, 2> LVLKDIALL(kMaxParts, kNColumns);
support::FArray<int, 2> NBLVLKDIA(kMaxParts, kNColumns);
// The first extent is kMaxLevelEntries, not the kMaxListEntries of the other lists, so loops and
// bound checks need that limit.
support::FArray<int, 3> NLVLKDIA(kMaxLevelEntries, kMaxParts, kNColumns);
support::FArray<bool, 2> LKINCRDIA(kMaxParts, kNColumns);
support::FArray<bool, 1> LSELWRITTEN(kMaxParts);
support::FArray<int, 1> NBLVLZDIA(kMaxParts);
// Same shape as NLVLZDIA, so one (entry, part) pair is valid in both; there is no column index
// here.
support::FArray<float, 2> XLVLZDIA(kMaxListEntries, kMaxParts);
support::FArray<int, 2> NLVLZDIA(kMaxListEntries, kMaxParts);
support::FArray<bool, 1> LZINCRDIA(kMaxParts);
support::FArray<bool, 1> LNDIALL(kMaxParts);
support::FArray<int, 1> NBNDIA(kMaxParts);
support::FArray<int, 2> NNDIA(kMaxListEntries, kMaxParts);
support::FArray<bool, 1> LNINCRDIA(kMaxParts);

}  // namespace modd_resolvcar
