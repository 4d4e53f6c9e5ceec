#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace zd {

// Shows a text of our own in a one-line label of a fixed width, whole: in
// the designed font where it fits, otherwise in the largest smaller size of
// that font that does, down to the board's own 8.25 points.
void showFitted(QLabel& label, const QString& text, const QFont& designed);

}  // namespace zd
