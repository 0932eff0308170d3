// argument_type.cpp: the definitions of what argument_type.h declares.
// SPDX-License-Identifier: MIT
#include "argument_type.h"

#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

// The expression under the implicit conversions that clang wraps around a
// variadic argument (lvalue-to-rvalue, promotions, array decay, temporaries),
// which the C API shows as unexposed expressions; casts the caller wrote are
// exposed and stop the walk.
CXCursor writtenExpression(CXCursor argument) {
  CXCursor current = argument;
  while (clang_getCursorKind(current) == CXCursor_UnexposedExpr) {
    CXCursor child = clang_getNullCursor();
    clang_visitChildren(current, takeFirstChild, &child);
    if (clang_Cursor_isNull(child) != 0 || clang_isExpression(clang_getCursorKind(child)) == 0)
      break;
    current = child;
  }
  return current;
}

bool isCharKind(CXTypeKind kind) {
  return kind == CXType_Char_S || kind == CXType_Char_U || kind == CXType_SChar ||
         kind == CXType_UChar;
}

bool isSignedKind(CXTypeKind kind) {
  switch (kind) {
    case CXType_Char_S:
    case CXType_SChar:
    case CXType_WChar:
    case CXType_Short:
    case CXType_Int:
    case CXType_Long:
    case CXType_LongLong:
    case CXType_Int128:
      return true;
    default:
      return false;
  }
}

bool isIntegerKind(CXTypeKind kind) {
  return (kind >= CXType_Bool && kind <= CXType_UInt128) || kind == CXType_Char_S ||
         kind == CXType_SChar || kind == CXType_WChar || kind == CXType_Short ||
         kind == CXType_Int || kind == CXType_Long || kind == CXType_LongLong ||
         kind == CXType_Int128;
}

// The qualified name of a class, without inline namespaces (libstdc++'s
// std::__cxx11): "std::basic_string".
std::string qualifiedName(CXCursor declaration) {
  std::string name = takeString(clang_getCursorSpelling(declaration));
  for (CXCursor scope = clang_getCursorSemanticParent(declaration);
       clang_getCursorKind(scope) == CXCursor_Namespace;
       scope = clang_getCursorSemanticParent(scope)) {
    if (clang_Cursor_isInlineNamespace(scope) == 0)
      name.insert(0, takeString(clang_getCursorSpelling(scope)).append("::"));
  }
  return name;
}

// The standard library's classes whose objects stand for a text or a
// pointer.
ClassRole roleOf(CXType record) {
  const std::string name = qualifiedName(clang_getTypeDeclaration(record));
  if (name == "std::basic_string") return ClassRole::kString;
  if (name == "std::unique_ptr" || name == "std::shared_ptr" || name == "std::auto_ptr")
    return ClassRole::kSmartPointer;
  return ClassRole::kOther;
}

}  // namespace

ArgumentType describeArgument(CXCursor argument) {
  ArgumentType result;
  const CXType passed = clang_getCanonicalType(clang_getCursorType(argument));
  const CXType writtenType = clang_getCursorType(writtenExpression(argument));
  CXType written = clang_getCanonicalType(writtenType);
  result.spelling = takeString(clang_getTypeSpelling(writtenType));
  if (passed.kind == CXType_Invalid || passed.kind == CXType_Unexposed ||
      passed.kind == CXType_Dependent || written.kind == CXType_Unexposed ||
      written.kind == CXType_Dependent) {
    result.kind = ArgumentKind::kUnknown;
    return result;
  }
  if (written.kind == CXType_Invalid) written = passed;
  // A reference argument (the type of a call that returns one) is passed as
  // what it refers to.
  if (written.kind == CXType_LValueReference || written.kind == CXType_RValueReference)
    written = clang_getCanonicalType(clang_getPointeeType(written));

  if (written.kind == CXType_Enum) {
    const CXCursor declaration = clang_getTypeDeclaration(written);
    const CXType underlying = clang_getCanonicalType(clang_getEnumDeclIntegerType(declaration));
    result.kind = ArgumentKind::kInteger;
    result.isScopedEnum = clang_EnumDecl_isScoped(declaration) != 0;
    result.promoted = !result.isScopedEnum;
    result.isSigned = isSignedKind(passed.kind == CXType_Enum ? underlying.kind : passed.kind);
    result.promotedSize = static_cast<unsigned>(clang_Type_getSizeOf(passed));
    return result;
  }
  if (isIntegerKind(written.kind)) {
    result.kind = ArgumentKind::kInteger;
    result.isCharacter = isCharKind(written.kind);
    result.isSigned = isSignedKind(passed.kind);
    result.promotedSize = static_cast<unsigned>(clang_Type_getSizeOf(passed));
    result.promoted = clang_Type_getSizeOf(written) != clang_Type_getSizeOf(passed) ||
                      written.kind == CXType_Bool;
    return result;
  }
  switch (written.kind) {
    case CXType_Float:
    case CXType_Double:
    case CXType_LongDouble:
      result.kind = ArgumentKind::kFloating;
      result.isLongDouble = written.kind == CXType_LongDouble;
      result.promoted = written.kind == CXType_Float;
      result.isSigned = true;
      result.promotedSize = static_cast<unsigned>(clang_Type_getSizeOf(passed));
      return result;
    case CXType_NullPtr:
      result.kind = ArgumentKind::kNullPointer;
      return result;
    case CXType_Record:
      result.kind = ArgumentKind::kClass;
      result.classRole = roleOf(written);
      return result;
    default:
      break;
  }
  // Arrays and functions decay to pointers on the way to `...`.
  if (passed.kind == CXType_Pointer) {
    const CXType pointee = clang_getCanonicalType(clang_getPointeeType(passed));
    if (isCharKind(pointee.kind))
      result.kind = ArgumentKind::kCharPointer;
    else if (pointee.kind == CXType_WChar)
      result.kind = ArgumentKind::kWideCharPointer;
    else if (pointee.kind == CXType_FunctionProto || pointee.kind == CXType_FunctionNoProto)
      result.kind = ArgumentKind::kFunctionPointer;
    else
      result.kind = ArgumentKind::kObjectPointer;
    return result;
  }
  result.kind = ArgumentKind::kOther;
  return result;
}

}  // namespace mmlib_format_check
