// Replays the fuzzer's corpus, and any crash it found, in the ordinary tests.
#include <gtest/gtest.h>

#include "tests/settings/IniDocumentProperties.h"
#include "tests/support/FuzzProperty.h"

namespace zd {
namespace {

TEST(FuzzCorpusTest, EveryKeptInputKeepsTheCodecsProperties) {
  test::expectCorpusKeeps(ZD_SOURCE_DIR "/tests/settings/fuzz-corpus", test::checkIniDocumentProperties);
}

}  // namespace
}  // namespace zd
