cmake_minimum_required(VERSION 3.20)
# Writes the one translation unit of a test executable: every test file of
# LIST (a file naming one source per line) included in a namespace of its
# own, so that the helpers each file keeps in its anonymous namespace never
# meet those of another file.
#   cmake -DLIST=<sources.txt> -DOUTPUT=<unity.cpp> [-DFIRST=<n>] -P cmake/test_unity_source.cmake
# The files are numbered from FIRST (1 by default): the units of one
# executable number their files through all of them.
# The #include lines of all the files come first, at global scope: every
# header is then already included (#pragma once) when a file names it
# inside its namespace. A named namespace that a file opens (namespace
# zdxtest { ... }) still sees the names that the headers declare in it.
foreach(var LIST OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "test_unity_source: ${var} not given")
  endif()
endforeach()
file(STRINGS ${LIST} sources)

set(includes "")
set(bodies "")
set(opened "")
if(NOT DEFINED FIRST)
  set(FIRST 1)
endif()
math(EXPR index "${FIRST} - 1")
foreach(source IN LISTS sources)
  math(EXPR index "${index} + 1")
  file(STRINGS ${source} lines REGEX "#[ \t]*include|namespace|main")
  set(file_namespaces "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      string(STRIP "${line}" line)
      list(FIND includes "${line}" at)
      if(at EQUAL -1)
        list(APPEND includes "${line}")
      endif()
    elseif(line MATCHES "^[ \t]*(int|auto)[ \t]+main[ \t]*\\(")
      message(FATAL_ERROR "test_unity_source: ${source} defines main(); the tests link GoogleTest's own")
    endif()
    # Named namespaces the file opens, and each enclosing one of a nested
    # name (a::b gives a and a::b).
    string(REGEX MATCHALL "namespace[ \t]+[A-Za-z_][A-Za-z0-9_:]*[ \t]*{" found "${line}")
    foreach(opening IN LISTS found)
      string(REGEX REPLACE "namespace[ \t]+([A-Za-z0-9_:]+).*" "\\1" name "${opening}")
      string(REPLACE "::" ";" parts "${name}")
      set(prefix "")
      foreach(part IN LISTS parts)
        if(prefix)
          set(prefix "${prefix}::${part}")
        else()
          set(prefix "${part}")
        endif()
        list(APPEND file_namespaces ${prefix})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES file_namespaces)
  set(body "")
  foreach(name IN LISTS file_namespaces)
    list(APPEND opened ${name})
    string(APPEND body "namespace unity_${index}::${name} { using namespace ::${name}; }\n")
  endforeach()
  string(APPEND body "namespace unity_${index} {\n#include \"${source}\"\n}  // namespace unity_${index}\n")
  string(APPEND bodies "${body}")
endforeach()
list(REMOVE_DUPLICATES opened)

set(text "// Generated from the test files of one executable by cmake/test_unity_source.cmake.\n")
foreach(line IN LISTS includes)
  string(APPEND text "${line}\n")
endforeach()
foreach(name IN LISTS opened)
  string(APPEND text "namespace ${name} {}\n")
endforeach()
string(APPEND text "${bodies}")

file(WRITE ${OUTPUT} "${text}")
