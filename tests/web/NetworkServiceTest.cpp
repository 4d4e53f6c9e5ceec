#include "web/NetworkService.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchFolder.h"
#include "web/RouteTable.h"

namespace zd {
namespace {

// The service's answer as a test sets it.
class SetReachability : public NetworkService {
 public:
  Reachability answer = Reachability::Unknown;
  Reachability reachability() override { return answer; }
};

// An offline machine keeps its default route: only the service tells that
// it is offline, and the routes count only where no service answers.
TEST(ServiceConnectionTest, FullConnectivityCountsAndTheRoutesOnlyWithoutAService) {
  test::ScratchFolder folder;
  const std::string withRoute = folder.file("route");
  test::writeBytes(withRoute, "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                              "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
  const std::string none = folder.file("none");
  KernelRouteConnection routed(withRoute, none);
  KernelRouteConnection unrouted(none, none);
  const struct {
    const char* name;
    Reachability answer;
    bool routeUp;
    bool connected;
  } cases[] = {
      {"online", Reachability::Online, true, true},
      {"online without a route the kernel shows", Reachability::Online, false, true},
      {"offline with a default route", Reachability::Disconnected, true, false},
      {"a local network only", Reachability::LocalOnly, true, false},
      {"no service, a route", Reachability::Unknown, true, true},
      {"no service, no route", Reachability::Unknown, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetReachability service;
    service.answer = c.answer;
    ServiceConnection connection(service, c.routeUp ? routed : unrouted);
    EXPECT_EQ(connection.ConnectionIsActive(), c.connected);
  }
}

}  // namespace
}  // namespace zd
