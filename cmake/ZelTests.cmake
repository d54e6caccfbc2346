# zel_add_test_area(AREA SOURCES file... LIBRARIES lib... [GL] [GL_COUNTED] [GL_FILTER FILTER]
#                   [LINK_OPTIONS option...]), called from tests/AREA/CMakeLists.txt: the sources
# become the executable test_AREA, linked with the libraries it tests (LIBRARIES: the layer, or
# the game for the game's own tests, and test_support_gl where a test draws on the headless GL
# context of tests/support/GlTest.h) and the runner of tests/support; every test in it is one
# ctest test named AREA.SUITE.NAME, run in the staged data root.
#   GL          its tests need a GL context (Mesa's llvmpipe here, in the test or in a program it
#               starts): labelled "gl", so `ctest -L gl` runs them and `ctest -LE gl` leaves
#               them out
#   GL_FILTER   only the tests the Google Test filter selects need one (they alone get the label)
#   GL_COUNTED  also links the GL call recorder (tests/support/gl/GlCalls.h); implies GL

# The GL entry points the recorder intercepts with the linker's --wrap, read from the one list
# both the recorder and the link options are made from.
set(zel_gl_wrap_list ${CMAKE_SOURCE_DIR}/tests/support/gl/GlWrapped.def)
file(STRINGS ${zel_gl_wrap_list} gl_wrap_lines REGEX "^GL_WRAP\\(")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zel_gl_wrap_list})
set(ZEL_GL_WRAPPED "")
foreach(line ${gl_wrap_lines})
  string(REGEX REPLACE "^GL_WRAP\\([^,]+, *([A-Za-z0-9_]+),.*$" "\\1" gl_name "${line}")
  list(APPEND ZEL_GL_WRAPPED ${gl_name})
endforeach()

function(zel_add_test_area area)
  cmake_parse_arguments(ARG "GL;GL_COUNTED" "GL_FILTER" "SOURCES;LIBRARIES;LINK_OPTIONS" ${ARGN})
  add_executable(test_${area} ${ARG_SOURCES})
  target_link_libraries(test_${area} PRIVATE ${ARG_LIBRARIES} test_home test_support
                        GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_GL_COUNTED)
    target_link_libraries(test_${area} PRIVATE test_gl_calls)
    foreach(gl_name ${ZEL_GL_WRAPPED})
      target_link_options(test_${area} PRIVATE "LINKER:--wrap=${gl_name}")
    endforeach()
  endif()
  if(ARG_LINK_OPTIONS)
    target_link_options(test_${area} PRIVATE ${ARG_LINK_OPTIONS})
  endif()
  target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(test_${area} PRIVATE
    ZEL_TEST_DATA="${ZEL_TEST_DATA}" ZEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZEL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_dependencies(test_${area} stage-data)

  set(discover WORKING_DIRECTORY ${ZEL_TEST_DATA} TEST_PREFIX "${area}."
               DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  if(ARG_GL_FILTER)
    gtest_discover_tests(test_${area} ${discover} TEST_FILTER "${ARG_GL_FILTER}"
                         PROPERTIES LABELS gl)
    gtest_discover_tests(test_${area} ${discover} TEST_FILTER "-${ARG_GL_FILTER}")
  elseif(ARG_GL OR ARG_GL_COUNTED)
    gtest_discover_tests(test_${area} ${discover} PROPERTIES LABELS gl)
  else()
    gtest_discover_tests(test_${area} ${discover})
  endif()
endfunction()
