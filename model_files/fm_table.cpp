#include "model_files/fm_table.hpp"

#include "model_files/modd_fmdeclar.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"

namespace model_files {
namespace {

namespace fm = modd_fmdeclar;

// Slot (unit number) holding the normalised name, 0 when none does.
int slot_of(const std::string &name) {
  for (int k = 1; k <= fm::kMaxUnits; ++k) {
    if (fm::CNAMFI(k) == name) return k;
  }
  return 0;
}

// Slot to which the normalised name is attached, 0 when none is. The slot
// markers are never attached names: looking one up or detaching it must not
// hand out a free or a reserved slot.
int attached_slot(const std::string &name) {
  if (fm::LFCATT) return 0;
  if (name == normalised_name(fm::kFreeSlot) || name == normalised_name(fm::kReservedSlot)) return 0;
  return slot_of(name);
}

// The two failure lines of a table routine.
void failure_lines(std::string_view routine, int iresp, std::string_view hfilem,
                   std::string_view hluout) {
  const int unit = message_unit(hluout);
  support::write_free(unit, {std::string(" exit from ") + std::string(routine) + " with IRESP:", iresp});
  support::write_free(unit, {"   | HFILEM = ", hfilem});
}

// fmattr and fmfree stay silent when the listing file is the file itself.
void failure_exit(std::string_view routine, int iresp, std::string_view hfilem,
                  std::string_view hluout, int &kresp) {
  if (normalised_name(hluout) != normalised_name(hfilem)) failure_lines(routine, iresp, hfilem, hluout);
  kresp = iresp;
}

}  // namespace

std::string normalised_name(std::string_view name) {
  return support::adjustl(support::fit(name, fm::kNameLength));
}

void fminit() {
  fm::NOPEFI = 0;
  for (int k = 1; k <= fm::kMaxUnits; ++k) {
    fm::NFITYP(k) = fm::kUnsetType;
    fm::CNAMFI(k) = normalised_name(fm::kFreeSlot);
  }
  for (int k = 1; k <= fm::kReservedUnits; ++k) fm::CNAMFI(k) = normalised_name(fm::kReservedSlot);
}

void fmattr(std::string_view hfilem, std::string_view hluout, int &kunit, int &kresp) {
  const std::string name = normalised_name(hfilem);
  if (fm::LFCATT) {
    fminit();
    fm::LFCATT = false;
  } else if (fm::NOPEFI < 0) {
    return failure_exit("FMATTR", kBadOpenCount, hfilem, hluout, kresp);
  }
  // Also on the first call: a name equal to one of the slot markers would
  // make its slot look free or reserved and corrupt the count.
  if (slot_of(name) != 0) return failure_exit("FMATTR", kNameAttached, hfilem, hluout, kresp);
  const int slot = slot_of(normalised_name(fm::kFreeSlot));
  if (slot == 0) return failure_exit("FMATTR", kTableFull, hfilem, hluout, kresp);
  fm::CNAMFI(slot) = name;
  ++fm::NOPEFI;
  kunit = slot;
  kresp = 0;
}

void fmlook(std::string_view hfilem, std::string_view hluout, int &kunit, int &kresp) {
  int iresp = 0;
  if (fm::NOPEFI < 1) {
    iresp = kNothingAttached;
  } else {
    const int slot = attached_slot(normalised_name(hfilem));
    if (slot != 0) {
      kunit = slot;
      kresp = 0;
      return;
    }
    iresp = kNameNotFound;
  }
  // fmlook reports in every case, also when the listing file is the file.
  failure_lines("FMLOOK", iresp, hfilem, hluout);
  kresp = iresp;
}

void fmfree(std::string_view hfilem, std::string_view hluout, int &kresp) {
  const int slot = attached_slot(normalised_name(hfilem));
  if (slot == 0) return failure_exit("FMFREE", kNoSuchName, hfilem, hluout, kresp);
  fm::CNAMFI(slot) = normalised_name(fm::kFreeSlot);
  --fm::NOPEFI;
  kresp = 0;
}

int message_unit(std::string_view hluout) {
  const int slot = attached_slot(normalised_name(hluout));
  // A name attached to a unit that is not open as a text file (not opened
  // yet, or a record file) cannot take lines: they go to standard output
  // rather than being lost.
  if (slot == 0 || !support::units::connected(slot) || support::units::record_bytes(slot) != 0)
    return kStandardOutput;
  return slot;
}

}  // namespace model_files
