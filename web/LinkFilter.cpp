#include "web/LinkFilter.h"

#include <algorithm>
#include <system_error>

#include "common/Ascii.h"
#include "common/Files.h"
#include "web/LinkOpener.h"
#include "web/PercentEncoding.h"

namespace zd {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHelpFolder = "help";

bool hasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Whatever stands before a colon that comes ahead of any / ? # is taken for a
// scheme ("javascript:", "C:"), so that no such link passes as a relative one.
bool hasScheme(std::string_view link) {
  const auto colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const auto delimiter = link.find_first_of("/?#");
  if (delimiter != std::string_view::npos && delimiter < colon) return false;
  return true;
}

// "https://" followed by a host: a link with nothing to go to is refused too.
bool isWebLink(std::string_view link) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (startsWithIgnoringCase(link, scheme)) {
      const std::string_view rest = link.substr(scheme.size());
      return !rest.empty() && rest.find_first_of("/?#") != 0;
    }
  }
  return false;
}

bool isInside(const fs::path& path, const fs::path& folder) {
  const auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end() && path != folder;
}

// RFC 8089: the path with every byte that needs it percent-encoded.
std::string fileUrl(const fs::path& path) { return "file://" + percentEncode(path.string(), "/"); }

}  // namespace

LinkFilter::LinkFilter(fs::path programFileFolder, LinkOpener& desktop)
    : programFileFolder_(std::move(programFileFolder)), desktop_(desktop) {}

std::optional<AdmittedLink> LinkFilter::admit(std::string_view link) const {
  if (link.empty() || hasControlByte(link)) return std::nullopt;
  if (isWebLink(link) || startsWithIgnoringCase(link, "mailto:")) {
    return AdmittedLink{std::string(link), false};
  }
  if (hasScheme(link)) return std::nullopt;
  return admitHelpPage(link);
}

std::optional<AdmittedLink> LinkFilter::admitHelpPage(std::string_view link) const {
  const fs::path relative(link);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    return std::nullopt;
  }
  // Compared twice: as written, then with every symbolic link resolved, so
  // that neither "../" nor a link inside the help folder leads out of it.
  std::error_code ec;
  const fs::path base = fs::absolute(programFileFolder_, ec);
  if (ec) return std::nullopt;
  const fs::path helpFolder = (base / kHelpFolder).lexically_normal();
  const fs::path page = (base / relative).lexically_normal();
  if (!isInside(page, helpFolder) || page.extension() != ".html") return std::nullopt;

  const fs::path realFolder = fs::canonical(helpFolder, ec);
  if (ec) return std::nullopt;
  const fs::path realPage = fs::canonical(page, ec);
  if (ec || !isInside(realPage, realFolder) || realPage.extension() != ".html") {
    return std::nullopt;
  }
  if (!isRegularFile(realPage.string())) return std::nullopt;
  return AdmittedLink{fileUrl(realPage), true};
}

bool LinkFilter::open(std::string_view link) const {
  const auto admitted = admit(link);
  if (!admitted) return false;
  desktop_.OpenLink(admitted->url);
  return true;
}

}  // namespace zd
