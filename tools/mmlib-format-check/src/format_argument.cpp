// format_argument.cpp: the definitions of what format_argument.h declares.
// SPDX-License-Identifier: MIT
#include "format_argument.h"

#include <optional>
#include <utility>

#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

// Constants that name constants are followed this far, as a guard against a
// chain that libclang would present as endless.
constexpr int kDepthLimit = 16;

// The expression under the implicit conversions (shown as unexposed
// expressions) and parentheses of `cursor`.
CXCursor withoutConversions(CXCursor cursor) {
  for (;;) {
    const CXCursorKind kind = clang_getCursorKind(cursor);
    if (kind != CXCursor_UnexposedExpr && kind != CXCursor_ParenExpr) return cursor;
    CXCursor child = clang_getNullCursor();
    clang_visitChildren(cursor, takeFirstChild, &child);
    if (clang_Cursor_isNull(child) != 0) return cursor;
    cursor = child;
  }
}

bool isChar(CXType type) {
  const CXType canonical = clang_getCanonicalType(type);
  return canonical.kind == CXType_Char_S || canonical.kind == CXType_Char_U;
}

// Whether a variable of `type` holds a text that the program cannot change,
// so that its initialiser is the text at every use: an array of const char,
// or a const pointer to const char (which constexpr makes of a pointer).
bool holdsConstantText(CXType type) {
  const CXType canonical = clang_getCanonicalType(type);
  // An array's const stands on the array type once canonical, not on its
  // elements.
  if (canonical.kind == CXType_ConstantArray || canonical.kind == CXType_IncompleteArray)
    return clang_isConstQualifiedType(canonical) != 0 &&
           isChar(clang_getArrayElementType(canonical));
  if (canonical.kind != CXType_Pointer || clang_isConstQualifiedType(canonical) == 0) return false;
  const CXType pointee = clang_getPointeeType(canonical);
  return clang_isConstQualifiedType(pointee) != 0 && isChar(pointee);
}

CXChildVisitResult takeLastExpression(CXCursor child, CXCursor /*parent*/, CXClientData data) {
  if (clang_isExpression(clang_getCursorKind(child)) != 0) *static_cast<CXCursor*>(data) = child;
  return CXChildVisit_Continue;
}

// The initialiser of `variable` where the unit defines it (its last child
// that is an expression: an array's bound comes before it); braces around a
// lone literal ({"text"}) are looked through. A null cursor when it has none.
CXCursor initialiserOf(CXCursor variable) {
  CXCursor definition = clang_getCursorDefinition(variable);
  if (clang_Cursor_isNull(definition) != 0) definition = variable;
  CXCursor initialiser = clang_getNullCursor();
  clang_visitChildren(definition, takeLastExpression, &initialiser);
  if (clang_getCursorKind(initialiser) == CXCursor_InitListExpr) {
    CXCursor only = clang_getNullCursor();
    clang_visitChildren(initialiser, takeLastExpression, &only);
    initialiser = only;
  }
  return initialiser;
}

struct Branches {
  std::vector<CXCursor> children;
};

CXChildVisitResult collectChild(CXCursor child, CXCursor /*parent*/, CXClientData data) {
  static_cast<Branches*>(data)->children.push_back(child);
  return CXChildVisit_Continue;
}

bool resolve(CXTranslationUnit unit, CXCursor argument, bool throughConstant, int depth,
             std::vector<ResolvedFormat>& out) {
  const CXCursor expression = withoutConversions(argument);
  switch (clang_getCursorKind(expression)) {
    case CXCursor_StringLiteral: {
      std::optional<FormatLiteral> literal = readFormatLiteral(unit, argument);
      if (!literal) return false;
      out.push_back(ResolvedFormat{std::move(*literal), throughConstant});
      return true;
    }
    case CXCursor_ConditionalOperator: {
      // Either branch may be the format: both are checked, as clang does.
      Branches branches;
      clang_visitChildren(expression, collectChild, &branches);
      return branches.children.size() == 3 &&
             resolve(unit, branches.children[1], throughConstant, depth, out) &&
             resolve(unit, branches.children[2], throughConstant, depth, out);
    }
    case CXCursor_DeclRefExpr: {
      const CXCursor variable = clang_getCursorReferenced(expression);
      if (clang_getCursorKind(variable) != CXCursor_VarDecl ||
          !holdsConstantText(clang_getCursorType(variable)) || depth >= kDepthLimit)
        return false;
      const CXCursor initialiser = initialiserOf(variable);
      return clang_Cursor_isNull(initialiser) == 0 &&
             resolve(unit, initialiser, true, depth + 1, out);
    }
    case CXCursor_CXXNullPtrLiteralExpr:
    case CXCursor_GNUNullExpr:
      return true;
    case CXCursor_IntegerLiteral: {
      // 0 as a null pointer (C++98's NULL).
      CXEvalResult value = clang_Cursor_Evaluate(expression);
      const bool zero = value != nullptr && clang_EvalResult_getKind(value) == CXEval_Int &&
                        clang_EvalResult_getAsLongLong(value) == 0;
      if (value != nullptr) clang_EvalResult_dispose(value);
      return zero;
    }
    default:
      return false;
  }
}

}  // namespace

FormatArgument resolveFormatArgument(CXTranslationUnit unit, CXCursor argument) {
  FormatArgument format;
  format.readable = resolve(unit, argument, false, 0, format.formats);
  if (!format.readable) format.formats.clear();
  const CXCursor expression = withoutConversions(argument);
  format.parameter =
      clang_getCursorKind(expression) == CXCursor_DeclRefExpr &&
      clang_getCursorKind(clang_getCursorReferenced(expression)) == CXCursor_ParmDecl;
  return format;
}

}  // namespace mmlib_format_check
