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

namespace a = modd_alloc_fordiachro;
namespace a2 = modd_alloc2_fordiachro;

// Every allocation of the store ends the run when memory is exhausted.
template <class Work>
void or_out_of_memory(Work work) {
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
  const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1), last = end & ~(kHuge - 1);
  if (last > first) ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

void blank_texts(int ip) {
  for (auto *t : {&a::CTITRE, &a::CUNITE, &a::CCOMMENT}) {
    t->resize(ip);
    t->fill(std::string(a::kTextLength, ' '));
  }
}

void free_store() {
  a::XDATIME.deallocate();
  a::XVAR.deallocate();
  a::XTRAJT.deallocate();
  a::CTITRE.deallocate();
  a::CUNITE.deallocate();
  a::CCOMMENT.deallocate();
  a::XTRAJX.deallocate();
  a::XTRAJY.deallocate();
  a::XTRAJZ.deallocate();
  a::XMASK.deallocate();
  a::NGRIDIA.deallocate();
}

// Shapes by group type.
void allocate_by_type(int ii, int ij, int ik, int it, int in, int ip) {
  const std::string type = modd_type_and_lh::CTYPE;
  a::XDATIME.resize_for_overwrite(16, it);
  a::NGRIDIA.resize_for_overwrite(ip);
  if (type == "CART" || type == "SPXY") {
    a::XVAR.resize_for_overwrite(ii, ij, ik, it, in, ip);
    prefer_huge_pages(a::XVAR);
    a::XTRAJT.resize_for_overwrite(it, in);
  } else if (type == "DRST" || type == "RAPL") {
    a::XVAR.resize_for_overwrite(1, 1, ik, it, in, ip);
    a::XTRAJT.resize_for_overwrite(it, in);
  } else if (type == "RSPL") {
    a::XVAR.resize_for_overwrite(1, 1, 1, it, in, ip);
    a::XTRAJT.resize_for_overwrite(it, in);
  } else if (type == "SSOL" || type == "MASK") {
    a::XVAR.resize_for_overwrite(1, 1, ik, it, in, ip);
    a::XTRAJT.resize_for_overwrite(it, 1);
  }
  blank_texts(ip);
  if (type == "SSOL") {
    a::XTRAJX.resize_for_overwrite(1, 1, in);
    a::XTRAJY.resize_for_overwrite(1, 1, in);
    a::XTRAJZ.resize_for_overwrite(ik, 1, in);
  } else if (type == "DRST") {
    a::XTRAJX.resize_for_overwrite(1, it, in);
    a::XTRAJY.resize_for_overwrite(1, it, in);
    a::XTRAJZ.resize_for_overwrite(ik, it, in);
  } else if (type == "RSPL") {
    a::XTRAJX.resize_for_overwrite(1, it, in);
    a::XTRAJY.resize_for_overwrite(1, it, in);
    a::XTRAJZ.resize_for_overwrite(1, it, in);
  } else if (type == "RAPL") {
    a::XTRAJX.resize_for_overwrite(ik, it, in);
    a::XTRAJY.resize_for_overwrite(ik, it, in);
    a::XTRAJZ.resize_for_overwrite(ik, it, in);
  } else if (type == "MASK") {
    a::XMASK.resize_for_overwrite(ii, ij, 1, it, in, 1);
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
    if (kmode == 1) return allocate_by_type(ii, ij, ik, it, in, ip);
    // The values are not initialised: the reader fills every array whole.
    a::XDATIME.resize_for_overwrite(16, it);
    a::XVAR.resize_for_overwrite(ii, ij, ik, it, in, ip);
    prefer_huge_pages(a::XVAR);
    a::XTRAJT.resize_for_overwrite(it, intrajt);
    blank_texts(ip);
    a::NGRIDIA.resize_for_overwrite(ip);
    if (all_nonzero({iktrajx, ittrajx, intrajx})) a::XTRAJX.resize_for_overwrite(iktrajx, ittrajx, intrajx);
    if (all_nonzero({iktrajy, ittrajy, intrajy})) a::XTRAJY.resize_for_overwrite(iktrajy, ittrajy, intrajy);
    if (all_nonzero({iktrajz, ittrajz, intrajz})) a::XTRAJZ.resize_for_overwrite(iktrajz, ittrajz, intrajz);
    if (all_nonzero({iimask, ijmask, ikmask, itmask, inmask, ipmask}))
      a::XMASK.resize_for_overwrite(iimask, ijmask, ikmask, itmask, inmask, ipmask);
  });
}

void free_loaded_group() { alloc_fordiachro(1, 1, 1, 1, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }

void alloc2_fordiachro(int kmode) {
  namespace pt = modd_pt_for_ch_fordiachro;
  const bool trace = tracing();
  if (kmode != 1) {
    a2::XMASK2.deallocate();
    a2::XTRAJZ2.deallocate();
    a2::XTRAJY2.deallocate();
    a2::XTRAJX2.deallocate();
    a2::CCOMMENT2.deallocate();
    a2::CUNITE2.deallocate();
    a2::CTITRE2.deallocate();
    a2::NGRIDIA2.deallocate();
    a2::XTRAJT2.deallocate();
    pt::XVMEM.deallocate();
    if (pt::XUMEM.allocated() && trace) say({" ** ALLOC2 XUMEM desalloue"});
    pt::XUMEM.deallocate();
    a2::XVAR2.deallocate();
    a2::XDATIME2.deallocate();
    return;
  }
  // A copy still held is replaced whole: each array is the copy of its
  // namesake or not allocated.
  or_out_of_memory([&] {
    save(a2::XDATIME2, a::XDATIME);
    save(a2::XVAR2, a::XVAR);
    save(pt::XUMEM, pt::XU);
    if (pt::XU.allocated() && trace) say({" ** ALLOC2 XUMEM alloue"});
    save(pt::XVMEM, pt::XV);
    save(a2::XTRAJT2, a::XTRAJT);
    save(a2::NGRIDIA2, a::NGRIDIA);
    save(a2::CTITRE2, a::CTITRE);
    save(a2::CUNITE2, a::CUNITE);
    save(a2::CCOMMENT2, a::CCOMMENT);
    save(a2::XTRAJX2, a::XTRAJX);
    save(a2::XTRAJY2, a::XTRAJY);
    save(a2::XTRAJZ2, a::XTRAJZ);
    save(a2::XMASK2, a::XMASK);
  });
  modd_files_diachro::NUMFILECUR2 = modd_files_diachro::NUMFILECUR;
  a2::NKL2 = modd_type_and_lh::NKL;
}

}  // namespace zephlot
