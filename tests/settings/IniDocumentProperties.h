#pragma once

#include <string>
#include <string_view>

namespace zd::test {

// Checks the codec on arbitrary bytes: they come back unchanged, a write is
// found again after the bytes are parsed anew, and the lines the write does
// not target keep their bytes. Returns what went wrong, or empty text.
// Shared by the fuzzer and the replay of its corpus.
std::string checkIniDocumentProperties(std::string_view bytes);

}  // namespace zd::test
