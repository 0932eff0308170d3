# runs_at_once.cmake: two checker runs at once on one cache, for the tests of what the cache keeps.
# SPDX-License-Identifier: MIT
#
# mmlib_two_runs_at_once(<cache dir> <build dir> <scratch> <status> <output>)
# starts two runs of CHECKER over <build dir>'s database with --cache-dir=<cache
# dir> at the same time (their outputs in <scratch>.1.* and <scratch>.2.*), and
# fails the test unless both exit with <status> and print <output>.
function(mmlib_two_runs_at_once cache build scratch status output)
  execute_process(COMMAND sh -c "\"$0\" --cache-dir=\"$1\" -p \"$2\" > \"$3.1.out\" 2> \"$3.1.err\" &
  \"$0\" --cache-dir=\"$1\" -p \"$2\" > \"$3.2.out\" 2> \"$3.2.err\"; echo $? > \"$3.2.status\"; wait $!; echo $? > \"$3.1.status\""
    "${CHECKER}" "${cache}" "${build}" "${scratch}")
  foreach(run 1 2)
    file(READ "${scratch}.${run}.out" out)
    file(READ "${scratch}.${run}.err" err)
    file(STRINGS "${scratch}.${run}.status" run_status)
    if(NOT run_status EQUAL status OR NOT out STREQUAL output)
      message(FATAL_ERROR "two runs at once: run ${run} answers otherwise (status ${run_status}):\n${out}${err}")
    endif()
  endforeach()
endfunction()
