# MMLibDebianDepends.cmake: the Debian relations that a package's ELF objects need.
# SPDX-License-Identifier: MIT
#
# mmlib_debian_depends(<out> <staging dir> <table> <readelf> [SKIP <soname>...]
#                      [LOADS <library>...] [NEEDS <needs out>]):
# the Debian relations that the ELF objects under <staging dir> need, as
# dpkg-shlibdeps would give them: for each shared library an object links
# (NEEDED), the Debian package that provides it, at the least version that
# provides the highest symbol version the objects import from it (readelf -V:
# the "Version needs" of each object). The packages and versions come from
# <table> (cmake/debian/symbol_versions.txt); the platform library, which no
# package provides, is left out, as are the sonames given after SKIP (the
# libraries of this build's own packages, whose relations are exact and named
# by hand).
#
# dpkg-shlibdeps cannot do it: it looks the objects' libraries up in the
# build machine's installed packages, which a cross build does not have for
# its target. readelf reads the objects of any target.
#
# LOADS names what the objects load at run time (dlopen) rather than link,
# as if they linked it: "<soname>" for a library, "<soname>(<version node>)"
# for a symbol version of it that they resolve (the format checker's
# libclang, the property MMLIB_LOADS of its program).
#
# NEEDS names a variable for what the objects require as RPM's dependency
# generator writes it for a 64-bit object: "<soname>()(64bit)" for each
# library and "<soname>(<version node>)(64bit)" for each symbol version (the
# same libraries left out).
#
# Used at package time by cmake/MMLibCPackPreBuild.cmake; stops with an error
# on a library or a symbol version that the table does not know.
function(mmlib_debian_depends out staging table readelf)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "NEEDS" "SKIP;LOADS")
  find_program(_mmlib_dpkg dpkg REQUIRED)

  file(STRINGS "${table}" lines REGEX "^(library|platform|version) ")
  set(platforms "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +" ";" fields "${line}")
    list(GET fields 0 kind)
    if(kind STREQUAL "library")
      list(GET fields 1 soname)
      list(GET fields 2 package)
      set("package_of_${soname}" ${package})
    elseif(kind STREQUAL "platform")
      list(GET fields 1 soname)
      list(APPEND platforms ${soname})
    else()
      list(GET fields 1 package)
      list(GET fields 2 node)
      list(GET fields 3 minimum)
      set("minimum_of_${package}_${node}" ${minimum})
    endif()
  endforeach()

  file(GLOB_RECURSE files LIST_DIRECTORIES OFF "${staging}/*")
  list(SORT files)
  set(packages "")
  set(needs "")
  # What is loaded is read as readelf shows what is linked.
  set(loaded "")
  foreach(library IN LISTS arg_LOADS)
    if(library MATCHES "^([^()]+)\\(([^()]+)\\)$")
      list(APPEND loaded "File: ${CMAKE_MATCH_1}  Cnt: 1" "Name: ${CMAKE_MATCH_2}  Flags: none")
    else()
      list(APPEND loaded "(NEEDED) Shared library: [${library}]")
    endif()
  endforeach()
  if(loaded)
    list(APPEND files LOADS)
  endif()
  foreach(file IN LISTS files)
    if(file STREQUAL "LOADS")
      set(report "${loaded}")
      set(shown "what the objects load")
    else()
      if(IS_SYMLINK "${file}")
        continue()
      endif()
      file(READ "${file}" magic LIMIT 4 HEX)
      if(NOT magic STREQUAL "7f454c46")
        continue()
      endif()
      execute_process(COMMAND "${readelf}" --dynamic --version-info --wide "${file}"
        OUTPUT_VARIABLE report COMMAND_ERROR_IS_FATAL ANY)
      string(REPLACE "\n" ";" report "${report}")
      file(RELATIVE_PATH shown "${staging}" "${file}")
    endif()
    set(library "")
    foreach(line IN LISTS report)
      if(line MATCHES "\\(NEEDED\\)[^[]*\\[([^]]+)\\]")
        set(needed "${CMAKE_MATCH_1}")
        if(needed IN_LIST platforms OR needed IN_LIST arg_SKIP)
          continue()
        endif()
        if(NOT DEFINED "package_of_${needed}")
          message(FATAL_ERROR "${shown} links ${needed}, which ${table} does not name: "
            "add the Debian package that provides it")
        endif()
        list(APPEND needs "${needed}()(64bit)")
        set(package "${package_of_${needed}}")
        if(NOT package IN_LIST packages)
          list(APPEND packages ${package})
          set("minimum_${package}" "")
        endif()
      elseif(line MATCHES "File: ([^ ]+) +Cnt:")
        set(library "${CMAKE_MATCH_1}")
      elseif(line MATCHES "Name: ([^ ]+) +Flags:" AND NOT library STREQUAL "")
        set(node "${CMAKE_MATCH_1}")
        if(library IN_LIST platforms OR library IN_LIST arg_SKIP)
          continue()
        endif()
        if(NOT DEFINED "package_of_${library}")
          message(FATAL_ERROR "${shown} imports ${node} of ${library}, which ${table} "
            "does not name: add the Debian package that provides it")
        endif()
        list(APPEND needs "${library}(${node})(64bit)")
        set(package "${package_of_${library}}")
        if(NOT DEFINED "minimum_of_${package}_${node}")
          message(FATAL_ERROR "${shown} imports ${node} of ${library}, whose minimum "
            "version of ${package} ${table} does not give: add it from that package's "
            "symbols file")
        endif()
        set(minimum "${minimum_of_${package}_${node}}")
        if(NOT package IN_LIST packages)
          list(APPEND packages ${package})
          set("minimum_${package}" "")
        endif()
        if("${minimum_${package}}" STREQUAL "")
          set("minimum_${package}" "${minimum}")
        else()
          execute_process(COMMAND ${_mmlib_dpkg} --compare-versions
              "${minimum}" gt "${minimum_${package}}"
            RESULT_VARIABLE lower)
          if(lower EQUAL 0)
            set("minimum_${package}" "${minimum}")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()

  list(SORT packages)
  set(relations "")
  foreach(package IN LISTS packages)
    if("${minimum_${package}}" STREQUAL "")
      list(APPEND relations "${package}")
    else()
      list(APPEND relations "${package} (>= ${minimum_${package}})")
    endif()
  endforeach()
  list(JOIN relations ", " relations)
  set(${out} "${relations}" PARENT_SCOPE)
  if(arg_NEEDS)
    list(REMOVE_DUPLICATES needs)
    list(SORT needs)
    set(${arg_NEEDS} "${needs}" PARENT_SCOPE)
  endif()
