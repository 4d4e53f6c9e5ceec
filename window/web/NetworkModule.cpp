// The network module: Qt's network information behind one C entry point.
#include "window/web/NetworkModule.h"

#include <QNetworkInformation>
#include <QtGlobal>
#include <type_traits>

extern "C" Q_DECL_EXPORT bool zdConnectionIsActive() {
  static const bool loaded =
      QNetworkInformation::instance() != nullptr ||
      QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  const QNetworkInformation* info = QNetworkInformation::instance();
  return loaded && info != nullptr &&
         info->supports(QNetworkInformation::Feature::Reachability) &&
         info->reachability() == QNetworkInformation::Reachability::Online;
}

// The type must match what the program resolves.
static_assert(std::is_same_v<decltype(&zdConnectionIsActive), zd::ConnectionIsActiveFunction>);
