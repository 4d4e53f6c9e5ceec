// Replays the package and plain bitmap fuzzers' corpora, and any crash they found.
#include <gtest/gtest.h>

#include "tests/appearance/PackageProperties.h"
#include "tests/appearance/PlainBitmapProperties.h"
#include "tests/support/FuzzProperty.h"

namespace zd {
namespace {

TEST(PackageFuzzCorpus, EveryKeptInputKeepsTheReadersProperties) {
  test::expectCorpusKeeps(ZD_SOURCE_DIR "/tests/appearance/fuzz-corpus", test::checkPackageProperties);
}

TEST(PlainBitmapFuzzCorpus, EveryKeptInputKeepsTheReadersProperties) {
  test::expectCorpusKeeps(ZD_SOURCE_DIR "/tests/appearance/bitmap-fuzz-corpus", test::checkPlainBitmapProperties);
}

}  // namespace
}  // namespace zd
