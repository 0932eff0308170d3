// template_instantiations.cpp: the definitions of what template_instantiations.h declares.
// SPDX-License-Identifier: MIT
#include "template_instantiations.h"

#include <algorithm>

#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

// Leads from a reference in the code to the instantiated function it names, spells that function
// for a reader, and remembers which ones were already met. The reference is narrowed by cursor
// kind, then by whether its target comes from a template and has a body. The set works on the
// cursors themselves, not on their names.
bool isFunctionKind(CXCursorKind kind) {
  return kind == CXCursor_FunctionDecl || kind == CXCursor_CXXMethod ||
         kind == CXCursor_Constructor || kind == CXCursor_Destructor ||
         kind == CXCursor_ConversionFunction;
}

// "<int, 3>", or "" where an argument is one libclang does not spell (a
// pack, a template, an expression): the parameter types still tell the
// instantiation apart.
std::string templateArgumentsOf(CXCursor function) {
  const int count = clang_Cursor_getNumTemplateArguments(function);
  // Negative when the function is no function template's specialization, such as a plain member of
  // a class template.
  if (count <= 0) return {};
  std::string text = "<";
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<unsigned>(i);
    if (i > 0) text += ", ";
    switch (clang_Cursor_getTemplateArgumentKind(function, index)) {
      case CXTemplateArgumentKind_Type:
        text += takeString(
            clang_getTypeSpelling(clang_Cursor_getTemplateArgumentType(function, index)));
        break;
      case CXTemplateArgumentKind_Integral:
        text += std::to_string(clang_Cursor_getTemplateArgumentValue(function, index));
        break;
      default:
        // The whole list is dropped, not just this argument: "<int, " with a pack after it would
        // mislead.
        return {};
    }
  }
  return text + '>';
}

}  // namespace

CXCursor referencedInstantiation(CXCursor reference) {
  const CXCursorKind kind = clang_getCursorKind(reference);
  if (kind != CXCursor_CallExpr && kind != CXCursor_DeclRefExpr && kind != CXCursor_MemberRefExpr)
    return clang_getNullCursor();
  const CXCursor function = clang_getCursorReferenced(reference);
  // The cursor must itself be the definition; a declaration whose body stands elsewhere is not
  // followed.
  if (clang_Cursor_isNull(function) != 0 || !isFunctionKind(clang_getCursorKind(function)) ||
      clang_Cursor_isNull(clang_getSpecializedCursorTemplate(function)) != 0 ||
      clang_isCursorDefinition(function) == 0)
    return clang_getNullCursor();
  return function;
}

std::string instantiationName(CXCursor instantiation) {
  // The display name spells the parameters, and an empty "<>" for a
  // function template's deduced arguments.
  std::string display = takeString(clang_getCursorDisplayName(instantiation));
  // "logIt<>(int)" becomes "logIt<int>(int)"; with a pack, "many<>(int)" becomes "many(int)".
  const std::size_t empty = display.find("<>");
  if (empty != std::string::npos) display.replace(empty, 2, templateArgumentsOf(instantiation));
  const CXCursor owner = clang_getCursorSemanticParent(instantiation);
  const CXCursorKind ownerKind = clang_getCursorKind(owner);
  if (ownerKind == CXCursor_ClassDecl || ownerKind == CXCursor_StructDecl ||
      ownerKind == CXCursor_UnionDecl)
    return takeString(clang_getTypeSpelling(clang_getCursorType(owner))) + "::" + display;
  return display;
}

bool InstantiationSet::insert(CXCursor instantiation) {
  // Different cursors can share a hash, so the bucket is searched with clang_equalCursors. Cursors
  // point into their translation unit: the set must not be used past that unit's disposal.
  std::vector<CXCursor>& bucket = byHash_[clang_hashCursor(instantiation)];
  if (std::any_of(bucket.begin(), bucket.end(),
                  [&](CXCursor known) { return clang_equalCursors(known, instantiation) != 0; }))
    return false;
  bucket.push_back(instantiation);
  return true;
}

}  // namespace mmlib_format_check
