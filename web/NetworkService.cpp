/*
 * Turns the network service's state into a yes or no, asking the route table for Unknown alone.
 */
#include "web/NetworkService.h"

namespace zd {

bool ServiceConnection::ConnectionIsActive() {
  switch (service_.reachability()) {
    case Reachability::Unknown: return routes_.ConnectionIsActive();
    case Reachability::Online: return true;
    case Reachability::Disconnected:
    case Reachability::LocalOnly: return false;
  }
  return false;
}

}  // namespace zd
