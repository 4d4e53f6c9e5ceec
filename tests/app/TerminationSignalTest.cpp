/*
 * Raises a real SIGTERM in the test process and checks that the quit callback runs once, from the
 * event loop and not inside the signal handler.
 */
#include "app/TerminationSignal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>

namespace zd {
namespace {

TEST(TerminationSignalTest, SigtermQuitsFromTheEventLoop) {
  int quits = 0;
  {
    TerminationSignal termination([&quits] { ++quits; });
    std::raise(SIGTERM);
    EXPECT_EQ(quits, 0) << "nothing happens inside the signal handler";
    // Bounds the wait, so a signal that never arrives fails the count below instead of hanging the
    // test.
    QDeadlineTimer deadline(5000);
    while (quits == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(termination.requested());
  }
}

}  // namespace
}  // namespace zd
