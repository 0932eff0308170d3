# adoption_test.cmake: the checker on a tree that already has findings: NOLINT, baselines, SARIF.
# SPDX-License-Identifier: MIT
#
# - --help names the options;
# - --verbose names each suppression of mmlib-format that suppresses nothing
#   (the corpus's "unused-nolint" lines), and none that is used;
# - a copy of the C++98 corpus, checked against its own baseline, exits 0
#   and says how many known findings it left out; moving its lines keeps it
#   0; one new wrong call makes it exit 1 naming that call alone; a second
#   copy of a known wrong call is new too; under --verbose, an entry that
#   matches no finding any more is counted;
# - no baseline is written when a unit could not be checked;
# - --format=sarif says the same as the text output, with baselineState,
#   in a run that could not check a unit too (then an unsuccessful
#   invocation), on a file whose path and lines hold text other than ASCII;
# - paths are printed absolute and normalised, whatever the database says.
#   CHECKER  COMPILER  GENERATOR  CORPUS_DIR  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
#   PYTHON   python3, for sarif_check.py
#   SARIF_SCHEMA  the SARIF 2.1.0 JSON schema, when one is at hand: the logs
#                 are validated against it too (python3-jsonschema)
#   SARIF_MULTITOOL  Microsoft's SARIF Multitool, when one is at hand: the
#                 logs are validated by it too, with code scanning's rules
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
    "--baseline=<file>" "--non-literal" "--parse-errors=warning|error" "--verbose" "NOLINT(mmlib-format)"
    "NOLINTNEXTLINE(mmlib-format)" "--cache-dir=<dir>" "--cache-max-size=<size>" "--no-cache"
    "MMLIB_FORMAT_CHECK_CACHE_DIR" "MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE")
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
# does_not_parse.cpp, under --parse-errors=error): its findings would all be
# new at the next run. One that clang parses in part by default is checked as
# far as clang reads it, the same way at every run: its findings are recorded.
mmlib_run_checker(2 output errors -p "${WORK_DIR}/corpus" --parse-errors=error
  "--write-baseline=${WORK_DIR}/partial.baseline")
if(EXISTS "${WORK_DIR}/partial.baseline" OR NOT errors MATCHES "no baseline written")
  message(FATAL_ERROR "a baseline was written over a unit that does not parse:\n${errors}")
endif()
mmlib_run_checker(0 output errors -p "${WORK_DIR}/corpus" "--write-baseline=${WORK_DIR}/partial.baseline")
if(NOT EXISTS "${WORK_DIR}/partial.baseline" OR NOT errors MATCHES "does_not_parse\\.cpp: clang cannot parse all of it")
  message(FATAL_ERROR "no baseline, or no warning, over a unit that clang parses in part:\n${errors}")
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

# Lines moved: a new opening and a blank line before each function; a known
# call respaced as a formatter may leave it (its tokens are the same call).
file(READ "${tree}/calls_cxx98.cpp" original)
string(REPLACE "\nvoid " "\n\nvoid " moved "// Moved down by this opening.\n\n${original}")
string(REPLACE "channel.mmDebug(1, 0, \"IO\", \"moved %I64u bytes\", bytes);"
  "channel.mmDebug( 1,0,\"IO\" , \"moved %I64u bytes\",bytes );" respaced "${moved}")
if(respaced STREQUAL moved)
  message(FATAL_ERROR "no known call to respace in calls_cxx98.cpp")
endif()
set(moved "${respaced}")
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
if(SARIF_MULTITOOL)
  list(APPEND schema_option --multitool "${SARIF_MULTITOOL}")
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

# Under --verbose, the run says how many entries of the baseline match no
# finding any more (a known call fixed since), and says nothing of it
# otherwise, nor when every entry matches.
mmlib_run_checker(1 output errors --verbose -p "${tree}" "--baseline=${baseline}")
if(errors MATCHES "no finding any more")
  message(FATAL_ERROR "every entry of the baseline matches, yet some are said not to:\n${errors}")
