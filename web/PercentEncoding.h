#pragma once

#include <string>
#include <string_view>

namespace zd {

// Every byte as %XX (upper-case hex) except the unreserved ones of RFC 3986
// (letters, digits, - . _ ~) and those in alsoPlain.
std::string percentEncode(std::string_view text, std::string_view alsoPlain = {});

}  // namespace zd
