#pragma once

#include <string>
#include <string_view>

namespace zd::test {

// Checks the global file's reader on arbitrary bytes: it either reads them
// or fails with 62 or 13 and leaves the table untouched; a table it read
// comes back from its written form when no field holds a quotation mark.
// Returns what went wrong, or empty text. Shared by the fuzzer and the
// replay of its corpus.
std::string checkGlobalFileProperties(std::string_view bytes);

}  // namespace zd::test
