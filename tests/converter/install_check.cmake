# Installs the build tree BUILD into the scratch folder DEST and checks that
# zdx2cdf is there with its second name cdf2zdx, a link to it.
file(REMOVE_RECURSE ${DEST})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DEST}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr/local
                RESULT_VARIABLE result OUTPUT_QUIET)
set(bin ${DEST}/usr/local/bin)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
if(NOT EXISTS ${bin}/zdx2cdf OR IS_SYMLINK ${bin}/zdx2cdf)
  message(FATAL_ERROR "zdx2cdf is not installed as a program")
endif()
if(NOT IS_SYMLINK ${bin}/cdf2zdx)
  message(FATAL_ERROR "cdf2zdx is not a link")
endif()
file(READ_SYMLINK ${bin}/cdf2zdx target)
file(REMOVE_RECURSE ${DEST})
if(NOT target STREQUAL "zdx2cdf")
  message(FATAL_ERROR "cdf2zdx points to ${target}")
endif()
