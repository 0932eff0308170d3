// clang_options.h: which options of a compile command clang's driver refuses, asked of it.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CLANG_OPTIONS_H
#define MMLIB_FORMAT_CHECK_CLANG_OPTIONS_H

#include <set>
#include <string>
#include <vector>

namespace mmlib_format_check {

// One option as the driver reads it: the option, then its separate value
// when it takes one ({"-MF", "deps.d"}); {"-fno-gnu-unique"}.
using OptionUnit = std::vector<std::string>;

// The units of `options` (a command line without its compiler) that the
// clang driver `driver` refuses for `target` (empty: its default), that is
// that make `driver --target=<target> <unit> -fsyntax-only -x c++
// /dev/null` fail: the driver's own checks and its front end's (-C only with
// -E, an option the target does not support). libclang's C API has no option table, so the driver
// of the same clang is asked: once for all the units not asked before, and when that fails, once
// per unit, in parallel. The answers are kept for the process (thread-safe), so that a database
// whose commands share their options costs one run of the driver.
std::set<OptionUnit> refusedOptions(const std::string& driver, const std::string& target,
                                    const std::vector<OptionUnit>& units);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CLANG_OPTIONS_H
