# corpus_expectations.cmake: reads the expectations written beside the corpus's calls.
# SPDX-License-Identifier: MIT
#
# The syntax:
#   // expect(<kind>): [<column>: ]<severity>: <text> [|| [<column>: ]<severity>: <text>...] [// fix: <text>]
#   // expect-none(<kind>) [// fix: <text>]
# The column is where the finding stands on the line, counted from 1 as
# compilers count it. This is the one syntax of every corpus and compile
# test of the format checks; this file is its one reader.
# mmlib_read_expectations(<prefix> <file>...) sets, for each expected
# finding i in 0..<prefix>_COUNT-1, <prefix>_<i>_FILE, _LINE, _COLUMN (empty
# where none is written), _SEVERITY, _TEXT and _KIND; <prefix>_RIGHT, a list of "<file>:<line>:<kind>" of the
# right calls; <prefix>_WRONG, a list of "<file>:<line>:<kind>" of the wrong
# ones; <prefix>_FIXES, a list of "<file>:<line>" with <prefix>_FIX_<file
# name>_<line> the text that --fix leaves on that line (a right line too: the
# definition of a constant format that a wrong call names). Semicolons of the
# texts are masked as <semicolon> (and backslashes as <backslash>), as
# mmlib_read_lines() masks them.

# The corpus's units of the table: every finding of theirs is expected at
# its line and column (corpus_table_test.cmake), and every certain fix is
# applied where "fix:" says (fix_test.cmake).
set(MMLIB_CORPUS_TABLE_UNITS calls_cxx98.cpp calls_cxx17.cpp idioms.cpp cxx20.cpp suppressions.cpp
  misreadings.cpp positions.cpp messages.cpp warnings_only.cpp formats_not_literal.cpp templates.cpp
  beyond_clang.cpp)

# mmlib_read_lines(<var> <file>): the file's lines as a list, semicolons
# and backslashes masked (a line ending in one would join the next).
function(mmlib_read_lines var file)
  file(READ "${file}" text)
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

macro(mmlib_read_expectations prefix)
  set(${prefix}_COUNT 0)
  set(${prefix}_RIGHT)
  set(${prefix}_WRONG)
  set(${prefix}_FIXES)
  foreach(_file IN ITEMS ${ARGN})
    mmlib_read_lines(_lines "${_file}")
    get_filename_component(_name "${_file}" NAME)
    set(_number 0)
    foreach(_line IN LISTS _lines)
      math(EXPR _number "${_number} + 1")
      if(_line MATCHES "// expect-none\\(([a-z0-9-]+)\\)( // fix: (.*))?")
        list(APPEND ${prefix}_RIGHT "${_name}:${_number}:${CMAKE_MATCH_1}")
        if(CMAKE_MATCH_2)
          list(APPEND ${prefix}_FIXES "${_name}:${_number}")
          set(${prefix}_FIX_${_name}_${_number} "${CMAKE_MATCH_3}")
        endif()
      elseif(_line MATCHES "// expect\\(([a-z0-9-]+)\\): (.*)$")
        set(_kind "${CMAKE_MATCH_1}")
        set(_rest "${CMAKE_MATCH_2}")
        list(APPEND ${prefix}_WRONG "${_name}:${_number}:${_kind}")
        string(FIND "${_rest}" " // fix: " _fix_at)
        if(_fix_at GREATER -1)
          math(EXPR _fix_text_at "${_fix_at} + 9")
          string(SUBSTRING "${_rest}" ${_fix_text_at} -1 _fix)
          string(SUBSTRING "${_rest}" 0 ${_fix_at} _rest)
          list(APPEND ${prefix}_FIXES "${_name}:${_number}")
          set(${prefix}_FIX_${_name}_${_number} "${_fix}")
        endif()
        string(REPLACE " || " ";" _expected "${_rest}")
        foreach(_one IN LISTS _expected)
          if(NOT _one MATCHES "^(([0-9]+): )?(error|warning): (.+)$")
            message(FATAL_ERROR "${_name}:${_number}: an expectation without its severity: ${_one}")
          endif()
          set(_i ${${prefix}_COUNT})
          set(${prefix}_${_i}_COLUMN "${CMAKE_MATCH_2}")
          set(${prefix}_${_i}_FILE "${_name}")
          set(${prefix}_${_i}_LINE "${_number}")
          set(${prefix}_${_i}_SEVERITY "${CMAKE_MATCH_3}")
          set(${prefix}_${_i}_TEXT "${CMAKE_MATCH_4}")
          set(${prefix}_${_i}_KIND "${_kind}")
          math(EXPR ${prefix}_COUNT "${_i} + 1")
        endforeach()
      endif()
    endforeach()
  endforeach()
endmacro()
