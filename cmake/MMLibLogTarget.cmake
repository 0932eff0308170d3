# MMLib::Log: the call-site gate, include/MMLibLog.h. Its macros call the
# platform's EvDebug::getDebugLevel() in the program itself, so the program
# links the platform library and needs its directory on its run-time path:
# libMMLib's RUNPATH serves only libMMLib. The gate itself needs C++11.
#
# The search path is a link item, not a link option, so that it comes after
# the path CMake computes and after the test kit's (MMLib::Testing), which is
# a link option: beside the kit, the kit's libWenloLib.so is still the one
# found first, whatever order the targets are linked in.
#
# The installed package adds the platform library and its directory when it
# finds the platform (cmake/MMLibConfig.cmake.in), the stand-in or the real
# platform in its place.
add_library(MMLibLog INTERFACE)
add_library(MMLib::Log ALIAS MMLibLog)
set_target_properties(MMLibLog PROPERTIES EXPORT_NAME Log)
target_compile_features(MMLibLog INTERFACE cxx_std_11)
target_link_libraries(MMLibLog INTERFACE
  MMLib::MMLib
  $<BUILD_INTERFACE:WenloLib::WenloLib>
  "$<BUILD_INTERFACE:-Wl,-rpath,$<TARGET_FILE_DIR:WenloLib::WenloLib>>")
