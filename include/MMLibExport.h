// MMLibExport.h: MMLIB_API, the mark of what libMMLib exports.
// SPDX-License-Identifier: MIT
//
// libMMLib is built with hidden visibility: only its two classes, marked
// MMLIB_API, are exported. One definition for both public headers. A build
// may define MMLIB_API itself before including them. C++98 and later.
#ifndef MMLIB_MMLIBEXPORT_H
#define MMLIB_MMLIBEXPORT_H

/// @cond MMLIB_INTERNAL
#ifndef MMLIB_API
#define MMLIB_API __attribute__((visibility("default")))
#endif
/// @endcond

#endif  // MMLIB_MMLIBEXPORT_H
