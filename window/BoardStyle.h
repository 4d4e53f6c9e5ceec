#pragma once

#include <QProxyStyle>

namespace zd {

// The platform's style, except that the menu bar's overflow button has no
// picture. The bar never overflows (the window has a fixed size and the bar
// one menu), and reading that picture when the bar is made would load and
// ask every image plugin on the system, the slowest part of building the
// window.
class BoardStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace zd
