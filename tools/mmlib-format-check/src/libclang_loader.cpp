// libclang_loader.cpp: the definitions of what libclang_loader.h declares; libclang's functions.
// SPDX-License-Identifier: MIT
#include "libclang_loader.h"

#include <clang-c/CXCompilationDatabase.h>
#include <clang-c/Index.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>

namespace mmlib_format_check {
namespace {

// The functions of the loaded library, each with the type its header gives it.
// (The name declared takes no parentheses, which clang-tidy would have
// around each use of a macro's argument.)
struct Functions {
  // NOLINTBEGIN(bugprone-macro-parentheses)
#define MMLIB_LIBCLANG_FUNCTION(result, name, parameters, arguments) \
  decltype(&::name) name = nullptr;
#include "libclang_functions.def"
#undef MMLIB_LIBCLANG_FUNCTION
  // NOLINTEND(bugprone-macro-parentheses)
};

Functions resolved;
// Set once every function is resolved; the forwarders read nothing else.
std::atomic<const Functions*> loaded{nullptr};
std::once_flag loading;
std::string loadFailure;  // written once, under `loading`

template <typename Function>
bool resolve(void* library, const char* name, Function& function, std::string& error) {
  dlerror();  // NOLINT(concurrency-mt-unsafe): glibc's is per thread
  void* address = dlsym(library, name);
  if (address == nullptr) {
    const char* why = dlerror();  // NOLINT(concurrency-mt-unsafe): glibc's is per thread
    if (error.empty()) error = why != nullptr ? why : std::string("no function ") + name;
    return false;
  }
  // dlsym answers with an object pointer; POSIX has the address of a
  // function converted back to its own type so.
  function = reinterpret_cast<Function>(address);
  return true;
}

// Looks every function up; `error` says why the first one missing is.
bool resolveAll(void* library, std::string& error) {
  unsigned missing = 0;
#define MMLIB_LIBCLANG_FUNCTION(result, name, parameters, arguments) \
  missing += static_cast<unsigned>(!resolve(library, #name, resolved.name, error));
#include "libclang_functions.def"
#undef MMLIB_LIBCLANG_FUNCTION
  return missing == 0;
}

void load(const std::string& path) {
  // Never closed: the library serves the process to its end.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();  // NOLINT(concurrency-mt-unsafe): glibc's is per thread
    loadFailure = why != nullptr ? why : "not loaded";
    return;
  }
  if (!resolveAll(library, loadFailure)) return;
  loaded.store(&resolved, std::memory_order_release);
}

// What the forwarders call through: the resolved functions, or, for a call
// made before they were loaded (a fault of the checker's own), the end of
// the program with its name.
const Functions& libclangFunctions(const char* caller) {
  const Functions* functions = loaded.load(std::memory_order_acquire);
  if (functions == nullptr) {
    std::cerr << "mmlib-format-check: error: " << caller << " called before libclang was loaded\n";
    std::abort();
  }
  return *functions;
}

}  // namespace

std::string libclangPath() {
  // Read before any thread of the checker starts.
  const char* chosen = std::getenv("MMLIB_FORMAT_CHECK_LIBCLANG");  // NOLINT(concurrency-mt-unsafe)
  return chosen != nullptr && *chosen != '\0' ? chosen : MMLIB_FORMAT_CHECK_LIBCLANG_LIBRARY;
}

bool loadLibclang(const std::string& path, std::string& error) {
  std::call_once(loading, load, path);
  if (loaded.load(std::memory_order_acquire) != nullptr) return true;
  error = "cannot load libclang " + path + ": " + loadFailure;
  return false;
}

std::string libclangIdentity(const std::string& path) {
  std::string named = "libclang headers " CINDEX_VERSION_STRING "\n" + path + '\n';
  if (path.find('/') == std::string::npos) return named;
  namespace fs = std::filesystem;
  std::error_code failed;
  const fs::path file = fs::canonical(path, failed);
  const std::uintmax_t size = failed ? 0 : fs::file_size(file, failed);
  const fs::file_time_type modified =
      failed ? fs::file_time_type() : fs::last_write_time(file, failed);
  if (failed) return named;
  return "libclang headers " CINDEX_VERSION_STRING "\n" + file.string() + '\n' +
         std::to_string(size) + '\n' + std::to_string(modified.time_since_epoch().count()) + '\n';
}

}  // namespace mmlib_format_check

// libclang's functions, each forwarding to the loaded library's. The
// program exports none of them (it is no shared library and is not linked
// with --export-dynamic), so libclang's calls of its own functions find its
// own, never these.
#define MMLIB_LIBCLANG_FUNCTION(result, name, parameters, arguments)    \
  extern "C" result name parameters {                                   \
    return mmlib_format_check::libclangFunctions(#name).name arguments; \
  }
#include "libclang_functions.def"
#undef MMLIB_LIBCLANG_FUNCTION
