#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says this for every pop-up menu and box ("This
// plugin does not support raise()" and the like); it is not a fault.
void quietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support "))) return;
  qtHandler(type, context, text);
}

}  // namespace

// GoogleTest with a QApplication: widgets and pixmaps need one. Without a
// display the tests draw offscreen, so discovery and CI runs work headless.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  qtHandler = qInstallMessageHandler(quietOffscreenNotices);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
