// argument_type.cpp: the definitions of what argument_type.h declares.
// SPDX-License-Identifier: MIT
#include "argument_type.h"

#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

namespace dialect = mmlib::format_internal;

// The expression under the implicit conversions that clang wraps around a
// variadic argument (lvalue-to-rvalue, promotions, array decay, temporaries),
// which the C API shows as unexposed expressions; casts the caller wrote are
// exposed and stop the walk. Only its type's spelling is read: the rules
// judge the type that is passed.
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

// bool, the character types (wchar_t, char16_t, char32_t too) and the
// signed and unsigned integers, __int128 included.
bool isIntegerKind(CXTypeKind kind) {
  return (kind >= CXType_Bool && kind <= CXType_UInt128) ||
         (kind >= CXType_Char_S && kind <= CXType_Int128);
}

bool isArrayKind(CXTypeKind kind) {
  return kind == CXType_ConstantArray || kind == CXType_IncompleteArray ||
         kind == CXType_VariableArray || kind == CXType_DependentSizedArray;
}

bool isFunctionKind(CXTypeKind kind) {
  return kind == CXType_FunctionProto || kind == CXType_FunctionNoProto;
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

// A class object: the standard library's classes that stand for a text or
// a pointer are told apart, so that the finding says what to pass instead.
dialect::ArgumentKind classKind(CXType record) {
  const std::string name = qualifiedName(clang_getTypeDeclaration(record));
  if (name == "std::basic_string") return dialect::ArgumentKind::kString;
  if (name == "std::unique_ptr" || name == "std::shared_ptr" || name == "std::auto_ptr")
    return dialect::ArgumentKind::kSmartPointer;
  return dialect::ArgumentKind::kClass;
}

dialect::ArgumentKind pointerKind(CXType pointee) {
  const CXType canonical = clang_getCanonicalType(pointee);
  if (isCharKind(canonical.kind)) return dialect::ArgumentKind::kCharPointer;
  if (canonical.kind == CXType_WChar) return dialect::ArgumentKind::kWideCharPointer;
  // A function pointer is no object pointer: %p does not take it.
  if (isFunctionKind(canonical.kind)) return dialect::ArgumentKind::kOther;
  return dialect::ArgumentKind::kObjectPointer;
}

bool isUnreadable(CXTypeKind kind) {
  return kind == CXType_Invalid || kind == CXType_Unexposed || kind == CXType_Dependent;
}

// One argument as it is passed. libclang shows a parameter declared as an
// array or a function (`char buf[16]`, `void cb(int)`) with the type it was
// written with, and a variadic argument cannot have either: it is passed as
// the pointer the compiler adjusted it to.
bool describe(CXCursor argument, dialect::Argument& out, std::string& name) {
  const CXType passedType = clang_getCursorType(argument);
  CXType passed = clang_getCanonicalType(passedType);
  if (isUnreadable(passed.kind)) return false;
  if (passed.kind == CXType_LValueReference || passed.kind == CXType_RValueReference)
    passed = clang_getCanonicalType(clang_getPointeeType(passed));

  const CXCursor written = writtenExpression(argument);
  const CXType writtenType = clang_getCursorType(written);
  const CXTypeKind writtenKind = clang_getCanonicalType(writtenType).kind;
  // A decayed array or function is named by what is passed ("char *"), a
  // promoted bit-field by its type after the promotion ("int" for
  // `unsigned long long x : 20`).
  const bool promotedBitField = clang_Cursor_isBitField(clang_getCursorReferenced(written)) != 0 &&
                                clang_Type_getSizeOf(writtenType) != clang_Type_getSizeOf(passed);
  const bool namePassed = isUnreadable(writtenKind) || isArrayKind(writtenKind) ||
                          isFunctionKind(writtenKind) || promotedBitField;
  name = takeString(clang_getTypeSpelling(namePassed ? passedType : writtenType));

  out = dialect::Argument{dialect::ArgumentKind::kOther, 0, nullptr};
  if (isArrayKind(passed.kind)) {
    const CXType element = clang_getArrayElementType(passed);
    out.kind = pointerKind(element);
    // The element as written keeps its qualifiers and typedef names.
    const CXType writtenElement = clang_getArrayElementType(passedType);
    name = takeString(clang_getTypeSpelling(writtenElement.kind != CXType_Invalid ? writtenElement
                                                                                  : element)) +
           " *";
    return true;
  }
  if (isFunctionKind(passed.kind)) {
    // "void (int)" is passed as "void (*)(int)".
    const std::size_t parameters = name.find('(');
    if (parameters != std::string::npos) name.insert(parameters, "(*)");
    return true;  // a function pointer: kOther
  }
  if (passed.kind == CXType_Enum) {
    const CXCursor declaration = clang_getTypeDeclaration(passed);
    if (clang_EnumDecl_isScoped(declaration) != 0) {
      out.kind = dialect::ArgumentKind::kScopedEnum;
      return true;
    }
    // An unscoped enumeration is promoted to (at least) its underlying type.
    passed = clang_getCanonicalType(clang_getEnumDeclIntegerType(declaration));
  }
  if (isIntegerKind(passed.kind)) {
    out.kind = dialect::ArgumentKind::kInteger;
    out.size = static_cast<std::size_t>(clang_Type_getSizeOf(passed));
    return true;
  }
  switch (passed.kind) {
    case CXType_Float:  // promoted to double on the way to "..."
    case CXType_Double:
      out.kind = dialect::ArgumentKind::kDouble;
      return true;
    case CXType_LongDouble:
      out.kind = dialect::ArgumentKind::kLongDouble;
      return true;
    case CXType_NullPtr:
      out.kind = dialect::ArgumentKind::kNullPointer;
      return true;
    case CXType_Record:
      out.kind = classKind(passed);
      return true;
    case CXType_Pointer:
      out.kind = pointerKind(clang_getPointeeType(passed));
      return true;
    default:
      return true;  // a member pointer, a complex number...: kOther
  }
}

}  // namespace

bool describeArguments(CXCursor call, unsigned first, CallArguments& out) {
  const int count = clang_Cursor_getNumArguments(call);
  for (int i = static_cast<int>(first); i < count; ++i) {
    out.arguments.emplace_back();
    out.names.emplace_back();
    if (!describe(clang_Cursor_getArgument(call, static_cast<unsigned>(i)), out.arguments.back(),
                  out.names.back()))
      return false;
  }
  // The names have their places now: the Arguments can point at them.
  for (std::size_t i = 0; i < out.arguments.size(); ++i)
    out.arguments[i].typeName = out.names[i].c_str();
  return true;
}

}  // namespace mmlib_format_check
