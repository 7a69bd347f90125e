# One static library per source folder, built from every .cpp the folder
# holds (a new file needs no CMake edit). A folder that has no source yet
# still gives a library, from an empty translation unit.
function(zeph_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/program\\.cpp$")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  zeph_library_pch(${name})
endfunction()

# One test executable per test folder, from every *_test.cpp it holds.
function(zeph_folder_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  zeph_test_executable(${name} SOURCES ${sources} LIBRARIES ${ARGN} DISCOVERY_TIMEOUT 60)
endfunction()

# A test executable of GoogleTest tests, each test run by CTest in a process
# of its own. Its main (tests/isolation/) resets the state of the highest
# floor it links before each test, so that it passes run whole too:
#   zeph_test_executable(NAME SOURCES file... [LIBRARIES lib...]
#                        [TEST_PREFIX prefix] [DISCOVERY_TIMEOUT seconds])
# Its test files are compiled as one translation unit, generated at build
# time (cmake/test_unity_source.cmake): the headers they share, GoogleTest
# first, are then compiled once per executable instead of once per file.
# Each file stays in a namespace of its own, so the helpers of one never
# meet those of another; the debug information and the messages of the
# compiler still name the test file and its lines. With ZEPH_TEST_UNITY off
# each test file is a translation unit of its own (quicker to rebuild after
# an edit of one file, slower to build whole).
option(ZEPH_TEST_UNITY "Compile the test files of each test executable as one translation unit" ON)
function(zeph_test_executable name)
  cmake_parse_arguments(arg "" "TEST_PREFIX;DISCOVERY_TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  if(ZEPH_TEST_UNITY)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.unity)
    set(list ${dir}/sources.txt)
    set(unity ${dir}/${name}.cpp)
    list(JOIN arg_SOURCES "\n" listed)
    file(CONFIGURE OUTPUT ${list} CONTENT "${listed}\n")
    add_custom_command(OUTPUT ${unity}
      COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DOUTPUT=${unity} -P ${PROJECT_SOURCE_DIR}/cmake/test_unity_source.cmake
      DEPENDS ${arg_SOURCES} ${list} ${PROJECT_SOURCE_DIR}/cmake/test_unity_source.cmake
      COMMENT "Gathering the test files of ${name}"
      VERBATIM)
    # The test files are listed too, for editors, but compiled only through
    # the generated source.
    set_source_files_properties(${arg_SOURCES} PROPERTIES HEADER_FILE_ONLY ON)
    add_executable(${name} ${unity} ${arg_SOURCES})
    # A class of a test file that derives from one of its anonymous
    # namespace is reported by gcc once the file is included.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  else()
    add_executable(${name} ${arg_SOURCES})
  endif()
  set(state_floor support)
  foreach(floor zdx model_files zephlot)
    foreach(lib IN LISTS arg_LIBRARIES)
      if(lib MATCHES "^${floor}" OR (floor STREQUAL "zdx" AND lib MATCHES "^(fixtures|converter)$"))
        set(state_floor ${floor})
      endif()
    endforeach()
  endforeach()
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} test_main_${state_floor})
  # The folders of the test files, for the headers they name without one.
  set(folders ${PROJECT_SOURCE_DIR})
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  target_include_directories(${name} PRIVATE ${folders})
  zeph_test_pch(${name})
  set(discovery "")
  foreach(option TEST_PREFIX DISCOVERY_TIMEOUT)
    if(DEFINED arg_${option})
      list(APPEND discovery ${option} ${arg_${option}})
    endif()
  endforeach()
  gtest_discover_tests(${name} ${discovery})
  # Listed, with the folder its tests run in, for the run of each executable
  # whole (scripts/test.sh).
  set_property(GLOBAL APPEND PROPERTY ZEPH_TEST_EXECUTABLES "${CMAKE_CURRENT_BINARY_DIR}\t$<TARGET_FILE:${name}>")
endfunction()
