#pragma once

#include "web/LinkOpener.h"

namespace zd {

// The desktop's default handler for a link (xdg-open under X), started
// without waiting for it; whether it opened anything is not reported.
class DesktopLinkOpener final : public LinkOpener {
 public:
  void OpenLink(const std::string& link) override;
};

}  // namespace zd
