#pragma once

#include <QLibrary>
#include <QString>

#include "web/LinkOpener.h"
#include "window/web/NetworkModule.h"

namespace zd {

// A connection is up when the system's network information reports the
// network reachable (online); where no backend answers, or the network
// module cannot be loaded, none is. The module keeps Qt Network and the
// libraries it pulls in out of the program's start-up.
class NetworkConnectionState final : public ConnectionState {
 public:
  explicit NetworkConnectionState(QString modulePath = modulePathBesideProgram());

  // Loads the module and its backend once; a first question does so too.
  // The program calls it after its first paint, so that the backend has its
  // answer ready by the first web command.
  void prepare();
  bool ConnectionIsActive() override;

  static QString modulePathBesideProgram();

 private:
  QLibrary library_;
  ConnectionIsActiveFunction connectionIsActive_ = nullptr;
  bool prepared_ = false;
};

}  // namespace zd
