# Imports the third-party libraries that scripts/lib/dependencies.sh has built.

set(default_deps_dir "$ENV{TAV2_DEPS_DIR}")
if(NOT default_deps_dir)
    set(default_deps_dir "${PROJECT_SOURCE_DIR}/build/deps")
endif()
set(TAV2_DEPS_DIR "${default_deps_dir}" CACHE PATH "Where scripts/build keeps the third-party libraries")
set(TAV2_X264_DIR "" CACHE PATH
    "Another x264 to use: a folder with include/x264.h, lib/libx264.dll.a and bin/libx264_nek-<API version>.dll")

set(deps_prefix "${TAV2_DEPS_DIR}/${TAV2_TARGET}")

# import_static_library(<target> <file's base name> [<library it needs>...])
function(import_static_library target name)
    set(archive "${deps_prefix}/lib/lib${name}.a")
    if(NOT EXISTS "${archive}")
        message(FATAL_ERROR "${archive} is missing: run scripts/build ${TAV2_TARGET}")
    endif()
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${archive}")
    target_include_directories(${target} INTERFACE "${deps_prefix}/include")
    target_link_libraries(${target} INTERFACE ${ARGN})
endfunction()

function(import_x264 prefix)
    if(NOT EXISTS "${prefix}/include/x264.h")
        message(FATAL_ERROR "${prefix}/include/x264.h is missing: check TAV2_X264_DIR")
    endif()
    file(STRINGS "${prefix}/include/x264.h" definition REGEX "^#define X264_BUILD ")
    string(REGEX REPLACE "^#define X264_BUILD +([0-9]+).*" "\\1" api_version "${definition}")

    add_library(x264::x264 SHARED IMPORTED)
    set_target_properties(x264::x264 PROPERTIES
        IMPORTED_LOCATION "${prefix}/bin/libx264_nek-${api_version}.dll"
        IMPORTED_IMPLIB "${prefix}/lib/libx264.dll.a"
    )
    target_include_directories(x264::x264 INTERFACE "${prefix}/include")
    target_compile_definitions(x264::x264 INTERFACE X264_API_IMPORTS)
endfunction()

import_static_library(tinyxml::tinyxml tinyxml)
import_static_library(GTest::gtest gtest)
import_static_library(GTest::gmock gmock GTest::gtest)

if(TAV2_TARGET STREQUAL "win64")
    import_static_library(benchmark::benchmark benchmark shlwapi)
    target_compile_definitions(benchmark::benchmark INTERFACE BENCHMARK_STATIC_DEFINE)

    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${deps_prefix}/include")
endif()

# A folder of its own, so that our x264.h is never found ahead of the one from TAV2_X264_DIR.
set(x264_prefix "${deps_prefix}/x264")
if(TAV2_X264_DIR)
    set(x264_prefix "${TAV2_X264_DIR}")
endif()
import_x264("${x264_prefix}")
