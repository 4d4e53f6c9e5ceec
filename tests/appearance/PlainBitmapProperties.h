#pragma once

#include <string>
#include <string_view>

namespace zd::test {

// Checks the plain bitmap reader on arbitrary bytes as a file: its first
// bytes alone give the same layout as the whole file; a layout it gives lies
// within the file, every read asks for bytes within it, and each pixel of a
// bitmap without alpha is opaque. Returns what went wrong, or empty text.
// Shared by the fuzzer and the replay of its corpus.
std::string checkPlainBitmapProperties(std::string_view bytes);

}  // namespace zd::test
