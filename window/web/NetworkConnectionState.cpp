/*
 * Resolves the network module's entry point on first need, then asks it afresh for each answer.
 */
#include "window/web/NetworkConnectionState.h"

#include <QCoreApplication>

namespace zd {

NetworkConnectionState::NetworkConnectionState(QString modulePath)
    : library_(std::move(modulePath)) {}

QString NetworkConnectionState::modulePathBesideProgram() {
  return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kNetworkModuleFile);
}

void NetworkConnectionState::prepare() {
  if (prepared_) return;
  // Set before resolving, so a failed load is not retried and later questions answer false.
  prepared_ = true;
  connectionIsActive_ =
      reinterpret_cast<ConnectionIsActiveFunction>(library_.resolve(kConnectionIsActiveSymbol));
  // The result is dropped; the call only makes the module load its backend.
  if (connectionIsActive_ != nullptr) connectionIsActive_();
}

bool NetworkConnectionState::ConnectionIsActive() {
  prepare();
  return connectionIsActive_ != nullptr && connectionIsActive_();
}

}  // namespace zd
