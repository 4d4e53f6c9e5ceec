// The network module: Qt's network information (NetworkManager on Linux)
// behind one C entry point.
#include <QNetworkInformation>
#include <QtGlobal>

#include <type_traits>

#include "web/NetworkService.h"
#include "window/web/NetworkModule.h"

extern "C" Q_DECL_EXPORT int zdNetworkReachability() {
  using zd::Reachability;
  // NetworkManager's backend, by name: GLib's, which Qt would otherwise take,
  // counts any default route as online where NetworkManager does not run,
  // and the route table answers that case already. The backend is loaded at
  // the first question and then follows the service's changes on the event
  // thread; where NetworkManager does not answer on the system bus, none
  // loads.
  if (QNetworkInformation::instance() == nullptr &&
      !QNetworkInformation::loadBackendByName(u"networkmanager")) {
    return static_cast<int>(Reachability::Unknown);
  }
  switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Online: return static_cast<int>(Reachability::Online);
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return static_cast<int>(Reachability::LocalOnly);
    case QNetworkInformation::Reachability::Disconnected: return static_cast<int>(Reachability::Disconnected);
    case QNetworkInformation::Reachability::Unknown: break;
  }
  return static_cast<int>(Reachability::Unknown);
}

// The type must match what the program resolves.
static_assert(std::is_same_v<decltype(&zdNetworkReachability), zd::NetworkReachabilityFunction>);
