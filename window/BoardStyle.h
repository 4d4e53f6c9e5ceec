#pragma once

#include <QProxyStyle>

namespace zd {

// The platform's style, without the picture of the menu bar's overflow
// button: the bar never overflows (the window has a fixed size and the bar
// one menu), and finding that picture in the desktop's icon theme was the
// slowest part of building the window.
class BoardStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace zd
