// Names the cases of a parameterised suite after their `name` field, or after the text itself
// when each case is only a name; and prints a case as its name.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorta::test {

// The last argument of INSTANTIATE_TEST_SUITE_P: `test::CaseName()`.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
  std::string operator()(const ::testing::TestParamInfo<const char*>& info) const {
    return std::string(info.param);
  }
};

}  // namespace vorta::test
