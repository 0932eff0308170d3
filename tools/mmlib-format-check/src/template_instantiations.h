// template_instantiations.h: the template instantiations a unit's code refers to, and their names.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_TEMPLATE_INSTANTIATIONS_H
#define MMLIB_FORMAT_CHECK_TEMPLATE_INSTANTIATIONS_H

#include <clang-c/Index.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace mmlib_format_check {

// The instantiated function that `reference` (a call, a reference to a
// declaration or a member) names, when that function is a specialization
// of a template, or a member function of a class template's specialization,
// with a body: its children are the body with the template's arguments in
// place, so that each message call in it has its argument types. Null
// otherwise. libclang's walk over a unit visits only the templates as
// written, never what the compiler instantiated from them.
CXCursor referencedInstantiation(CXCursor reference);

// The instantiation as a reader knows it: "logIt<int>(int)",
// "Box<double>::show()", "many(int, const char *)" (the template arguments
// where libclang spells them all, the parameter types always).
std::string instantiationName(CXCursor instantiation);

// The instantiations already walked in one unit: each is walked once,
// however many calls name it, and a recursive template ends.
class InstantiationSet {
 public:
  // Whether `instantiation` was not yet in the set; adds it.
  bool insert(CXCursor instantiation);

 private:
  std::unordered_map<unsigned, std::vector<CXCursor>> byHash_;
};

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_TEMPLATE_INSTANTIATIONS_H
