/*
 * Passes a slot's descriptor, listing name and trace level to the model file reader, then keeps
 * the current group type if the reader returns an empty one.
 */
#include "zephlot/data/file_head.hpp"

#include <string>

#include "model_files/read_filehead.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot {

void read_filehead(int slot) {
  namespace fd = modd_files_diachro;
  const std::string type =
      model_files::read_filehead(fd::CFILEDIAS(slot), fd::CLUOUTDIAS(slot), modd_resolvcar::NVERBIA);
  if (!type.empty()) modd_type_and_lh::CTYPE = type;
}

}  // namespace zephlot