endfunction()

# mmlib_debian_file_depends(<out> <file>...): the Debian relations that keep
# files a program reads at run time (not libraries it links) where the build
# found them: for each file, the package of the build machine that holds it
# (dpkg-query -S), at the upstream version the file's directory is named
# after, and below the next one. For clang's resource headers,
# /usr/lib/llvm-14/lib/clang/14.0.6/include/stddef.h gives
# "libclang-common-14-dev (>= 1:14.0.6), libclang-common-14-dev (<< 1:14.0.7~)":
# another upstream version installs them in another directory. From 16 on,
# clang names the directory after its major version alone:
# /usr/lib/llvm-16/lib/clang/16/include/stddef.h gives
# "libclang-common-16-dev (>= 1:16), libclang-common-16-dev (<< 1:17~)",
# every 16.x installing there.
# Stops with an error on a file that no package holds.
# mmlib_debian_file_packages(<out> <file>...): the names of the installed
# Debian packages that hold the files, in their order, each once.
function(mmlib_debian_file_packages out)
  find_program(_mmlib_dpkg_query dpkg-query REQUIRED)
  set(packages "")
  foreach(file IN LISTS ARGN)
    execute_process(COMMAND ${_mmlib_dpkg_query} --search "${file}"
      OUTPUT_VARIABLE owner RESULT_VARIABLE result ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    # "<package>[:<architecture>]: <file>"
    if(NOT result EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
      message(FATAL_ERROR "${file} belongs to no Debian package of this machine; the "
        "package that runs it cannot name what provides it")
    endif()
    list(APPEND packages "${CMAKE_MATCH_1}")
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()

function(mmlib_debian_file_depends out)
  find_program(_mmlib_dpkg_query dpkg-query REQUIRED)
  set(relations "")
  foreach(file IN LISTS ARGN)
    execute_process(COMMAND ${_mmlib_dpkg_query} --search "${file}"
      OUTPUT_VARIABLE owner RESULT_VARIABLE result ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    # "<package>[:<architecture>]: <file>"
    if(NOT result EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
      message(FATAL_ERROR "${file} belongs to no Debian package of this machine; the "
        "package that reads it cannot name what provides it")
    endif()
    set(package "${CMAKE_MATCH_1}")
    execute_process(COMMAND ${_mmlib_dpkg_query} --show "--showformat=\${Version}" "${package}"
      OUTPUT_VARIABLE installed COMMAND_ERROR_IS_FATAL ANY)
    # The version of the directory that holds the file: the nearest one
    # named like 14.0.6, or like 16.
    set(directory "${file}")
    set(upstream "")
    while(NOT directory STREQUAL "/" AND upstream STREQUAL "")
      get_filename_component(directory "${directory}" DIRECTORY)
      get_filename_component(name "${directory}" NAME)
      if(name MATCHES "^[0-9]+(\\.[0-9]+)*$")
        set(upstream "${name}")
      endif()
    endwhile()
    if(upstream STREQUAL "")
      message(FATAL_ERROR "${file}: no directory of it is named after a version")
    endif()
    set(epoch "")
    if(installed MATCHES "^([0-9]+:)")
      set(epoch "${CMAKE_MATCH_1}")
    endif()
    string(REGEX MATCH "[0-9]+$" last "${upstream}")
    string(REGEX REPLACE "[0-9]+$" "" stem "${upstream}")
    math(EXPR next "${last} + 1")
    list(APPEND relations "${package} (>= ${epoch}${upstream})"
      "${package} (<< ${epoch}${stem}${next}~)")
  endforeach()
  list(REMOVE_DUPLICATES relations)
  list(JOIN relations ", " relations)
  set(${out} "${relations}" PARENT_SCOPE)
endfunction()
