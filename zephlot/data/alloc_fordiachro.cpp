/*
 * Allocates, frees and duplicates the arrays of the loaded group, which live in shared modules
 * rather than in objects. Mode 1 takes the array shapes from the current group type and mode 2
 * takes them from the caller's extents; both release the previous store first, and another mode
 * only releases it. Most arrays are left uninitialised, so a reader has to fill them before use. A
 * second entry point copies the store into a saved operand, which then outlives a reload of the
 * first.
 */
#include "zephlot/data/alloc_fordiachro.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <string>

#include "model_files/fatal_stop.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc2_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot {
namespace {

namespace al = modd_alloc_fordiachro;
namespace al2 = modd_alloc2_fordiachro;

// Every allocation of the store ends the run when memory is exhausted.
template <class Work>
void or_out_of_memory(Work work) {
  // Only an allocation failure is caught here; another exception passes through to the caller.
  // Arrays already allocated by the work are not rolled back, since the run ends.
  try {
    work();
  } catch (const std::bad_alloc &) {
    say({"Out of memory"});
    model_files::fatal_stop();
  }
}

// Large arrays about to be filled are backed by huge pages where the
// system allows it: far fewer page faults while they are first written.
template <class A>
void prefer_huge_pages(A &array) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(array.data());
  const std::uintptr_t end = begin + array.size() * sizeof(*array.data());
  // The start is rounded up and the end down to 2 MiB limits, so the advice covers only whole huge
  // pages inside the array. An array from 3 MiB to 7 MiB gives 4 to 6 MiB, one huge page; a small
  // array can give an empty range, which is skipped.
  const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1), last = end & ~(kHuge - 1);
  // The result is ignored because this is only advice: if the system refuses it, the array works
  // on ordinary pages.
  if (last > first) ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

void blank_texts(int ip) {
  for (auto *t : {&al::CTITRE, &al::CUNITE, &al::CCOMMENT}) {
    t->resize(ip);
    t->fill(std::string(al::kTextLength, ' '));
  }
}

// Also runs before the first allocation, so the arrays may hold nothing when it is called.
void free_store() {
  al::XDATIME.deallocate();
  al::XVAR.deallocate();
  al::XVAR_RECORDS.clear();
  al::XVAR_READ.deallocate();
  al::XTRAJT.deallocate();
  al::CTITRE.deallocate();
  al::CUNITE.deallocate();
  al::CCOMMENT.deallocate();
  al::XTRAJX.deallocate();
  al::XTRAJY.deallocate();
  al::XTRAJZ.deallocate();
  al::XMASK.deallocate();
  al::NGRIDIA.deallocate();
}

// The values of a group of extents II .. IP, to be filled whole.
void allocate_values(int ii, int ij, int ik, int it, int in, int ip) {
  // The advice needs the address of the new storage and helps only pages not yet touched, so it
  // comes after the resize and before any filling.
  al::XVAR.resize_for_overwrite(ii, ij, ik, it, in, ip);
  prefer_huge_pages(al::XVAR);
}

// Shapes by group type.
void allocate_by_type(int ii, int ij, int ik, int it, int in, int ip) {
  // CTYPE must already be that of the group to be loaded. A type not listed below gets dates, grid
  // numbers and texts, but no values or trajectories.
  const std::string type = modd_type_and_lh::CTYPE;
  al::XDATIME.resize_for_overwrite(16, it);
  al::NGRIDIA.resize_for_overwrite(ip);
  if (type == "CART" || type == "SPXY") {
    allocate_values(ii, ij, ik, it, in, ip);
    al::XTRAJT.resize_for_overwrite(it, in);
  } else if (type == "DRST" || type == "RAPL") {
    // The horizontal extents collapse to one and II and IJ are unused: IK 40, IT 10, IN 3 and IP 2
    // give 2400 values.
    al::XVAR.resize_for_overwrite(1, 1, ik, it, in, ip);
    al::XTRAJT.resize_for_overwrite(it, in);
  } else if (type == "RSPL") {
    al::XVAR.resize_for_overwrite(1, 1, 1, it, in, ip);
    al::XTRAJT.resize_for_overwrite(it, in);
  } else if (type == "SSOL" || type == "MASK") {
    al::XVAR.resize_for_overwrite(1, 1, ik, it, in, ip);
    // A single time column serves all IN trajectories, unlike the other types, which have one for
    // each.
    al::XTRAJT.resize_for_overwrite(it, 1);
  }
  blank_texts(ip);
  if (type == "SSOL") {
    al::XTRAJX.resize_for_overwrite(1, 1, in);
    al::XTRAJY.resize_for_overwrite(1, 1, in);
    al::XTRAJZ.resize_for_overwrite(ik, 1, in);
  } else if (type == "DRST") {
    al::XTRAJX.resize_for_overwrite(1, it, in);
    al::XTRAJY.resize_for_overwrite(1, it, in);
    al::XTRAJZ.resize_for_overwrite(ik, it, in);
  } else if (type == "RSPL") {
    al::XTRAJX.resize_for_overwrite(1, it, in);
    al::XTRAJY.resize_for_overwrite(1, it, in);
    al::XTRAJZ.resize_for_overwrite(1, it, in);
  } else if (type == "RAPL") {
    al::XTRAJX.resize_for_overwrite(ik, it, in);
    al::XTRAJY.resize_for_overwrite(ik, it, in);
    al::XTRAJZ.resize_for_overwrite(ik, it, in);
  } else if (type == "MASK") {
    // II and IJ size the mask here, not the values, which have horizontal extents of one for this
    // type.
    al::XMASK.resize_for_overwrite(ii, ij, 1, it, in, 1);
  }
}

