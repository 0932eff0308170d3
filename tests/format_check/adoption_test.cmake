# adoption_test.cmake: the checker on a tree that already has findings: NOLINT, baselines, SARIF.
# SPDX-License-Identifier: MIT
#
# - --help names the options;
# - --verbose names each suppression of mmlib-format that suppresses nothing
#   (the corpus's "unused-nolint" lines), and none that is used;
# - a copy of the C++98 corpus, checked against its own baseline, exits 0
#   and says how many known findings it left out; moving its lines keeps it
#   0; one new wrong call makes it exit 1 naming that call alone; a second
#   copy of a known wrong call is new too;
# - no baseline is written when a unit could not be checked;
# - --format=sarif says the same as the text output, with baselineState;
# - paths are printed absolute and normalised, whatever the database says.
#   CHECKER  COMPILER  GENERATOR  CORPUS_DIR  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
#   PYTHON   python3, for sarif_check.py
#   SARIF_SCHEMA  the SARIF 2.1.0 JSON schema, when one is at hand: the logs
#                 are validated against it too (python3-jsonschema)
# Every run is made without the result cache, then with one of its own
# (WORK_DIR/cache), cold and warm, and must answer the same (run_checker.cmake).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/corpus_expectations.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/run_checker.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
set(CACHE_DIR "${WORK_DIR}/cache")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")


# --help names every option of adoption, output and the cache.
mmlib_run_checker(0 help ignored --help)
foreach(option "--export-fixes=<file>" "--format=text|sarif" "--write-baseline=<file>"
    "--baseline=<file>" "--verbose" "NOLINT(mmlib-format)" "NOLINTNEXTLINE(mmlib-format)"
    "--cache-dir=<dir>" "--cache-max-size=<size>" "--no-cache" "MMLIB_FORMAT_CHECK_CACHE_DIR"
    "MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE")
  string(FIND "${help}" "${option}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not name ${option}:\n${help}")
  endif()
endforeach()

# Unused suppressions, under --verbose only.
execute_process(COMMAND ${CMAKE_COMMAND} -S "${CORPUS_DIR}" -B "${WORK_DIR}/corpus" -G "${GENERATOR}"
    "-DMMLIB_INCLUDE_DIRS=${include_dirs}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the corpus failed:\n${out}${err}")
endif()
set(marked "${CORPUS_DIR}/suppressions.cpp")
mmlib_read_expectations(EXPECT "${marked}")
mmlib_run_checker(1 output quiet -p "${WORK_DIR}/corpus" "${marked}")
if(quiet MATCHES "suppresses")
  message(FATAL_ERROR "unused suppressions named without --verbose:\n${quiet}")
endif()
mmlib_run_checker(1 output verbose --verbose -p "${WORK_DIR}/corpus" "${marked}")
set(unused 0)
foreach(right IN LISTS EXPECT_RIGHT)
  string(REPLACE ":" ";" right "${right}")
  list(GET right 1 line)
  list(GET right 2 kind)
  set(named FALSE)
  if(verbose MATCHES "suppressions\\.cpp:${line}:[0-9]+: note: NOLINT[A-Z]*\\(mmlib-format\\) suppresses no finding")
    set(named TRUE)
  endif()
  if(kind STREQUAL "unused-nolint")
    math(EXPR unused "${unused} + 1")
    if(NOT named)
      message(FATAL_ERROR "the unused suppression of suppressions.cpp:${line} is not named:\n${verbose}")
    endif()
  elseif(kind STREQUAL "nolint" AND named)
    message(FATAL_ERROR "suppressions.cpp:${line} suppresses a finding, yet is named unused:\n${verbose}")
  endif()
endforeach()
if(unused LESS 2)
  message(FATAL_ERROR "only ${unused} unused suppressions marked in suppressions.cpp")
endif()

# No baseline from a run that could not check every unit (the corpus's
# does_not_parse.cpp): its findings would all be new at the next run.
mmlib_run_checker(2 output errors -p "${WORK_DIR}/corpus" "--write-baseline=${WORK_DIR}/partial.baseline")
if(EXISTS "${WORK_DIR}/partial.baseline" OR NOT errors MATCHES "no baseline written")
  message(FATAL_ERROR "a baseline was written over a unit that does not parse:\n${errors}")
endif()

# A legacy tree with findings: the C++98 corpus, with a database of its own.
set(tree "${WORK_DIR}/tree")
file(COPY "${CORPUS_DIR}/calls_cxx98.cpp" "${CORPUS_DIR}/windows_formats.h" DESTINATION "${tree}")
set(flags "-std=c++98")
foreach(dir IN LISTS include_dirs)
  string(APPEND flags " -I${dir}")
endforeach()
# Its directory and file named as a build may name them, not normalised.
file(MAKE_DIRECTORY "${tree}/sub")
file(WRITE "${tree}/compile_commands.json" "[{\"directory\": \"${tree}/sub/..\", \"file\": \"./calls_cxx98.cpp\",
  \"command\": \"${COMPILER} ${flags} -c ./calls_cxx98.cpp -o calls_cxx98.o\"}]\n")
set(baseline "${tree}/format-check.baseline")

