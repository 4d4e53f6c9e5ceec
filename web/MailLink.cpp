/*
 * Builds mail links by appending percent-encoded fields to an address; the three-argument overload
 * extends the two-argument result, so the subject comes before the body.
 */
#include "web/MailLink.h"

#include "web/PercentEncoding.h"

namespace zd {

std::string encodeMailField(std::string_view text) { return percentEncode(text); }

std::string mailLink(std::string_view address, std::string_view subject) {
  return std::string(address) + "?subject=" + encodeMailField(subject);
}

std::string mailLink(std::string_view address, std::string_view subject, std::string_view body) {
  return mailLink(address, subject) + "&body=" + encodeMailField(body);
}

}  // namespace zd
