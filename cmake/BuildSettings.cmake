# How the project's own code is compiled, and where it lands. Third-party code is built elsewhere.

option(TAV2_CHECKED "Trap on undefined behaviour and on failed assertions" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Spelled out in compile_commands.json, because clang-tidy and clangd do not find MinGW's C++ headers by themselves.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
list(FILTER CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES INCLUDE REGEX "/c\\+\\+")

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Release, RelWithDebInfo or Debug" FORCE)
endif()
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

add_compile_options(-Wall -Wextra -Werror -finput-charset=UTF-8 -fexec-charset=UTF-8)

if(TAV2_CHECKED)
    # MinGW has no sanitizer runtime, so a finding is a trap rather than a report.
    add_compile_options(-fsanitize=undefined -fsanitize-undefined-trap-on-error -UNDEBUG)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

# Windows looks for a program's DLLs beside it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(TAV2_TARGET win32)
else()
    set(TAV2_TARGET win64)
endif()
