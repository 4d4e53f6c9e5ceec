// The window tests run with a session bus of their own (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStringList>
#include <cstdlib>

namespace zd::test {
namespace {

TEST(SessionBus, EachWindowTestHasABusOfItsOwn) {
  // Without an address libdbus would start a bus itself.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  ASSERT_TRUE(address != nullptr && *address != '\0') << "no session bus: run the test under dbus-run-session";
  QDBusConnection bus = QDBusConnection::sessionBus();
  ASSERT_TRUE(bus.isConnected()) << bus.lastError().message().toStdString();
  QStringList others = bus.interface()->registeredServiceNames().value();
  others.removeAll(QStringLiteral("org.freedesktop.DBus"));
  others.removeAll(bus.baseService());
  EXPECT_TRUE(others.isEmpty()) << "the bus is shared with " << others.join(u' ').toStdString();
}

}  // namespace
}  // namespace zd::test
