// The pictures of the group target: the records of an input, written into
// a model file behind the grid header of a small model, are drawn by one
// plot request as a session draws it (the file attached, the group checked
// and loaded, the dispatcher's branch for its type and shape), into a
// metafile that is thrown away. The seed writer makes its seeds from the
// same model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fixtures/every_kind.hpp"
#include "fuzz/fuzz_support.hpp"

namespace fuzz {

// The model: a group of every kind (fixtures/every_kind.hpp), in the file
// "g".
fixtures::ModelDescription picture_model();

// Its grid header, without group list or groups.
Records picture_grid_records();

// The group list of a file holding the one group GROUP.
Records group_list_records(const std::string &group);

// The plot requests, the directives between the attachment of the file and
// QUIT; "@" stands for the group name.
inline constexpr const char *kPictureRequests[] = {
    "@_K_2_T_3600",
    "LCOLAREA=T\n@_K_2_T_7200_TO_10800",
    "NIDEBCOU=2 NJDEBCOU=2 NLANGLE=30 NLMAX=5\n@_CV__T_3600",
    "@_PVT_",
    "@_PVT__N_1_P_1_K_1,2",
    "@_FT_",
    "@_FT1_",
    "@_PV__T_3600",
    "@_PVKT__K_2,3",
    "@_PVKT1__K_1,2",
    "@_PXT__K_2",
    "@_PYT__K_2",
    "@_MASK__T_3600",
    "@_MASKSUM_",
    "@_MASKCUM_",
    "@_SPO__T_3600",
    "LM5S3=T\n@_LSPLO__T_3600",
    "@_PHALO__T_3600",
    "@_OSPLO__N_1_T_3600",
    "LSPSECT=T\n@_K_2_T_3600",
    "LSPSECT=T\nNIDEBCOU=2 NJDEBCOU=2 NLANGLE=30 NLMAX=5\n@_CV__T_3600",
    "@_XY_",
    "LCONT=T\n@_XT_",
    "@_ZT_",
    "@_RS_",
    "NIRS=3 NJRS=3\n@_RS__T_3600",
    "LPRINT=T\n@_PVT__T_3600_TO_10800",
    "XXL=10000. XXH=60000. XYL=10000. XYH=50000. XZL=0. XZH=3000.\nLMASK3D=T",
    "XXPART=30000.,9999.\nXYPART=30000.,9999.\nXZPART=1000.,9999.\nLTRAJ3D=T",
    "PRINT @ MNMX",
};
inline constexpr int kPictureRequestCount = static_cast<int>(std::size(kPictureRequests));

// The first byte of an input chooses the pictures with request R, or
// anything else: the lowest two bits 3, R in the others.
inline std::uint8_t picture_byte(int r) { return static_cast<std::uint8_t>(3 + 4 * r); }
inline std::optional<int> picture_request(std::uint8_t first) {
  if (first % 4 != 3) return std::nullopt;
  return (first / 4) % kPictureRequestCount;
}

// The directives of request R on GROUP.
std::string picture_directives(int r, const std::string &group);

}  // namespace fuzz
