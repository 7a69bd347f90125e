# The floors of the project, from the bottom: each folder with the folder it
# stands on. A folder may include and link what lies below it (the floor it
# stands on and, through it, every lower one), never what lies above. The
# zephlot libraries are linked from this table (zephlot/CMakeLists.txt), and
# the layering test (cmake/check_layers.cmake) checks every #include of the
# sources against it.
set(ZEPH_FLOORS
  "support:"
  "zdx:support"
  "model_files:zdx"
  "converter:zdx"
  "zephlot/records:model_files"
  "zephlot/dialogue:zephlot/records"
  "zephlot/data:zephlot/dialogue"
  "zephlot/directives:zephlot/data"
  "zephlot/graphics:zephlot/directives"
  "zephlot/plots/contours:zephlot/graphics"
  "zephlot/plots/vertical:zephlot/plots/contours"
  "zephlot/plots/horizontal:zephlot/plots/vertical"
  "zephlot/plots/curves:zephlot/plots/horizontal"
  "zephlot/plots/profiles:zephlot/plots/curves"
  "zephlot/plots/lagrangian:zephlot/plots/profiles"
  "zephlot/dispatch:zephlot/plots/lagrangian"
  "zephlot/main:zephlot/dispatch"
)

# The library of a folder: zephlot/plots/vertical -> zephlot_vertical,
# zephlot/data -> zephlot_data, zdx -> zdx.
function(zeph_floor_target folder out)
  get_filename_component(leaf ${folder} NAME)
  if(folder MATCHES "^zephlot/")
    set(${out} zephlot_${leaf} PARENT_SCOPE)
  else()
    set(${out} ${leaf} PARENT_SCOPE)
  endif()
endfunction()

# The folder that FOLDER stands on (empty at the bottom).
function(zeph_floor_below folder out)
  set(${out} "" PARENT_SCOPE)
  foreach(entry IN LISTS ZEPH_FLOORS)
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 name)
    if(name STREQUAL folder)
      list(LENGTH pair n)
      if(n GREATER 1)
        list(GET pair 1 below)
        set(${out} ${below} PARENT_SCOPE)
      endif()
    endif()
  endforeach()
endfunction()
