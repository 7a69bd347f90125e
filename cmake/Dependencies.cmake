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

add_library(ncarg_graphics INTERFACE)
target_include_directories(ncarg_graphics SYSTEM INTERFACE ${NCARG_INCLUDE_DIR})
target_compile_definitions(ncarg_graphics INTERFACE NeedFuncProto)
# The program's own versions of library routines replace members of the
# archives that define more than one symbol: the first definition wins.
target_link_options(ncarg_graphics INTERFACE -Wl,-z,muldefs)
target_link_libraries(ncarg_graphics INTERFACE
  ${NCARG_LIB} ${NCARG_GKS_LIB} ${NCARG_C_LIB}
  ${X11_X11_LIB} ${X11_Xext_LIB} ${CAIRO_LIB} ${FONTCONFIG_LIB} ${FREETYPE_LIB}
  ${PNG_LIB} ${Z_LIB} gfortran m)

find_path(NETCDF_INCLUDE_DIR netcdf.h REQUIRED)
find_library(NETCDF_LIB netcdf REQUIRED)
add_library(netcdf_lib INTERFACE)
target_include_directories(netcdf_lib SYSTEM INTERFACE ${NETCDF_INCLUDE_DIR})
target_link_libraries(netcdf_lib INTERFACE ${NETCDF_LIB})
