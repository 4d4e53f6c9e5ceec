#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace zd {

// Shows a text in a one-line label of a fixed width, whole: in the designed
// font where it fits, otherwise in the largest smaller size of that font that
// does, down to `smallest` points (the board's own size unless told).
// A label of a window not shown yet is fitted when the window is shown.
void showFitted(QLabel& label, const QString& text, const QFont& designed, qreal smallest = 8.25);

}  // namespace zd
