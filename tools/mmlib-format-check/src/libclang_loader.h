// libclang_loader.h: libclang loaded when a unit must be parsed, not when the program starts.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_LIBCLANG_LOADER_H
#define MMLIB_FORMAT_CHECK_LIBCLANG_LOADER_H

#include <string>

namespace mmlib_format_check {

// The program does not link libclang: loading it and its LLVM costs every
// run some twenty milliseconds, which a run answered from the result cache
// has no use for. Each function of its C API that the checker calls
// (libclang_functions.def) is defined here instead, with C linkage and
// libclang's own signature, and forwards to the library once loadLibclang
// has loaded it.

// The libclang to load: MMLIB_FORMAT_CHECK_LIBCLANG when it is set (another
// build of clang's, named by its path), else the one the checker was built
// with. Reads the environment: call it before any thread starts.
std::string libclangPath();

// Loads the libclang at `path` and resolves every function of it that the
// checker calls. Done once per process, whichever thread asks first; later
// calls get the first one's answer. Returns false, with the reason (the
// dynamic loader's) in `error`, when the library or one of its functions
// cannot be loaded. Until a call has returned true, calling a function of
// libclang's stops the program.
bool loadLibclang(const std::string& path, std::string& error);

// What tells the libclang at `path` from another without loading it: the
// version of libclang's headers the checker was built with, and the file's
// resolved path, size and modification time (as a compiler cache tells one
// compiler from another), so that a link to the same file is the same
// libclang. A name without a slash, which the dynamic loader looks for, and
// a path that names no file stand for themselves.
std::string libclangIdentity(const std::string& path);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_LIBCLANG_LOADER_H
