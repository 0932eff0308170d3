// compiler_trust.h: which of a database's compilers the checker may run to ask what it knows.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_COMPILER_TRUST_H
#define MMLIB_FORMAT_CHECK_COMPILER_TRUST_H

#include <string>
#include <vector>

namespace mmlib_format_check {

// A compile database names its compilers, whatever programs those are: one
// committed to a tree, or brought by a pull request, can name ./tools/cc.
// As clangd's --query-driver, a compiler is run only when it is found (PATH
// looked up for a bare name, a relative path against the entry's directory)
// directly in /usr/bin, /usr/local/bin or /bin, or is a symbolic link to a
// program there, or when its path matches one of the globs given
// (fnmatch(3), '*' matching '/' too: "/opt/gcc-*/bin/g++").
class CompilerTrust {
 public:
  explicit CompilerTrust(std::vector<std::string> globs);

  // The program to run for `compiler` of an entry run in `directory`: its
  // absolute path, so that what runs is what was judged; empty when it may
  // not be run.
  std::string programToRun(const std::string& compiler, const std::string& directory) const;

 private:
  std::vector<std::string> globs_;
};

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_COMPILER_TRUST_H
