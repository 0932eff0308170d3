// fix_applier.cpp: the definitions of what fix_applier.h declares.
// SPDX-License-Identifier: MIT
#include "fix_applier.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

namespace mmlib_format_check {

bool applyEdits(std::vector<Edit> edits, std::string& error) {
  // By file, and within a file from the end, so that each edit's offset
  // still holds when it is made.
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
    return std::tie(a.file, b.offset) < std::tie(b.file, a.offset);
  });
  edits.erase(std::unique(edits.begin(), edits.end(),
                          [](const Edit& a, const Edit& b) {
                            return a.file == b.file && a.offset == b.offset;
                          }),
              edits.end());
  for (auto first = edits.begin(); first != edits.end();) {
    const std::string& file = first->file;
    auto last = std::find_if(first, edits.end(), [&](const Edit& e) { return e.file != file; });
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      error = "cannot read " + file + " to fix it";
      return false;
    }
    in.close();
    unsigned limit = static_cast<unsigned>(text.size());
    for (auto edit = first; edit != last; ++edit) {
      // Overlapping or out-of-date edits would corrupt the file: refuse.
      if (edit->offset + edit->length > limit) {
        error = "cannot fix " + file + ": it changed while it was checked";
        return false;
      }
      text.replace(edit->offset, edit->length, edit->replacement);
      limit = edit->offset;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      error = "cannot write " + file;
      return false;
    }
    first = last;
  }
  return true;
}

}  // namespace mmlib_format_check
