#pragma once

#include <optional>
#include <string_view>

namespace zd {

// A whole number as the settings files hold it: decimal digits with an
// optional sign, blanks around them allowed. Anything else, and a number
// outside the range of long long, is no number.
std::optional<long long> ParseWholeNumber(std::string_view text);

}  // namespace zd
