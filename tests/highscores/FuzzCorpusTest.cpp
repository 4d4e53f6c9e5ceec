// Replays the global file fuzzer's corpus, and any crash it found.
#include <gtest/gtest.h>

#include "tests/highscores/GlobalFileProperties.h"
#include "tests/support/FuzzProperty.h"

namespace zd {
namespace {

TEST(GlobalFileFuzzCorpus, EveryKeptInputKeepsTheReadersProperties) {
  test::expectCorpusKeeps(ZD_SOURCE_DIR "/tests/highscores/fuzz-corpus", test::checkGlobalFileProperties);
}

}  // namespace
}  // namespace zd
