# Every source file of the checked folders must be in some target's source list: the sources of
# all targets are written to build/listed-sources.txt at configure time, and the target
# source-lists (part of every build) compares the tree against them (cmake/CheckSourceLists.cmake),
# so a file added without its line in its folder's CMakeLists.txt fails the build.
# A folder may name a file it knowingly leaves out (a program whose library is not installed)
# with set_property(GLOBAL APPEND PROPERTY ZEL_UNBUILT_SOURCES FILE).

function(zel_collect_sources dir out)
  set(sources "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(target_sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    if(NOT target_sources)
      continue()
    endif()
    foreach(source ${target_sources})
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE)
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zel_collect_sources(${sub} sub_sources)
    list(APPEND sources ${sub_sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

zel_collect_sources(${CMAKE_SOURCE_DIR} zel_listed)
get_property(zel_unbuilt GLOBAL PROPERTY ZEL_UNBUILT_SOURCES)
foreach(source ${zel_unbuilt})
  cmake_path(ABSOLUTE_PATH source NORMALIZE)
  list(APPEND zel_listed ${source})
endforeach()
list(REMOVE_DUPLICATES zel_listed)
list(JOIN zel_listed "\n" zel_listed_text)
file(WRITE ${CMAKE_BINARY_DIR}/listed-sources.txt.new "${zel_listed_text}\n")
file(COPY_FILE ${CMAKE_BINARY_DIR}/listed-sources.txt.new ${CMAKE_BINARY_DIR}/listed-sources.txt
     ONLY_IF_DIFFERENT)

set(zel_checked_folders zel platform game app tools)
if(ZEL_BUILD_TESTS)
  list(APPEND zel_checked_folders tests)
endif()
if(ZEL_BUILD_BENCH)
  list(APPEND zel_checked_folders bench)
endif()
if(ZEL_FUZZ)
  list(APPEND zel_checked_folders fuzz)
endif()
add_custom_target(source-lists ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DLISTED=${CMAKE_BINARY_DIR}/listed-sources.txt "-DFOLDERS=${zel_checked_folders}"
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckSourceLists.cmake
  COMMENT "Checking that every source file is listed in its folder's CMakeLists.txt"
  VERBATIM)
