#include "window/web/NetworkConnectionState.h"

#include <gtest/gtest.h>

#include <QNetworkInformation>

namespace zd {
namespace {

TEST(NetworkConnectionStateTest, WithoutTheModuleNoConnectionIsUp) {
  NetworkConnectionState state(QStringLiteral(ZD_RUNTIME_DIR "/no-such-module.so"));
  EXPECT_FALSE(state.ConnectionIsActive());
  EXPECT_FALSE(state.ConnectionIsActive());
}

// The module answers with the reachability of the backend it loads into the
// process, which the test reads for itself.
TEST(NetworkConnectionStateTest, TheModuleAnswersWithTheSystemsReachability) {
  NetworkConnectionState state(QStringLiteral(ZD_RUNTIME_DIR "/zorvane-dice-network.so"));
  const bool answer = state.ConnectionIsActive();
  const QNetworkInformation* info = QNetworkInformation::instance();
  ASSERT_NE(info, nullptr) << "the module loaded no backend; backends here: "
                           << QNetworkInformation::availableBackends().join(u' ').toStdString();
  EXPECT_EQ(answer, info->reachability() == QNetworkInformation::Reachability::Online);
}

}  // namespace
}  // namespace zd
