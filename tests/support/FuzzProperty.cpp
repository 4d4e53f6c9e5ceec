/*
 * Runs a property over stored inputs inside GoogleTest, naming the file in each failure.
 */
#include "tests/support/FuzzProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace zd::test {

void expectCorpusKeeps(const std::string& folder, BytesProperty property) {
  std::vector<std::filesystem::path> inputs;
  std::error_code error;
  // With the error code, a missing folder gives an empty loop instead of an exception, and the
  // assertion below reports it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps failure output stable.
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "the corpus " << folder << " is missing";
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    EXPECT_EQ(property(readBytes(input.string())), "");
  }
}

}  // namespace zd::test
