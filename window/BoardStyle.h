#pragma once

#include <QProxyStyle>

namespace zd {

// The platform's style, with two pictures fewer, each of which would load
// and ask every image plugin on the system when it is read. The menu bar's
// overflow button has none: the bar never overflows (the window has a fixed
// size and the bar one menu), and reading it was the slowest part of
// building the window. The buttons of the boxes carry none, as a message
// box's buttons never did: where the desktop's theme gives them pictures,
// the first box loaded the image plugins and Qt's SVG library, 0.3 MiB kept
// for the rest of the session.
class BoardStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace zd
