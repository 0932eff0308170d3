# MMLibDebianSymbols.cmake: mmlib_debian_symbols(): a library package's symbols file, checked against its library.
# SPDX-License-Identifier: MIT
#
# mmlib_debian_symbols(<out> <symbols> <library> <readelf> <version>): writes
# to <out> the symbols file <symbols> (cmake/debian/libmmlib1.symbols) without
# its comment lines, once it has checked it against <library>, the object the
# package carries, as dpkg-gensymbols -c4 would: the symbols that <library>
# defines in its dynamic symbol table (readelf --dyn-syms: the name column,
# whatever columns a target adds before it) are exactly those listed, and no
# symbol is listed with a version above <version>, the package's own.
# Stops with an error that names each difference.
#
# Used at package time by cmake/MMLibCPackPreBuild.cmake, for each target.
function(mmlib_debian_symbols out symbols library readelf version)
  find_program(_mmlib_dpkg dpkg REQUIRED)
  file(STRINGS "${symbols}" lines)
  set(kept "")
  set(listed "")
  set(problems "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#")
      continue()
    endif()
    list(APPEND kept "${line}")
    if(line MATCHES "^ ([^ @]+)@Base ([^ ]+)$")
      set(name "${CMAKE_MATCH_1}")
      set(since "${CMAKE_MATCH_2}")
      list(APPEND listed "${name}")
      execute_process(COMMAND ${_mmlib_dpkg} --compare-versions "${since}" le "${version}"
        RESULT_VARIABLE later)
      if(NOT later EQUAL 0)
        list(APPEND problems "${name} is listed at ${since}, after this package's ${version}")
      endif()
    elseif(line MATCHES "^ ")
      list(APPEND problems "not a symbol line of the form ' <name>@Base <version>': '${line}'")
    endif()
  endforeach()

  execute_process(COMMAND "${readelf}" --dyn-syms --wide "${library}"
    OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" table "${table}")
  set(exported "")
  foreach(row IN LISTS table)
    # Num: Value Size Type Bind Vis [<localentry>: N] Ndx Name [(version index)]
    string(REGEX REPLACE "^ +" "" row "${row}")
    string(REGEX REPLACE " +\\([0-9]+\\)$" "" row "${row}")
    string(REGEX REPLACE " +" ";" fields "${row}")
    list(LENGTH fields count)
    if(count LESS 8 OR NOT row MATCHES "^[0-9]+: ")
      continue()
    endif()
    list(GET fields 4 bind)
    list(GET fields -2 section)
    list(GET fields -1 name)
    if(bind MATCHES "^(GLOBAL|WEAK)$" AND NOT section STREQUAL "UND")
      list(APPEND exported "${name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES exported)

  foreach(name IN LISTS exported)
    if(NOT name IN_LIST listed)
      list(APPEND problems "${name} is exported but not listed: add it with the version that adds it")
    endif()
  endforeach()
  foreach(name IN LISTS listed)
    if(NOT name IN_LIST exported)
      list(APPEND problems
        "${name} is listed but no longer exported: within its SONAME nothing exported may go")
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "${symbols} does not match ${library}:\n  ${problems}")
  endif()

  list(JOIN kept "\n" kept)
  file(WRITE "${out}" "${kept}\n")
endfunction()
