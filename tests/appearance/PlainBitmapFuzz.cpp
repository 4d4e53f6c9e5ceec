// libFuzzer entry for the plain bitmap reader.
#include "tests/appearance/PlainBitmapProperties.h"
#include "tests/support/FuzzProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return zd::test::checkFuzzInput(data, size, zd::test::checkPlainBitmapProperties);
}