# findings_of(<output> <var>): the diagnostic lines of a text output.
function(findings_of output var)
  string(REPLACE ";" "<semicolon>" output "${output}")
  string(REGEX MATCHALL "[^\n]*:[0-9]+:[0-9]+: (error|warning): [^\n]*" lines "${output}")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

mmlib_run_checker(1 output errors -p "${tree}")
findings_of("${output}" all)
list(LENGTH all total)
# Each finding names the file as one absolute, normalised path.
foreach(finding IN LISTS all)
  string(FIND "${finding}" "${tree}/calls_cxx98.cpp:" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "a finding's path is not ${tree}/calls_cxx98.cpp: ${finding}")
  endif()
endforeach()
mmlib_run_checker(0 output errors -p "${tree}" "--write-baseline=${baseline}")
mmlib_read_lines(recorded "${baseline}")
list(FILTER recorded EXCLUDE REGEX "^(#|$)")
list(LENGTH recorded entries)
set(sorted ${recorded})
list(SORT sorted)
if(NOT entries EQUAL total OR NOT sorted STREQUAL recorded)
  message(FATAL_ERROR "the baseline records ${entries} findings, not the ${total} found, or "
    "is not sorted:\n${recorded}")
endif()
# An entry: the file relative to the baseline, the problem, the call's text.
set(windows ${recorded})
list(FILTER windows INCLUDE REGEX "\twindows-form\t")
if(NOT windows MATCHES "calls_cxx98\\.cpp\twindows-form\tchannel\\.mmDebug\\(1, 0, \"IO\", \"moved %I64u bytes\", bytes\\)")
  message(FATAL_ERROR "a baseline entry is not <file> <problem> <call>:\n${windows}")
endif()

mmlib_run_checker(0 output errors -p "${tree}" "--baseline=${baseline}")
if(NOT output STREQUAL "" OR NOT errors MATCHES "${total} known findings of [^\n]*format-check\\.baseline left out")
  message(FATAL_ERROR "the run does not say that it left out the ${total} known findings:\n${errors}")
endif()

# Lines moved: a new opening and a blank line before each function.
file(READ "${tree}/calls_cxx98.cpp" original)
string(REPLACE "\nvoid " "\n\nvoid " moved "// Moved down by this opening.\n\n${original}")
file(WRITE "${tree}/calls_cxx98.cpp" "${moved}")
mmlib_run_checker(0 output errors -p "${tree}" "--baseline=${baseline}")

# One new wrong call: exit 1, that call alone.
string(REGEX MATCHALL "\n" breaks "${moved}")
list(LENGTH breaks lines_before)
math(EXPR new_line "${lines_before} + 2")
file(APPEND "${tree}/calls_cxx98.cpp"
  "void added(MMDebug& channel, int count) {\n  channel.mmdebug(1, 0, \"new %s\", count);\n}\n")
mmlib_run_checker(1 output errors -p "${tree}" "--baseline=${baseline}")
findings_of("${output}" found)
list(LENGTH found new)
if(NOT new EQUAL 1 OR NOT output MATCHES "calls_cxx98\\.cpp:${new_line}:35: error: argument 1 of '%s'")
  message(FATAL_ERROR "the new call (line ${new_line}) is not reported alone:\n${output}")
endif()

# The same run as SARIF: that call "new", every other "unchanged".
set(schema_option)
if(SARIF_SCHEMA)
  set(schema_option --schema "${SARIF_SCHEMA}")
endif()
file(WRITE "${WORK_DIR}/new.txt" "${output}")
mmlib_run_checker(1 sarif errors -p "${tree}" "--baseline=${baseline}" --format=sarif)
file(WRITE "${WORK_DIR}/new.sarif" "${sarif}")
execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/sarif_check.py"
    "${WORK_DIR}/new.sarif" "${WORK_DIR}/new.txt" --known ${total} ${schema_option}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the SARIF log against the baseline: ${out}${err}")
endif()
# And without a baseline: every finding, none with a baselineState.
mmlib_run_checker(1 output errors -p "${tree}")
file(WRITE "${WORK_DIR}/all.txt" "${output}")
mmlib_run_checker(1 sarif errors -p "${tree}" --format=sarif)
file(WRITE "${WORK_DIR}/all.sarif" "${sarif}")
execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/sarif_check.py"
    "${WORK_DIR}/all.sarif" "${WORK_DIR}/all.txt" ${schema_option}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the SARIF log of every finding: ${out}${err}")
endif()

# A second copy of a known wrong call is a new finding: each entry knows one.
set(known_call "  channel.mmDebug(1, 0, \"IO\", \"moved %I64u bytes\", bytes);")
file(APPEND "${tree}/calls_cxx98.cpp"
  "void copied(MMDebug& channel, unsigned long long bytes) {\n${known_call}\n}\n")
mmlib_run_checker(1 output errors -p "${tree}" "--baseline=${baseline}")
findings_of("${output}" found)
list(LENGTH found new)
if(NOT new EQUAL 2)
  message(FATAL_ERROR "the copy of a known call (${known_call}) is not new:\n${output}")
endif()
