#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "window/BoardStyle.h"

namespace zd::test {
namespace {

// A box shows the icon of the desktop's icon theme, as every other box does.
TEST(BoardStyle, BoxIconsAreTheIconThemes) {
  // An icon theme whose every box icon is plain green.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString theme = dir.filePath(QStringLiteral("fixture"));
  ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/32x32/status")));
  QFile index(theme + QStringLiteral("/index.theme"));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=fixture\nDirectories=32x32/status\n\n"
              "[32x32/status]\nSize=32\nType=Fixed\n");
  index.close();
  QImage green(32, 32, QImage::Format_RGB32);
  green.fill(QColor(0, 255, 0));
  const struct Case {
    const char* themeName;
    QStyle::StandardPixmap icon;
  } cases[] = {{"dialog-information", QStyle::SP_MessageBoxInformation},
               {"dialog-warning", QStyle::SP_MessageBoxWarning},
               {"dialog-error", QStyle::SP_MessageBoxCritical},
               {"dialog-question", QStyle::SP_MessageBoxQuestion}};
  for (const Case& c : cases) {
    ASSERT_TRUE(green.save(theme + QStringLiteral("/32x32/status/%1.png").arg(QLatin1String(c.themeName))));
  }
  const QStringList searchPaths = QIcon::themeSearchPaths();
  const QString themeName = QIcon::themeName();
  QIcon::setThemeSearchPaths({dir.path()});
  QIcon::setThemeName(QStringLiteral("fixture"));

  BoardStyle style;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.themeName);
    EXPECT_EQ(style.standardIcon(c.icon).pixmap(32).toImage().pixel(16, 16), green.pixel(16, 16));
  }
  // The menu bar's overflow button, which never shows, has no picture to find.
  EXPECT_TRUE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
  QIcon::setThemeName(themeName);
  QIcon::setThemeSearchPaths(searchPaths);
}

}  // namespace
}  // namespace zd::test
