// Replays the fuzzer's corpus, and any crash it found, in the ordinary tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/settings/IniDocumentProperties.h"
#include "tests/settings/StoreTestFiles.h"

namespace zd {
namespace {

TEST(FuzzCorpusTest, EveryKeptInputKeepsTheCodecsProperties) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry :
       std::filesystem::directory_iterator(ZD_SOURCE_DIR "/tests/settings/fuzz-corpus")) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "the corpus is missing";
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    EXPECT_EQ(test::checkIniDocumentProperties(test::readBytes(input.string())), "");
  }
}

}  // namespace
}  // namespace zd
