/*
 * Turns the int from the network module's C function into a Reachability, falling back to Unknown.
 */
#include "window/web/DesktopNetworkService.h"

#include "window/web/NetworkModule.h"

namespace zd {

Reachability DesktopNetworkService::reachability() {
  const auto ask = reinterpret_cast<NetworkReachabilityFunction>(module_.resolve(kNetworkReachabilitySymbol));
  if (ask == nullptr) return Reachability::Unknown;
  const int answer = ask();
  // Relies on Unknown being the lowest enumerator and Online the highest.
  if (answer < static_cast<int>(Reachability::Unknown) || answer > static_cast<int>(Reachability::Online)) {
    return Reachability::Unknown;
  }
  return static_cast<Reachability>(answer);
}

}  // namespace zd
