// Configuration of the current file.
#pragma once

#include <string>

namespace modd_conf {

// "POSTP" once a grid header has been read; blank before.
inline std::string CCONF = "     ";
// Storage type of the file ("MT" when the file gives none); "PG" and "SU"
// are files of a single level.
inline std::string CSTORAGE_TYPE = "  ";
// The grid is Cartesian (no map projection).
inline bool LCARTESIAN = false;
// Thin-shell flag of the file: read and traced only.
inline bool LTHINSHELL = false;
// Name of the running program (6 characters).
inline std::string CPROGRAM = "      ";

}  // namespace modd_conf

namespace model_files {

// True for the storage types of one-level files ("PG", "SU").
inline bool one_level_storage(const std::string &storage) {
  return storage.rfind("PG", 0) == 0 || storage.rfind("SU", 0) == 0;
}

}  // namespace model_files
