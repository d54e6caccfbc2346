# The layer rule, built into the compile. Every library compiles against an include tree of its
# own, build/layers/NAME, that holds a link to its own folder and to each folder it may include,
# and nothing else: an include that goes up a layer, or from the framework into platform/ or
# game/, fails to build with "No such file or directory" (tests/layers proves it).

set(ZEL_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# zel_include_tree(NAME FOLDER...): the tree build/layers/NAME with a link to each FOLDER (a
# path below the source root, such as zel/core or platform).
function(zel_include_tree name)
  foreach(folder ${ARGN})
    set(link ${ZEL_LAYER_ROOT}/${name}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# zel_layer(NAME SOURCES file... [LIBRARIES lib...]), called from zel/NAME/CMakeLists.txt in layer
# order: the static library zel_NAME, which sees zel/NAME and the layers added before it, and
# links the one just below it (and through it every lower one).
function(zel_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  get_property(below GLOBAL PROPERTY ZEL_LAYERS_ADDED)
  set(previous "")
  if(below)
    list(GET below -1 last)
    set(previous zel_${last})
  endif()
  list(APPEND below ${name})
  set_property(GLOBAL PROPERTY ZEL_LAYERS_ADDED ${below})
  list(TRANSFORM below PREPEND zel/ OUTPUT_VARIABLE folders)
  zel_include_tree(${name} ${folders})
  add_library(zel_${name} STATIC ${ARG_SOURCES})
  target_include_directories(zel_${name} PUBLIC ${ZEL_LAYER_ROOT}/${name})
  target_link_libraries(zel_${name} PUBLIC ${previous} ${ARG_LIBRARIES})
endfunction()
