// system_prefix_test.cpp: which opening lines of a source a precompiled header may stand for.
// SPDX-License-Identifier: MIT
#include "system_prefix.h"

#include <gtest/gtest.h>

#include <string>

namespace mmlib_format_check {
namespace {

struct Case {
  const char* source;
  const char* prefix;
};

TEST(SystemIncludePrefix, TakesTheSystemIncludesBeforeAnythingElse) {
  const Case cases[] = {
      {"#include <map>\n#include <string>\nint x;\n", "#include <map>\n#include <string>\n"},
      // Comments, blank lines, spaces around the hash, CRLF, a byte-order mark.
      {"// SPDX\n/* a\n block */\n\n  #  include <map>  // why\r\n#include\t<vector>\r\nint x;",
       "#include <map>\n#include <vector>\n"},
      {"\xEF\xBB\xBF#include <map>\n", "#include <map>\n"},
      {"#include <sys/types.h>", "#include <sys/types.h>\n"},
      // The source's own header, a definition, a condition or a pragma ends it.
      {"#include <map>\n#include \"own.h\"\n#include <vector>\n", "#include <map>\n"},
      {"#include <map>\n#define NDEBUG\n#include <cassert>\n", "#include <map>\n"},
      {"#ifdef X\n#include <map>\n#endif\n", ""},
      {"#pragma once\n#include <map>\n", ""},
      {"int x;\n#include <map>\n", ""},
      // A line that does not read whole: not taken.
      {"#include <map> /* x */\n", ""},
      {"#include <map\n>\n", ""},
      {"#include <>\n", ""},
      {"#include <map>\\\n", ""},
      {"#include_next <map>\n", ""},
      {"#includes <map>\n", ""},
      {"#include MACRO_HEADER\n", ""},
      // A comment continued onto the next line, or left open, hides what follows.
      {"// a comment \\\n#include <map>\n", ""},
      {"#include <map>\n/* open\n#include <vector>\n", "#include <map>\n"},
      {"#include <map> // a comment \\\n#include <vector>\n", ""},
      {"", ""},
  };
  for (const Case& one : cases)
    EXPECT_EQ(systemIncludePrefix(one.source), one.prefix) << "source: " << one.source;
}

}  // namespace
}  // namespace mmlib_format_check
