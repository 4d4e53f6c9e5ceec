#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zd::test {

// A property of a reader over arbitrary bytes: what went wrong, or empty text.
using BytesProperty = std::string (*)(std::string_view bytes);

// The body of a libFuzzer entry: a broken property aborts the run so that the
// input is kept as a crash file.
inline int checkFuzzInput(const std::uint8_t* data, std::size_t size, BytesProperty property) {
  const std::string fault = property(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}

// Replays every file of a fuzzer's corpus folder, and any crash it kept, as
// part of a test; an empty or missing folder fails.
void expectCorpusKeeps(const std::string& folder, BytesProperty property);

}  // namespace zd::test
