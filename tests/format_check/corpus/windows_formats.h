// The conversions of a Windows-era portability header, spelled through
// macros as <inttypes.h>'s PRIu64 is: only "I64d" is rewritten by the
// channel, so MM_PRIu64 and MM_PRIx64 reach the C library as they stand.
#ifndef MMLIB_CORPUS_WINDOWS_FORMATS_H
#define MMLIB_CORPUS_WINDOWS_FORMATS_H

#define MM_PRId64 "I64d"
#define MM_PRIu64 "I64u"
#define MM_PRIx64 "I64x"

#endif  // MMLIB_CORPUS_WINDOWS_FORMATS_H
