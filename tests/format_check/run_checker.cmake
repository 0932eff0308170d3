# run_checker.cmake: runs mmlib-format-check for the format-check tests and checks its exit status.
# SPDX-License-Identifier: MIT
#
# mmlib_run_checker(<status> <output var> <error var> <argument>...) runs
# CHECKER with the arguments, fails the test unless it exits with <status>,
# and sets the two variables to what it wrote to standard output and error.
#
# With CACHE_DIR set, every check is made three ways: without the cache
# (the answer returned), then with the cache CACHE_DIR (cold for what it has
# not seen, warm for the rest), then with it once more under --verbose,
# when nothing may be a miss but a unit that does not parse (which is never
# kept). Each must answer as the first did: the same status, the same
# standard output, and (but for --verbose's notes of the cache) the same
# standard error.
function(mmlib_run_checker expected_status output_var error_var)
  list(JOIN ARGN " " command)
  set(cache_options)
  if(CACHE_DIR)
    set(cache_options --no-cache)
  endif()
  execute_process(COMMAND "${CHECKER}" ${cache_options} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "mmlib-format-check ${command}: exit status ${status}, not "
      "${expected_status}\n${out}${err}")
  endif()
  if(CACHE_DIR)
    execute_process(COMMAND "${CHECKER}" "--cache-dir=${CACHE_DIR}" ${ARGN}
      RESULT_VARIABLE cached_status OUTPUT_VARIABLE cached_out ERROR_VARIABLE cached_err)
    # What --verbose says of the cache, when the run asks for it.
    string(REGEX REPLACE "mmlib-format-check: note: (the )?cache [^\n]*\n" "" cached_err
      "${cached_err}")
    if(NOT cached_status EQUAL status OR NOT cached_out STREQUAL out
       OR NOT cached_err STREQUAL err)
      message(FATAL_ERROR "mmlib-format-check ${command} answers otherwise with the cache "
        "${CACHE_DIR} (status ${cached_status}, not ${status}):\n"
        "-- without the cache:\n${out}${err}-- with it:\n${cached_out}${cached_err}")
    endif()
    execute_process(COMMAND "${CHECKER}" "--cache-dir=${CACHE_DIR}" --verbose ${ARGN}
      RESULT_VARIABLE warm_status OUTPUT_VARIABLE warm_out ERROR_VARIABLE warm_err)
    if(NOT warm_status EQUAL status OR NOT warm_out STREQUAL out)
      message(FATAL_ERROR "mmlib-format-check ${command} answers otherwise from a warm cache "
        "(status ${warm_status}, not ${status}):\n"
        "-- without the cache:\n${out}${err}-- from the cache:\n${warm_out}${warm_err}")
    endif()
    string(REGEX MATCHALL "note: cache miss: [^\n]*" misses "${warm_err}")
    foreach(miss IN LISTS misses)
      string(REPLACE "note: cache miss: " "" file "${miss}")
      string(FIND "${err}" "${file}: cannot be parsed" failed)
      if(failed EQUAL -1)
        message(FATAL_ERROR "mmlib-format-check ${command}: a second run with the cache parsed "
          "${file} again:\n${warm_err}")
      endif()
    endforeach()
  endif()
  set(${output_var} "${out}" PARENT_SCOPE)
  set(${error_var} "${err}" PARENT_SCOPE)
endfunction()
