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

# The options NAME... that the caller was given (as arg_NAME), each followed
# by its value, in the list OUT: to pass on only what was given.
macro(zeph_given_options out)
  set(${out} "")
  foreach(option ${ARGN})
    if(DEFINED arg_${option})
      list(APPEND ${out} ${option} ${arg_${option}})
    endif()
  endforeach()
endmacro()

# One test executable per test folder, from every *_test.cpp it holds:
#   zeph_folder_tests(NAME lib... [WHOLE_SHARDS n] [UNITY_PARTS n])
function(zeph_folder_tests name)
  cmake_parse_arguments(arg "" "WHOLE_SHARDS;UNITY_PARTS" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  zeph_given_options(options WHOLE_SHARDS UNITY_PARTS)
  zeph_test_executable(${name} SOURCES ${sources} LIBRARIES ${arg_UNPARSED_ARGUMENTS} DISCOVERY_TIMEOUT 60 ${options})
endfunction()

# A test executable of GoogleTest tests, each test run by CTest in a process
# of its own (label "each"), and the executable run whole (label "whole"):
# its main (tests/isolation/) resets the state of the highest floor it links
# before each test, so that its tests pass one after the other in one
# process too:
#   zeph_test_executable(NAME SOURCES file... [LIBRARIES lib...]
#                        [TEST_PREFIX prefix] [DISCOVERY_TIMEOUT seconds]
#                        [WHOLE_SHARDS n] [UNITY_PARTS n])
# The whole run is n CTest tests Whole.NAME.KofN (Whole.NAME when n is 1,
# the default), each a process that runs its share of the tests one after
# the other (GoogleTest's sharding: every test in exactly one shard), so
# that the whole runs of a large executable run side by side.
# Its test files are compiled as one translation unit, generated at build
# time (cmake/test_unity_source.cmake): the headers they share, GoogleTest
# first, are then compiled once per executable instead of once per file.
# Each file stays in a namespace of its own, so the helpers of one never
# meet those of another; the debug information and the messages of the
# compiler still name the test file and its lines. With UNITY_PARTS n the
# files are n such units (consecutive files, of about equal size), compiled
# side by side: one unit of the largest executables would be the last to
# build by a minute or more. With ZEPH_TEST_UNITY off each test file is a
# translation unit of its own (quicker to rebuild after an edit of one
# file, slower to build whole).
option(ZEPH_TEST_UNITY "Compile the test files of each test executable as one translation unit" ON)
function(zeph_test_executable name)
  cmake_parse_arguments(arg "" "TEST_PREFIX;DISCOVERY_TIMEOUT;WHOLE_SHARDS;UNITY_PARTS" "SOURCES;LIBRARIES" ${ARGN})
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  if(ZEPH_TEST_UNITY)
    if(NOT DEFINED arg_UNITY_PARTS)
      set(arg_UNITY_PARTS 1)
    endif()
    zeph_test_unity_sources(${name} ${arg_UNITY_PARTS} units ${arg_SOURCES})
    # Gathered by a target of its own, which waits for nothing: a custom
    # command of the executable would wait for every library it links, and
    # the compilation of the tests with it.
    add_custom_target(${name}_unity DEPENDS ${units})
    # The test files are listed too, for editors, but compiled only through
    # the generated sources.
    set_source_files_properties(${arg_SOURCES} PROPERTIES HEADER_FILE_ONLY ON)
    add_executable(${name} ${units} ${arg_SOURCES})
    add_dependencies(${name} ${name}_unity)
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
  zeph_given_options(discovery TEST_PREFIX DISCOVERY_TIMEOUT)
  if(NOT DEFINED arg_WHOLE_SHARDS)
    set(arg_WHOLE_SHARDS 1)
  endif()
  # An executable split into shards holds long tests: its tests start
  # before those of the others when CTest runs them side by side.
  gtest_discover_tests(${name} ${discovery} PROPERTIES LABELS each COST ${arg_WHOLE_SHARDS})
  zeph_whole_runs(${name} ${arg_WHOLE_SHARDS})
endfunction()

# The whole run of test executable NAME in SHARDS processes, run in the
# folder its tests run in. They start first (each holds many tests), and
# may take longer than one test: up to 15 minutes each.
function(zeph_whole_runs name shards)
  if(NOT shards MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "zeph_test_executable(${name}): WHOLE_SHARDS must be 1 or more, not '${shards}'")
  endif()
  foreach(shard RANGE 1 ${shards})
    if(shards EQUAL 1)
      set(test Whole.${name})
    else()
      set(test Whole.${name}.${shard}of${shards})
    endif()
    math(EXPR index "${shard} - 1")
    add_test(NAME ${test} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES LABELS whole TIMEOUT 900 COST 1000
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# The generated translation units of test executable NAME: SOURCES cut into
# PARTS runs of consecutive files of about equal size, each gathered at
# build time into one unit; their paths in OUT. The files are numbered
# through all the parts, so that each keeps a namespace of its own.
function(zeph_test_unity_sources name parts out)
  if(NOT parts MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "zeph_test_executable(${name}): UNITY_PARTS must be 1 or more, not '${parts}'")
  endif()
  set(sources ${ARGN})
  set(total 0)
  foreach(source IN LISTS sources)
    file(SIZE ${source} size)
    math(EXPR total "${total} + ${size}")
  endforeach()
  list(LENGTH sources count)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.unity)
  set(units "")
  set(part 1)
  set(first 1)
  set(index 0)
  set(gathered 0)
  set(members "")
  foreach(source IN LISTS sources)
    math(EXPR index "${index} + 1")
    list(APPEND members ${source})
    file(SIZE ${source} size)
    math(EXPR gathered "${gathered} + ${size}")
    math(EXPR share "${total} * ${part} / ${parts}")
    if((gathered GREATER_EQUAL share AND part LESS parts) OR index EQUAL count)
      if(parts EQUAL 1)
        set(suffix "")
      else()
        set(suffix ".${part}")
      endif()
      set(list ${dir}/sources${suffix}.txt)
      set(unit ${dir}/${name}${suffix}.cpp)
      list(JOIN members "\n" listed)
      file(CONFIGURE OUTPUT ${list} CONTENT "${listed}\n")
      add_custom_command(OUTPUT ${unit}
        COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DOUTPUT=${unit} -DFIRST=${first}
                -P ${PROJECT_SOURCE_DIR}/cmake/test_unity_source.cmake
        DEPENDS ${members} ${list} ${PROJECT_SOURCE_DIR}/cmake/test_unity_source.cmake
        COMMENT "Gathering the test files of ${name}${suffix}"
        VERBATIM)
      list(APPEND units ${unit})
      math(EXPR part "${part} + 1")
      math(EXPR first "${index} + 1")
      set(members "")
    endif()
  endforeach()
  set(${out} ${units} PARENT_SCOPE)
endfunction()
