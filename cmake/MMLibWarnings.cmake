# MMLibWarnings.cmake: warnings, applied per target, never globally.
# SPDX-License-Identifier: MIT
#
# Consumers and the test frameworks are thus built with their own flags.
option(MMLIB_WERROR "Treat warnings as errors." OFF)

function(mmlib_enable_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow
    $<$<BOOL:${MMLIB_WERROR}>:-Werror>)
endfunction()
