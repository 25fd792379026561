# What `cmake --install` collects:
#
#   bin/       the DLLs to ship beside a host, stripped
#   include/   the headers of the plug-in's interfaces and of the library
#   lib/       the library, of which a host needs its own copy for strings, URIs and errors

install(CODE "set(CMAKE_INSTALL_DO_STRIP ON)")
install(TARGETS tav2_x264 RUNTIME DESTINATION bin ARCHIVE DESTINATION lib COMPONENT unused EXCLUDE_FROM_ALL)
install(FILES ${TAV2_RUNTIME_DLLS} DESTINATION bin)

install(DIRECTORY core data filesystem strings system DESTINATION include FILES_MATCHING PATTERN "*.h")
install(DIRECTORY tav2_plugins/common DESTINATION include/tav2_plugins FILES_MATCHING PATTERN "*.h")

install(TARGETS vimo ARCHIVE DESTINATION lib)
install(FILES "$<TARGET_FILE:tinyxml::tinyxml>" DESTINATION lib)
