// Failure output that names a case of a table by its name: derive the case from NamedCase.
#pragma once

#include <ostream>

namespace vorta::test {

// A case whose first field is its name: `struct StepCase : NamedCase<StepCase> { ... }`, filled
// as before (`StepCase{"Name", ...}`). GoogleTest then prints the case as its name, through the
// PrintTo below, which argument-dependent lookup finds in the case's base.
template <class Case>
struct NamedCase {
  const char* name;

  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

}  // namespace vorta::test
