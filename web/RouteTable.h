#pragma once

#include <string>
#include <string_view>

#include "web/LinkOpener.h"

namespace zd {

// Whether the kernel's routing table, as its text reads in /proc/net/route
// (IPv4) or /proc/net/ipv6_route (IPv6), holds a default route that is up
// and leads out of the machine: not through the loopback interface and not
// one that only rejects. Lines that do not read as a route are passed over.
bool holdsIPv4DefaultRoute(std::string_view table);
bool holdsIPv6DefaultRoute(std::string_view table);

// A connection is up while a default route leads out of the machine. The
// kernel is asked anew at every question, which costs microseconds and no
// library; a table that cannot be read holds no route.
class KernelRouteConnection final : public ConnectionState {
 public:
  explicit KernelRouteConnection(std::string ipv4Table = "/proc/net/route",
                                 std::string ipv6Table = "/proc/net/ipv6_route");
  bool ConnectionIsActive() override;

 private:
  std::string ipv4Table_;
  std::string ipv6Table_;
};

}  // namespace zd
