#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zd {

class LinkOpener;

// A link that may go to the desktop: the text to hand over, and whether it
// is one of the help pages shipped with the program (which needs no network).
struct AdmittedLink {
  std::string url;
  bool localPage = false;
};

// Every link comes from an editable file and the desktop's handler would run
// whatever it names, so only what is meant to be opened passes: http, https
// and mailto links as they stand, and a relative link that, normalised,
// names an existing .html file in the help folder beside the program file
// (handed over as a file: URL). Everything else is refused silently.
class LinkFilter {
 public:
  // programFileFolder: the folder of the program file itself, which holds
  // the folder "help" (for an installed copy, not the player's own folder).
  LinkFilter(std::filesystem::path programFileFolder, LinkOpener& desktop);

  std::optional<AdmittedLink> admit(std::string_view link) const;
  // Hands an admitted link to the desktop; false when it was refused.
  bool open(std::string_view link) const;

 private:
  std::optional<AdmittedLink> admitHelpPage(std::string_view link) const;

  std::filesystem::path programFileFolder_;
  LinkOpener& desktop_;
};

}  // namespace zd
