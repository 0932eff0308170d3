# Installs the stand-in platform (component standin) into <prefix>/Base64:
# libWenloLib.so and its headers, but never over a platform library that is
# not the stand-in. A product may install this package into the prefix where
# the real platform already lies in Base64/; replacing it would break every
# program there. The stand-in carries MMLIB_STANDIN_MARKER, so a file without
# it is another library, and the whole stand-in (library and headers) is left
# out; an earlier stand-in is replaced as any installed file is.
#
# The files are installed by this install-time code rather than by
# install(TARGETS), which cannot be told to leave a file alone. Turn the
# component off entirely with -DMMLIB_INSTALL_PLATFORM_STANDIN=OFF.
set(_mmlib_standin_code [==[
set(_dir "${CMAKE_INSTALL_PREFIX}/@MMLIB_INSTALL_PLATFORMDIR@")
set(_existing "$ENV{DESTDIR}${_dir}/libWenloLib.so")
set(_foreign OFF)
if(EXISTS "${_existing}")
  file(STRINGS "${_existing}" _marker LIMIT_COUNT 1 REGEX "@MMLIB_STANDIN_MARKER@")
  if(NOT _marker)
    set(_foreign ON)
  endif()
endif()
if(_foreign)
  message(STATUS "Not installing the stand-in platform: ${_existing} is another "
                 "platform library, left as it is (with the headers beside it)")
else()
  file(INSTALL DESTINATION "${_dir}" TYPE SHARED_LIBRARY FILES "$<TARGET_FILE:WenloLib>")
  if(CMAKE_INSTALL_DO_STRIP AND NOT "@CMAKE_STRIP@" STREQUAL "")
    execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment "$ENV{DESTDIR}${_dir}/libWenloLib.so")
  endif()
  file(INSTALL DESTINATION "${_dir}/include" TYPE FILE FILES
    "@PROJECT_SOURCE_DIR@/platform/include/EvEvent.h"
    "@PROJECT_SOURCE_DIR@/platform/include/EvDebug.h")
endif()
]==])
string(CONFIGURE "${_mmlib_standin_code}" _mmlib_standin_code @ONLY)
install(CODE "${_mmlib_standin_code}" COMPONENT standin)
unset(_mmlib_standin_code)