endif()
file(READ "${tree}/calls_cxx98.cpp" text)
string(REPLACE "channel.mmerror(1, 0, \"error %s\");" "channel.mmerror(1, 0, \"error\");" fixed "${text}")
if(fixed STREQUAL text)
  message(FATAL_ERROR "the known call to fix is not in calls_cxx98.cpp")
endif()
file(WRITE "${tree}/calls_cxx98.cpp" "${fixed}")
mmlib_run_checker(1 output errors -p "${tree}" "--baseline=${baseline}")
if(errors MATCHES "no finding any more")
  message(FATAL_ERROR "unmatched baseline entries named without --verbose:\n${errors}")
endif()
mmlib_run_checker(1 output errors --verbose -p "${tree}" "--baseline=${baseline}")
if(NOT errors MATCHES "note: 1 entry of [^\n]*format-check\\.baseline matches no finding any more")
  message(FATAL_ERROR "the baseline entry of the fixed call is not said to match nothing:\n${errors}")
endif()

# The manual's adoption steps as written, run from the source directory:
# the baseline and the fixes named relative to it, the database in build/.
set(project "${WORK_DIR}/project")
file(COPY "${CORPUS_DIR}/calls_cxx98.cpp" "${CORPUS_DIR}/windows_formats.h" DESTINATION "${project}")
file(WRITE "${project}/build/compile_commands.json" "[{\"directory\": \"${project}/build\",
  \"file\": \"../calls_cxx98.cpp\", \"command\": \"${COMPILER} ${flags} -c ../calls_cxx98.cpp\"}]\n")
# run_in_project(<status> <output var> <error var> <argument>...)
function(run_in_project expected_status output_var error_var)
  execute_process(COMMAND "${CHECKER}" ${ARGN} WORKING_DIRECTORY "${project}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "in ${project}: mmlib-format-check ${command}: exit status ${status}, "
      "not ${expected_status}\n${out}${err}")
  endif()
  set(${output_var} "${out}" PARENT_SCOPE)
  set(${error_var} "${err}" PARENT_SCOPE)
endfunction()
run_in_project(0 output errors -p build --write-baseline=format-check.baseline)
if(NOT EXISTS "${project}/format-check.baseline" OR EXISTS "${project}/build/format-check.baseline")
  message(FATAL_ERROR "--write-baseline=format-check.baseline is not written where the checker "
    "was started (${project}):\n${errors}")
endif()
run_in_project(0 output errors -p build --baseline=format-check.baseline)
if(NOT errors MATCHES "${total} known findings of format-check\\.baseline left out")
  message(FATAL_ERROR "the baseline of the source directory is not read:\n${errors}")
endif()
# With a baseline, --export-fixes writes what is reported: the new call alone.
file(APPEND "${project}/calls_cxx98.cpp"
  "void added(MMDebug& channel, unsigned long long bytes) {\n  channel.mmDebug(1, 0, \"IO\", \"added %I64x\", bytes);\n}\n")
run_in_project(1 output errors -p build --baseline=format-check.baseline --export-fixes=fixes.yaml)
if(NOT EXISTS "${project}/fixes.yaml")
  message(FATAL_ERROR "--export-fixes=fixes.yaml is not written in ${project}:\n${errors}")
endif()
file(READ "${project}/fixes.yaml" fixes)
string(REGEX MATCHALL "DiagnosticName:" exported "${fixes}")
list(LENGTH exported exported)
if(NOT exported EQUAL 1 OR NOT fixes MATCHES "ReplacementText: '%llx'")
  message(FATAL_ERROR "--export-fixes with --baseline wrote ${exported} findings, not the one "
    "reported:\n${fixes}")
endif()

