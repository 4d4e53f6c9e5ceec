// Replays the package fuzzer's corpus, and any crash it found.
#include <gtest/gtest.h>

#include "tests/appearance/PackageProperties.h"
#include "tests/support/FuzzProperty.h"

namespace zd {
namespace {

TEST(PackageFuzzCorpus, EveryKeptInputKeepsTheReadersProperties) {
  test::expectCorpusKeeps(ZD_SOURCE_DIR "/tests/appearance/fuzz-corpus", test::checkPackageProperties);
}

}  // namespace
}  // namespace zd
