/*
 * Tests how a connection is inferred from the route tables that Linux publishes as text. Two tests
 * feed table text straight to the IPv4 and IPv6 parsers, varying one condition at a time. The last
 * goes through files, with paths given to KernelRouteConnection in place of the kernel's own, and
 * shows how the two tables combine.
 */
#include "web/RouteTable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

constexpr const char* kIPv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A default route has a zero destination and a zero mask. In the flags, 1 means up, 2 means
// through a gateway and 200 means reject, all hexadecimal: 0003 is up with a gateway, 0002 has the
// gateway but is down, and 0201 is up yet rejects.
TEST(RouteTableTest, IPv4TableHoldsADefaultRouteOnlyWhenItIsUpAndLeadsOut) {
  const struct {
    const char* name;
    std::string routes;
    bool holds;
  } cases[] = {
      {"a default route through eth0",
       "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
      {"behind a local route, without a final newline",
       "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
       "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0",
       true},
      {"only a local network", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
      {"a default route that is down",
       "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"an unreachable default", "*\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"through loopback", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"a zero destination with a mask", "eth0\t00000000\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
       false},
      {"flags that are no number", "eth0\t00000000\t00000000\tup\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"a line cut short", "eth0\t00000000\t00000000\t0003\n", false},
      {"no routes at all", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(holdsIPv4DefaultRoute(kIPv4Header + c.routes), c.holds);
  }
}

// This table has no title line, and its flags stand near the end, just before the device. The
// flags 00200200 contain the reject bit 200, and the prefix length is hexadecimal too, so "80"
// means 128 bits.
TEST(RouteTableTest, IPv6TableHoldsADefaultRouteOnlyWhenItIsUpAndLeadsOut) {
  // 32 hexadecimal digits make one 128-bit address; all zeros with prefix 00 is the default
  // destination.
  const std::string zero(32, '0');
  const std::string gateway = "fd000000000000000000000000000001";
  // Fills the columns that do not matter here, so that a row states only what it varies. The case
  // without a device is written out by hand, since this helper puts one on every line.
  const auto route = [&](const std::string& destination, const char* prefix, const char* flags,
                         const char* device) {
    return destination + " " + prefix + " " + zero + " 00 " + gateway + " 00000400 00000002 00000000 " +
           flags + "     " + device + "\n";
  };
  const struct {
    const char* name;
    std::string table;
    bool holds;
  } cases[] = {
      {"a default route through eth0", route(zero, "00", "00000003", "eth0"), true},
      {"the loopback's reject routes only",
       route(zero, "00", "00200200", "lo") + route("00000000000000000000000000000001", "80", "80200001", "lo"),
       false},
      {"a link-local network", route("fe800000000000000000000000000000", "40", "00000001", "eth0"), false},
      {"a zero destination with a prefix", route(zero, "40", "00000001", "eth0"), false},
      {"a default route that is down", route(zero, "00", "00000002", "eth0"), false},
      {"a rejecting default route", route(zero, "00", "00000201", "eth0"), false},
      {"a line without its device", zero + " 00 " + zero + " 00 " + gateway + " 0 0 0 00000003\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(holdsIPv6DefaultRoute(c.table), c.holds);
  }
}

// Either table may answer; one that is missing, no regular file, or a
// folder answers nothing, and a FIFO is refused without waiting for a writer.
TEST(RouteTableTest, ConnectionIsUpWhenEitherReadableTableHoldsADefaultRoute) {
  test::ScratchFolder folder;
  const std::string withRoute = folder.file("route");
  test::writeBytes(withRoute, std::string(kIPv4Header) +
                                  "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
  const std::string withoutRoute = folder.file("local");
  // Titles alone make a readable table that holds no route.
  test::writeBytes(withoutRoute, kIPv4Header);
  const std::string fifo = folder.file("fifo");
  // Nothing opens the other end, so a blocking open would hang the test run instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = folder.file("missing");
  const std::string ipv6Route = folder.file("ipv6_route");
  test::writeBytes(ipv6Route, std::string(32, '0') + " 00 " + std::string(32, '0') +
                                  " 00 fd000000000000000000000000000001 00000400 00000002 00000000 "
                                  "00000003     eth0\n");

  EXPECT_TRUE(KernelRouteConnection(withRoute, missing).ConnectionIsActive());
  // An unusable first table must not end the search: the IPv6 file is still read and decides the
  // answer.
  EXPECT_TRUE(KernelRouteConnection(fifo, ipv6Route).ConnectionIsActive());
  EXPECT_FALSE(KernelRouteConnection(withoutRoute, missing).ConnectionIsActive());
  // Opening a folder for reading can succeed on Linux and only the read fails, so this differs
  // from a missing file.
  EXPECT_FALSE(KernelRouteConnection(fifo, folder.path().string()).ConnectionIsActive());
  EXPECT_FALSE(KernelRouteConnection(missing, missing).ConnectionIsActive());
}

}  // namespace
}  // namespace zd
