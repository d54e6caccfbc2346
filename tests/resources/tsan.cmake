# Configures, builds and runs the ThreadSanitizer build of test_resources.
# Run as: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P tsan.cmake
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DCMAKE_BUILD_TYPE=Debug
          -DZEL_SANITIZE=thread -DZEL_BUILD_BENCH=OFF
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring the ThreadSanitizer build failed")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target test_resources -j ${cores}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building the ThreadSanitizer test failed:\n${output}")
endif()
set(ENV{TSAN_OPTIONS} "halt_on_error=1 exitcode=66 second_deadlock_stack=1")
set(ENV{LP_NUM_THREADS} "0")
execute_process(
  COMMAND ${BUILD_DIR}/bin/test_resources
  WORKING_DIRECTORY ${BUILD_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "test_resources under ThreadSanitizer failed (status ${result})")
endif()
