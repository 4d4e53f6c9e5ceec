#pragma once

#include <string_view>

namespace zd {

enum class LetterCase { Exact, Ignored };

// DOS-style name matching: '*' any run of characters, '?' exactly one.
bool matchesWildcard(std::string_view pattern, std::string_view name, LetterCase letterCase);

}  // namespace zd
