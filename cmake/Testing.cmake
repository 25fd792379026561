enable_testing()

set(TAV2_TEST_TIMEOUT 600 CACHE STRING "Seconds after which a test program is stopped and counts as failed")

# vimo_add_script_test(<name> <command>...)
#
# A test that is a command of the build machine, run in the folder of the binaries.
function(vimo_add_script_test name)
    add_test(NAME ${name} COMMAND ${ARGN} WORKING_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${TAV2_TEST_TIMEOUT} ENVIRONMENT "TAV2_DEPS_DIR=${TAV2_DEPS_DIR}")
endfunction()

# vimo_add_test(<name> <source>...)
#
# Adds the sources to the GoogleTest program <name>.exe, which the first call creates. CTest runs each program as one
# test, because starting a process is slow under emulation.
function(vimo_add_test name)
    if(NOT TARGET ${name})
        add_executable(${name})
        target_link_libraries(${name} PRIVATE test_support vimo)
        vimo_add_script_test(${name} "${PROJECT_SOURCE_DIR}/scripts/run-windows" "$<TARGET_FILE:${name}>")
    endif()
    target_sources(${name} PRIVATE ${ARGN})
endfunction()
