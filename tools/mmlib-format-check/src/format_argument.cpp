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

// Whether a null pointer constant (nullptr, GNU's __null, 0) is `expression`.
bool isNullPointer(CXCursor expression) {
  const CXCursorKind kind = clang_getCursorKind(expression);
  if (kind == CXCursor_CXXNullPtrLiteralExpr || kind == CXCursor_GNUNullExpr) return true;
  if (kind != CXCursor_IntegerLiteral) return false;
  CXEvalResult value = clang_Cursor_Evaluate(expression);
  const bool zero = value != nullptr && clang_EvalResult_getKind(value) == CXEval_Int &&
                    clang_EvalResult_getAsLongLong(value) == 0;
  if (value != nullptr) clang_EvalResult_dispose(value);
  return zero;
}

// Reads `argument` into `out`, the branches of a conditional and the
// initialisers of constants in the order they are written; false as soon as
// one part is no format the compiler can read.
bool resolve(CXTranslationUnit unit, CXCursor argument, std::vector<ResolvedFormat>& out) {
  struct Part {
    CXCursor cursor;
    bool throughConstant;
    int depth;
  };
  std::vector<Part> parts{{argument, false, 0}};
  while (!parts.empty()) {
    const Part part = parts.back();
    parts.pop_back();
    const CXCursor expression = withoutConversions(part.cursor);
    switch (clang_getCursorKind(expression)) {
      case CXCursor_StringLiteral: {
        std::optional<FormatLiteral> literal = readFormatLiteral(unit, part.cursor);
        if (!literal) return false;
        out.push_back(ResolvedFormat{std::move(*literal), part.throughConstant});
        break;
      }
      case CXCursor_ConditionalOperator: {
        // Either branch may be the format: both are checked, as clang does.
        Branches branches;
        clang_visitChildren(expression, collectChild, &branches);
        if (branches.children.size() != 3) return false;
        parts.push_back(Part{branches.children[2], part.throughConstant, part.depth});
        parts.push_back(Part{branches.children[1], part.throughConstant, part.depth});
        break;
      }
      case CXCursor_DeclRefExpr: {
        const CXCursor variable = clang_getCursorReferenced(expression);
        if (clang_getCursorKind(variable) != CXCursor_VarDecl ||
            !holdsConstantText(clang_getCursorType(variable)) || part.depth >= kDepthLimit)
          return false;
        const CXCursor initialiser = initialiserOf(variable);
        if (clang_Cursor_isNull(initialiser) != 0) return false;
        parts.push_back(Part{initialiser, true, part.depth + 1});
        break;
      }
      default:
        if (!isNullPointer(expression)) return false;
        break;
    }
  }
  return true;
}

}  // namespace

FormatArgument resolveFormatArgument(CXTranslationUnit unit, CXCursor argument) {
  FormatArgument format;
  format.readable = resolve(unit, argument, format.formats);
  if (!format.readable) format.formats.clear();
  const CXCursor expression = withoutConversions(argument);
  format.parameter =
      clang_getCursorKind(expression) == CXCursor_DeclRefExpr &&
      clang_getCursorKind(clang_getCursorReferenced(expression)) == CXCursor_ParmDecl;
  return format;
}

}  // namespace mmlib_format_check
