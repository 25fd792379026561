# The target runtime_files puts what the binaries need at run time beside them; TAV2_RUNTIME_DLLS lists the DLLs.
#
# The C++ runtime is shared on purpose: an exception crosses from a DLL to its host only if both use the same one.

# copy_stripped(<file> <list to which the copy is appended>)
function(copy_stripped source list_name)
    cmake_path(GET source FILENAME name)
    set(copy "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}")
    add_custom_command(OUTPUT "${copy}"
        COMMAND "${CMAKE_STRIP}" -o "${copy}" "${source}"
        DEPENDS "${source}"
        COMMENT "Copying ${name}"
        VERBATIM
    )
    set(${list_name} ${${list_name}} "${copy}" PARENT_SCOPE)
endfunction()

if(TAV2_TARGET STREQUAL "win32")
    set(unwinder libgcc_s_dw2-1.dll)
else()
    set(unwinder libgcc_s_seh-1.dll)
endif()

foreach(name IN ITEMS ${unwinder} libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${name}
        OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY
    )
    file(REAL_PATH "${dll}" dll)
    copy_stripped("${dll}" TAV2_RUNTIME_DLLS)
endforeach()

get_target_property(dll x264::x264 IMPORTED_LOCATION)
copy_stripped("${dll}" TAV2_RUNTIME_DLLS)

# x264's own command line is the yardstick for the plug-in's speed.
if(TAV2_TARGET STREQUAL "win64" AND EXISTS "${x264_prefix}/bin/x264.exe")
    copy_stripped("${x264_prefix}/bin/x264.exe" runtime_tools)
endif()

add_custom_target(runtime_files ALL DEPENDS ${TAV2_RUNTIME_DLLS} ${runtime_tools})
