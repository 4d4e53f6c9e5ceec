// libFuzzer entry for the readers of what a sound server sends.
#include "tests/sound/PulseReplyProperties.h"
#include "tests/support/FuzzProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return zd::test::checkFuzzInput(data, size, zd::test::checkPulseReplyProperties);
}
