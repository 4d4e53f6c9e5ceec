#pragma once

#include <QProxyStyle>

namespace zd {

// The platform's style, without the pictures that cost most to find. The
// menu bar's overflow button has none: the bar never overflows (the window
// has a fixed size and the bar one menu), and reading that picture loaded
// and asked every image plugin on the system, the slowest part of building
// the window. The buttons of the boxes carry none, as a message box's
// buttons never did: where the desktop's theme gives them pictures, the
// first box loaded the image plugins and Qt's SVG library, 0.3 MiB kept for
// the rest of the session. A box's own icon is drawn here rather than looked
// up in the desktop's icon theme, whose index the first box parsed into heap
// that stayed resident (0.4 MiB of a played game's peak).
class BoardStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace zd
