// The network module the program ships, as the program loads it.
#include <gtest/gtest.h>

#include <QString>

#include <cstdlib>

#include "tests/support/ScratchFolder.h"
#include "web/NetworkService.h"
#include "web/RouteTable.h"
#include "window/web/DesktopNetworkService.h"
#include "window/web/NetworkModule.h"

namespace zd {
namespace {

const QString kModule = QStringLiteral(ZD_RUNTIME_DIR "/") + QLatin1String(kNetworkModuleFile);

// A system bus that no NetworkManager serves (here none at all): the module
// loads, says no service answers, and the route table decides, both times
// it is asked.
TEST(NetworkModuleTest, WithoutANetworkServiceTheRouteTableDecides) {
  ASSERT_EQ(::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/zd-no-system-bus", 1), 0);
  DesktopNetworkService service(kModule);
  test::ScratchFolder folder;
  const std::string route = folder.file("route");
  test::writeBytes(route, "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                          "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
  KernelRouteConnection routes(route, folder.file("none"));
  ServiceConnection connection(service, routes);
  for (int question = 1; question <= 2; ++question) {
    SCOPED_TRACE(question);
    EXPECT_EQ(service.reachability(), Reachability::Unknown);
    EXPECT_TRUE(connection.ConnectionIsActive());
  }
}

TEST(NetworkModuleTest, AModuleThatIsNotThereAnswersUnknown) {
  DesktopNetworkService service(QStringLiteral(ZD_RUNTIME_DIR "/no-such-module.so"));
  EXPECT_EQ(service.reachability(), Reachability::Unknown);
}

}  // namespace
}  // namespace zd
