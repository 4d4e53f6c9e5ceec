#pragma once

#include <QLibrary>
#include <QString>

#include "web/NetworkService.h"

namespace zd {

// The desktop's network service through the network module, loaded at the
// first question (a web command), never at start-up. Unknown when the
// module cannot be loaded.
class DesktopNetworkService final : public NetworkService {
 public:
  explicit DesktopNetworkService(const QString& modulePath) : module_(modulePath) {}
  Reachability reachability() override;

 private:
  QLibrary module_;
};

}  // namespace zd
