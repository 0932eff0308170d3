// libclang_text.h: small helpers over libclang's C API that every part of the checker uses.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_LIBCLANG_TEXT_H
#define MMLIB_FORMAT_CHECK_LIBCLANG_TEXT_H

#include <clang-c/Index.h>

#include <string>

namespace mmlib_format_check {

// A CXString's text as a std::string ("" for a null one); disposes of it.
inline std::string takeString(CXString text) {
  const char* chars = clang_getCString(text);
  std::string result = chars != nullptr ? chars : "";
  clang_disposeString(text);
  return result;
}

// A clang_visitChildren visitor that stores the first child in the
// CXCursor that `data` points to and stops.
inline CXChildVisitResult takeFirstChild(CXCursor child, CXCursor /*parent*/, CXClientData data) {
  *static_cast<CXCursor*>(data) = child;
  return CXChildVisit_Break;
}

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_LIBCLANG_TEXT_H
