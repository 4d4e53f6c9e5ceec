#pragma once

#include "web/LinkOpener.h"

namespace zd {

// What the desktop's network service (NetworkManager) says of the machine's
// connection: Unknown where no service answers.
enum class Reachability { Unknown, Disconnected, LocalOnly, Online };

class NetworkService {
 public:
  virtual ~NetworkService() = default;
  virtual Reachability reachability() = 0;
};

// Connected only with full connectivity, as the network service tells it:
// an offline machine may still have a default route (to a dead router, a
// captive network). The route table answers only where no service does.
class ServiceConnection final : public ConnectionState {
 public:
  ServiceConnection(NetworkService& service, ConnectionState& routes) : service_(service), routes_(routes) {}
  bool ConnectionIsActive() override;

 private:
  NetworkService& service_;
  ConnectionState& routes_;
};

}  // namespace zd
