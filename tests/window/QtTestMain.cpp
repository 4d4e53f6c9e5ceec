#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// GoogleTest with a QApplication: widgets and pixmaps need one. Without a
// display the tests draw offscreen, so discovery and CI runs work headless.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