bool all_nonzero(std::initializer_list<int> extents) {
  for (int e : extents)
    if (e == 0) return false;
  return true;
}

// A copy into the saved operand: only what is held is copied.
template <class A>
void save(A &copy, const A &source) {
  // Releasing first keeps the old and new copies from being held together, and leaves the copy
  // unallocated when the source is, so no earlier operand shows through.
  copy.deallocate();
  if (source.allocated()) copy = source;
}

}  // namespace

void alloc_fordiachro(int ii, int ij, int ik, int it, int in, int ip, int kmode, int intrajt, int iktrajx,
                      int iktrajy, int iktrajz, int ittrajx, int ittrajy, int ittrajz, int intrajx, int intrajy,
                      int intrajz, int iimask, int ijmask, int ikmask, int itmask, int inmask, int ipmask) {
  if (kmode != 1 && kmode != 2) return free_store();
  // A store still held is released first: nothing of an earlier group may
  // stay beside the new one.
  free_store();
  or_out_of_memory([&] {
    // This return leaves only the lambda. The extents after IP play no part in this mode.
    if (kmode == 1) return allocate_by_type(ii, ij, ik, it, in, ip);
    // The values are not initialised: the reader fills every array whole.
    al::XDATIME.resize_for_overwrite(16, it);
    allocate_values(ii, ij, ik, it, in, ip);
    // The second extent is INTRAJT, independent of the IN used for the values.
    al::XTRAJT.resize_for_overwrite(it, intrajt);
    blank_texts(ip);
    al::NGRIDIA.resize_for_overwrite(ip);
    // One zero extent leaves the array unallocated, so allocated() tells whether the group has
    // these coordinates; the same holds for the other two and the mask.
    if (all_nonzero({iktrajx, ittrajx, intrajx})) al::XTRAJX.resize_for_overwrite(iktrajx, ittrajx, intrajx);
    if (all_nonzero({iktrajy, ittrajy, intrajy})) al::XTRAJY.resize_for_overwrite(iktrajy, ittrajy, intrajy);
    if (all_nonzero({iktrajz, ittrajz, intrajz})) al::XTRAJZ.resize_for_overwrite(iktrajz, ittrajz, intrajz);
    if (all_nonzero({iimask, ijmask, ikmask, itmask, inmask, ipmask}))
      al::XMASK.resize_for_overwrite(iimask, ijmask, ikmask, itmask, inmask, ipmask);
  });
}

// The values of the loaded group allocated afresh with the same extents:
// zeros, or to be filled whole.
void reallocate_values(bool zeros) {
  if (!al::XVAR.allocated()) return;
  or_out_of_memory([zeros] {
    int e[6];
    // The extents, numbered from 1, have to be read before the release below, which comes first so
    // that two sets of values are never held at once.
    for (int d = 1; d <= 6; ++d) e[d - 1] = static_cast<int>(al::XVAR.extent(d));
    al::XVAR.deallocate();
    if (zeros) al::XVAR.resize(e[0], e[1], e[2], e[3], e[4], e[5]);
    else allocate_values(e[0], e[1], e[2], e[3], e[4], e[5]);
  });
}

void zero_loaded_values() { reallocate_values(true); }
void fresh_loaded_values() { reallocate_values(false); }

// Mode 3 is neither 1 nor 2, so the call ends in free_store and the extents are not used.
void free_loaded_group() { alloc_fordiachro(1, 1, 1, 1, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

// Mode 1 saves the loaded group and another mode frees the saved one. The source arrays are only
// read, so the loaded group stays usable.
void alloc2_fordiachro(int kmode) {
  namespace pt = modd_pt_for_ch_fordiachro;
  const bool trace = tracing();
  if (kmode != 1) {
    al2::XMASK2.deallocate();
    al2::XTRAJZ2.deallocate();
    al2::XTRAJY2.deallocate();
    al2::XTRAJX2.deallocate();
    al2::CCOMMENT2.deallocate();
    al2::CUNITE2.deallocate();
    al2::CTITRE2.deallocate();
    al2::NGRIDIA2.deallocate();
    al2::XTRAJT2.deallocate();
    pt::XVMEM.deallocate();
    // Tested before the release, after which XUMEM would no longer count as allocated.
    if (pt::XUMEM.allocated() && trace) say({" ** ALLOC2 XUMEM desalloue"});
    pt::XUMEM.deallocate();
    al2::XVAR2.deallocate();
    al2::XDATIME2.deallocate();
    return;
  }
  // A copy still held is replaced whole: each array is the copy of its
  // namesake or not allocated.
  or_out_of_memory([&] {
    save(al2::XDATIME2, al::XDATIME);
    save(al2::XVAR2, al::XVAR);
    save(pt::XUMEM, pt::XU);
    if (pt::XU.allocated() && trace) say({" ** ALLOC2 XUMEM alloue"});
    save(pt::XVMEM, pt::XV);
    save(al2::XTRAJT2, al::XTRAJT);
    save(al2::NGRIDIA2, al::NGRIDIA);
    save(al2::CTITRE2, al::CTITRE);
    save(al2::CUNITE2, al::CUNITE);
    save(al2::CCOMMENT2, al::CCOMMENT);
    save(al2::XTRAJX2, al::XTRAJX);
    save(al2::XTRAJY2, al::XTRAJY);
    save(al2::XTRAJZ2, al::XTRAJZ);
    save(al2::XMASK2, al::XMASK);
  });
  // Reached only when saving: freeing the operand returns earlier and leaves these two values as
  // they were.
  modd_files_diachro::NUMFILECUR2 = modd_files_diachro::NUMFILECUR;
  al2::NKL2 = modd_type_and_lh::NKL;
}

}  // namespace zephlot
