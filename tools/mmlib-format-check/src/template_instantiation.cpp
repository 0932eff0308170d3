// template_instantiation.cpp: the definitions of what template_instantiation.h declares.
// SPDX-License-Identifier: MIT
#include "template_instantiation.h"

#include "libclang_text.h"

namespace mmlib_format_check {

// Narrows a called function to an instantiated body in three tests: its kind, whether it comes
// from a template, and whether a definition stands outside system headers. Failing one gives the
// null cursor, so a caller needs a single null test before it takes the USR or the name.
CXCursor instantiatedDefinition(CXCursor function) {
  const CXCursorKind kind = clang_getCursorKind(function);
  if (kind != CXCursor_FunctionDecl && kind != CXCursor_CXXMethod && kind != CXCursor_Constructor &&
      kind != CXCursor_Destructor && kind != CXCursor_ConversionFunction)
    return clang_getNullCursor();
  if (clang_Cursor_isNull(clang_getSpecializedCursorTemplate(function)) != 0)
    return clang_getNullCursor();
  // The cursor a call names may be a mere declaration, which has no body to walk.
  const CXCursor definition = clang_getCursorDefinition(function);
  if (clang_Cursor_isNull(definition) != 0 ||
      clang_Location_isInSystemHeader(clang_getCursorLocation(definition)) != 0)
    return clang_getNullCursor();
  return definition;
}

std::string instantiationName(CXCursor function) {
  std::string name;
  const CXCursor owner = clang_getCursorSemanticParent(function);
  const CXCursorKind ownerKind = clang_getCursorKind(owner);
  // The owner's type spelling carries its template arguments ("Box<int>"); a free function gets no
  // prefix.
  if (ownerKind == CXCursor_ClassDecl || ownerKind == CXCursor_StructDecl ||
      ownerKind == CXCursor_UnionDecl)
    name = takeString(clang_getTypeSpelling(clang_getCursorType(owner))) + "::";
  name += takeString(clang_getCursorSpelling(function));
  const CXType type = clang_getCursorType(function);
  // Negative for a type that is no function: the loop is then skipped and "()" remains.
  const int parameters = clang_getNumArgTypes(type);
  name += '(';
  for (int i = 0; i < parameters; ++i) {
    if (i > 0) name += ", ";
    name += takeString(clang_getTypeSpelling(clang_getArgType(type, static_cast<unsigned>(i))));
  }
  return name + ')';
}

}  // namespace mmlib_format_check
