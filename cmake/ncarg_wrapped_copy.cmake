cmake_minimum_required(VERSION 3.20)
# A copy of the package archive in which the members that define ROUTINES
# define them as pkg_<routine> instead:
#   cmake -DSOURCE=<libncarg.a> -DOUTPUT=<copy> -DAR=<ar> -DOBJCOPY=<objcopy>
#         -DROUTINES=<name;name...> -P cmake/ncarg_wrapped_copy.cmake
# Only the defining member is changed, so every other member of the package
# still calls <routine>_, which the program then supplies; the program's
# version reaches the package's own as pkg_<routine>_.
foreach(var SOURCE OUTPUT AR OBJCOPY ROUTINES)
  if(NOT ${var})
    message(FATAL_ERROR "ncarg_wrapped_copy: ${var} not given")
  endif()
endforeach()
get_filename_component(out_dir ${OUTPUT} DIRECTORY)
set(work ${out_dir}/members)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(REMOVE ${OUTPUT}.part)
file(COPY_FILE ${SOURCE} ${OUTPUT}.part)

set(members "")
foreach(routine IN LISTS ROUTINES)
  set(member ${routine}.o)
  execute_process(COMMAND ${AR} x ${SOURCE} ${member} WORKING_DIRECTORY ${work} RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT EXISTS ${work}/${member})
    message(FATAL_ERROR "ncarg_wrapped_copy: no member ${member} in ${SOURCE}")
  endif()
  execute_process(COMMAND ${OBJCOPY} --redefine-sym ${routine}_=pkg_${routine}_ ${member}
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ncarg_wrapped_copy: objcopy failed on ${member}")
  endif()
  list(APPEND members ${member})
endforeach()
execute_process(COMMAND ${AR} rs ${OUTPUT}.part ${members} WORKING_DIRECTORY ${work} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ncarg_wrapped_copy: ar failed on ${OUTPUT}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
file(REMOVE_RECURSE ${work})
