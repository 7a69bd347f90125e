# Imported targets for the system libraries: NCAR Graphics (static Fortran
# archives), netCDF and X11.
find_path(NCARG_INCLUDE_DIR ncarg/ncargC.h REQUIRED)
find_library(NCARG_LIB ncarg PATH_SUFFIXES ncarg REQUIRED)
find_library(NCARG_GKS_LIB ncarg_gks PATH_SUFFIXES ncarg REQUIRED)
find_library(NCARG_C_LIB ncarg_c PATH_SUFFIXES ncarg REQUIRED)
find_package(X11 REQUIRED)
find_library(CAIRO_LIB cairo REQUIRED)
find_library(FONTCONFIG_LIB fontconfig REQUIRED)
find_library(FREETYPE_LIB freetype REQUIRED)
find_library(PNG_LIB png REQUIRED)
find_library(Z_LIB z REQUIRED)

# The program wraps a few package routines (vector drawing, streamline
# set-up and drawing, the error routine, the axes, the addition of edges to
# an area map): it links a copy of the package archive in which the members
# of those routines name them pkg_<routine>, made when the project is
# configured (cmake/ncarg_wrapped_copy.cmake).
set(NCARG_WRAPPED_ROUTINES vvectr stinit stream seter gridal aredam)
set(NCARG_WRAPPED_LIB ${CMAKE_BINARY_DIR}/ncarg_wrapped/libncarg.a)
set(ncarg_wrapped_script ${CMAKE_CURRENT_LIST_DIR}/ncarg_wrapped_copy.cmake)
if(NOT EXISTS ${NCARG_WRAPPED_LIB} OR ${NCARG_LIB} IS_NEWER_THAN ${NCARG_WRAPPED_LIB}
   OR ${ncarg_wrapped_script} IS_NEWER_THAN ${NCARG_WRAPPED_LIB}
   OR NOT "${NCARG_WRAPPED_ROUTINES}" STREQUAL "${NCARG_WRAPPED_DONE}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${NCARG_LIB} -DOUTPUT=${NCARG_WRAPPED_LIB} -DAR=${CMAKE_AR}
                          -DOBJCOPY=${CMAKE_OBJCOPY} "-DROUTINES=${NCARG_WRAPPED_ROUTINES}" -P ${ncarg_wrapped_script}
                  RESULT_VARIABLE ncarg_wrapped_status)
  if(NOT ncarg_wrapped_status EQUAL 0)
    message(FATAL_ERROR "could not make the wrapped copy of ${NCARG_LIB}")
  endif()
  set(NCARG_WRAPPED_DONE "${NCARG_WRAPPED_ROUTINES}" CACHE INTERNAL "routines renamed in the wrapped archive")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NCARG_LIB} ${ncarg_wrapped_script})

add_library(ncarg_graphics INTERFACE)
target_include_directories(ncarg_graphics SYSTEM INTERFACE ${NCARG_INCLUDE_DIR})
target_compile_definitions(ncarg_graphics INTERFACE NeedFuncProto)
# The program's own versions of library routines replace members of the
# archives that define more than one symbol: the first definition wins.
target_link_options(ncarg_graphics INTERFACE -Wl,-z,muldefs)
# A program that does not supply a wrapped routine (the link check, the bare
# benchmark program) gets the package's own from the original archive.
target_link_libraries(ncarg_graphics INTERFACE
  ${NCARG_WRAPPED_LIB} ${NCARG_LIB} ${NCARG_GKS_LIB} ${NCARG_C_LIB}
  ${X11_X11_LIB} ${X11_Xext_LIB} ${CAIRO_LIB} ${FONTCONFIG_LIB} ${FREETYPE_LIB}
  ${PNG_LIB} ${Z_LIB} gfortran m)

find_path(NETCDF_INCLUDE_DIR netcdf.h REQUIRED)
find_library(NETCDF_LIB netcdf REQUIRED)
add_library(netcdf_lib INTERFACE)
target_include_directories(netcdf_lib SYSTEM INTERFACE ${NETCDF_INCLUDE_DIR})
target_link_libraries(netcdf_lib INTERFACE ${NETCDF_LIB})
