#pragma once

#include <string>
#include <string_view>

namespace zd {

// A header value of a mailto link, percent-encoded (RFC 6068) so that the
// mail program shows exactly this text and no field can be added to the
// link: every byte but the unreserved ones (letters, digits, - . _ ~) is
// written as %XX. The text is UTF-8, so non-ASCII goes as its UTF-8 bytes.
std::string encodeMailField(std::string_view text);

// address + "?subject=" + subject, and + "&body=" + body where given; the
// address is used as it stands.
std::string mailLink(std::string_view address, std::string_view subject);
std::string mailLink(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace zd
