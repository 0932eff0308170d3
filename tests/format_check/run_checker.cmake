# run_checker.cmake: runs mmlib-format-check for the format-check tests and checks its exit status.
# SPDX-License-Identifier: MIT
#
# mmlib_run_checker(<status> <output var> <error var> <argument>...) runs
# CHECKER with the arguments, fails the test unless it exits with <status>,
# and sets the two variables to what it wrote to standard output and error.
function(mmlib_run_checker expected_status output_var error_var)
  execute_process(COMMAND "${CHECKER}" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "mmlib-format-check ${command}: exit status ${status}, not "
      "${expected_status}\n${out}${err}")
  endif()
  set(${output_var} "${out}" PARENT_SCOPE)
  set(${error_var} "${err}" PARENT_SCOPE)
endfunction()
