# Precompiled headers, each made once and reused by every target of its
# kind: for the libraries and programs, the standard headers that most of
# their sources include; for the test executables, GoogleTest and the
# standard headers of the fixtures. They hold no header of the project, so
# no source sees through them a name of the project it did not include,
# nor a folder one of a floor above it.
#   zeph_library_pch(TARGET)        the first, for one target
#   zeph_library_pch_for_folder()   the first, for every C++ target of the
#                                   calling folder that has none yet
# zeph_test_executable (cmake/FolderLibrary.cmake) gives the tests the
# second.
#
# ccache does not cache a compilation that reads a precompiled header
# unless its sloppiness settings allow it, so a build that compiles through
# a launcher (ccache) leaves them off by default: its cache does that work.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(zeph_pch_default OFF)
else()
  set(zeph_pch_default ON)
endif()
option(ZEPH_PCH "Precompile the standard headers and GoogleTest" ${zeph_pch_default})

set(ZEPH_LIBRARY_PCH_HEADERS
  <algorithm> <array> <cmath> <concepts> <cstddef> <cstdint> <cstring> <functional>
  <limits> <memory> <new> <optional> <span> <stdexcept> <string> <string_view>
  <type_traits> <utility> <vector>)
set(ZEPH_TEST_PCH_HEADERS
  <gtest/gtest.h>
  <algorithm> <cmath> <cstdio> <cstdlib> <filesystem> <fstream> <functional> <map>
  <set> <sstream> <string> <vector>)

if(ZEPH_PCH)
  add_library(zeph_library_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_precompile_headers(zeph_library_pch PRIVATE ${ZEPH_LIBRARY_PCH_HEADERS})
  add_library(zeph_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(zeph_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(zeph_test_pch PRIVATE ${ZEPH_TEST_PCH_HEADERS})
endif()

function(zeph_library_pch name)
  if(ZEPH_PCH)
    target_precompile_headers(${name} REUSE_FROM zeph_library_pch)
  endif()
endfunction()

function(zeph_test_pch name)
  if(ZEPH_PCH)
    target_precompile_headers(${name} REUSE_FROM zeph_test_pch)
  endif()
endfunction()

function(zeph_library_pch_for_folder)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$" AND NOT reused AND sources)
      zeph_library_pch(${target})
    endif()
  endforeach()
endfunction()
