#pragma once
// Readable names for parameterised cases, so that a failing case can be run again by its name
// (--gtest_filter, ctest -R) and its failure line says which case it was. A case table either has a
// `name` field (ByName) or a PrintTo that tells its cases apart (ByPrint).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testnames {

/// A test name from any text: letters and digits kept, a sign before a number as "minus" or
/// "plus", a point between digits as "p"; quotes dropped; every other run of characters one '_'.
std::string Clean(std::string_view text);

/// The case's own `name` field.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return Clean(info.param.name);
  }
};

/// The case as its PrintTo prints it.
struct ByPrint {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return Clean(::testing::PrintToString(info.param));
  }
};

}  // namespace testnames
