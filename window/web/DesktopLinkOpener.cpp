/*
 * Parses the link into a QUrl and drops openUrl's boolean result.
 */
#include "window/web/DesktopLinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zd {

void DesktopLinkOpener::OpenLink(const std::string& link) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(link)));
}

}  // namespace zd
