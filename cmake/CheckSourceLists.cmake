# Fails the build when a source file under the checked folders is in no target's source list, so
# a file added without its line in the folder's CMakeLists.txt stops the build instead of being
# left out of it. Run at every build (cheap: one walk over the tree):
#   cmake -DSOURCE_DIR=... -DLISTED=FILE -DFOLDERS="zel;platform;..." -P CheckSourceLists.cmake
# LISTED holds every listed source, one absolute path a line, written at configure time.
file(STRINGS ${LISTED} listed)
set(missing "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.c)
  foreach(file ${found})
    list(FIND listed ${file} at)
    if(at EQUAL -1)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
      string(APPEND missing "\n  ${shown}")
    endif()
  endforeach()
endforeach()
if(missing)
  message(FATAL_ERROR "Source files in no CMakeLists.txt source list (add each to its folder's "
                      "CMakeLists.txt):${missing}")
endif()
