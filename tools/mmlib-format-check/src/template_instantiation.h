// template_instantiation.h: the instantiations of a unit's templates, whose calls are checked too.
// SPDX-License-Identifier: MIT
//
// libclang walks a template's pattern from the translation unit, where a
// call whose types depend on the template cannot be checked, and never the
// bodies that the unit instantiates from it. Those are reached from a call
// of the instantiation: its cursor leads to the instantiated body, whose
// calls have their real argument types (a parameter pack expanded).
#ifndef MMLIB_FORMAT_CHECK_TEMPLATE_INSTANTIATION_H
#define MMLIB_FORMAT_CHECK_TEMPLATE_INSTANTIATION_H

#include <clang-c/Index.h>

#include <string>

namespace mmlib_format_check {

// The definition that `function`, the function a call names, has as an
// instantiation of a template of the program's own (a function template's
// specialization, a member of a class template's specialization); a null
// cursor when it is none, or stands in a system header.
CXCursor instantiatedDefinition(CXCursor function);

// Its name as a reader knows it: "show(int)", "Box<int>::put(int)".
std::string instantiationName(CXCursor function);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_TEMPLATE_INSTANTIATION_H