# SARIF where text is not ASCII: the file's URI escapes its blank, '%' and
# 'é'; columns count code points where 'é', '→', '漢' and '😀' (two UTF-16
# code units, so a log must count what its columnKind says) stand before them,
# and the text's caret stands under them on screen (a combining mark written
# after 'cafe', a wide character, a tab); equal calls, and two problems of
# one call, keep fingerprints of their own; a NOLINTEND without its
# NOLINTBEGIN is a result of a rule of its own.
set(spaced "${WORK_DIR}/spaced 100% é")
file(WRITE "${spaced}/wide text.cpp" [=[
#include "MMDebug.h"

void wide(MMDebug& channel, int count, unsigned long long bytes) {
  channel.mmDebug(1, 0, "IO", "débit → %I64u", bytes);
  channel.mmDebug(1, 0, "IO", "débit → %I64u", bytes);
  channel.mmDebug(1, 0, "IO", "漢字 %s", count);
  channel.mmDebug(1, 0, "IO", "😀 %s", count);
  channel.mmDebug(1, 0, "IO", "café %I64u %s", bytes, count);
	channel.mmDebug(1, 0, "IO", "→	%s", count);
  // NOLINTEND(mmlib-format)
}
]=])
set(arguments "\"${COMPILER}\", \"-std=c++98\"")
foreach(dir IN LISTS include_dirs)
  string(APPEND arguments ", \"-I${dir}\"")
endforeach()
file(WRITE "${spaced}/compile_commands.json" "[{\"directory\": \"${spaced}\", \"file\": \"wide text.cpp\",
  \"arguments\": [${arguments}, \"-c\", \"wide text.cpp\"]}]\n")
mmlib_run_checker(1 output errors -p "${spaced}")
file(WRITE "${WORK_DIR}/wide.txt" "${output}")
execute_process(COMMAND "${CHECKER}" -p "${spaced}" --format=sarif
  OUTPUT_FILE "${WORK_DIR}/wide.sarif" RESULT_VARIABLE status ERROR_VARIABLE err)
execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/sarif_check.py"
    "${WORK_DIR}/wide.sarif" "${WORK_DIR}/wide.txt" ${schema_option}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT rc EQUAL 0 OR NOT out MATCHES "^sarif_check: 8 results")
  message(FATAL_ERROR "the SARIF log of text other than ASCII (status ${status}): ${out}${err}")
endif()

# A run with a unit that clang parses only in part: its log says so in a
# warning notification with clang's errors, the run successful; under
# --parse-errors=error the run could not check the unit, and its log says so
# in an error notification, the run unsuccessful.
file(WRITE "${WORK_DIR}/failed.txt" "")
foreach(case "0;partly;--partly-parsed" "2;failed;--failed;--parse-errors=error")
  list(POP_FRONT case expected_status name check)
  execute_process(COMMAND "${CHECKER}" -p "${WORK_DIR}/corpus" --format=sarif ${case}
      "${CORPUS_DIR}/does_not_parse.cpp"
    OUTPUT_FILE "${WORK_DIR}/${name}.sarif" RESULT_VARIABLE status ERROR_VARIABLE err)
  execute_process(COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/sarif_check.py"
      "${WORK_DIR}/${name}.sarif" "${WORK_DIR}/failed.txt" ${check} does_not_parse.cpp
      ${schema_option}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR NOT rc EQUAL 0)
    message(FATAL_ERROR "the SARIF log of a unit that does not parse ${case} (status ${status}): "
      "${out}${err}")
  endif()
endforeach()
# Blanks inside a literal are the call's text, not its spacing: that call is
# new, beside the one added above.
file(READ "${project}/calls_cxx98.cpp" source)
string(REPLACE "\"moved %I64u bytes\", bytes);" "\"moved %I64u  bytes\", bytes);" respaced "${source}")
file(WRITE "${project}/calls_cxx98.cpp" "${respaced}")
run_in_project(1 output errors -p build --baseline=format-check.baseline)
findings_of("${output}" found)
list(LENGTH found new)
if(NOT new EQUAL 2 OR NOT output MATCHES "\"moved %I64u  bytes\"")
  message(FATAL_ERROR "a call whose literal changed is not new:\n${output}")
endif()
