#pragma once

#include <string>
#include <string_view>

namespace zd::test {

// Checks the package reader on arbitrary bytes as a package: a directory that
// does not fit is refused; of a directory it accepts, exactly the plain names
// that the program does not own are written, each with exactly its packed
// bytes, and nothing else appears in the destination or beside it. Returns
// what went wrong, or empty text. Shared by the fuzzer and the replay of its
// corpus.
std::string checkPackageProperties(std::string_view bytes);

}  // namespace zd::test
