#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace zd::test {

// The programs of the list that are not found on the PATH, separated by
// spaces; empty when all are there.
std::string missingPrograms(std::initializer_list<const char*> programs);

// True when CI=true: the test command installs every program a test runs,
// so a missing one is a fault of the machine to report, not a reason to skip.
bool runningOnCi();

}  // namespace zd::test

// Skips the current test when one of the programs is missing, or fails it on
// CI. Use it in a test body or in SetUp.
#define ZD_REQUIRE_PROGRAMS(...)                                                                 \
  if (const std::string zdMissing = ::zd::test::missingPrograms({__VA_ARGS__});                 \
      zdMissing.empty()) {                                                                       \
  } else if (::zd::test::runningOnCi())                                                          \
    GTEST_FAIL() << "not installed: " << zdMissing << " (scripts/test.sh installs it on CI)";    \
  else                                                                                           \
    GTEST_SKIP() << "not installed: " << zdMissing
