#pragma once

#include <QString>
#include <QTextStream>

namespace zd {

class BoardPreview;

// zorvane-designer --check FILE.zdcs: one line per text of the board with its
// colour, its contrast over the picture and whether that reads. 0 when every
// text reads, 1 when one does not, 2 when the file cannot be used.
int checkBackground(const QString& path, BoardPreview& preview, QTextStream& out, QTextStream& err);

// zorvane-designer --make PICTURE --out NAME.zdcs [--dice SET]: the picture
// cropped over the picture area, readable colours chosen for every text and
// the picture shaded where none reads, written as NAME.zdcs and NAME.bmp.
// 0 when written, 2 when the picture or the set cannot be used or a file
// cannot be written.
int makeBackground(const QString& picture, const QString& out, const QString& diceSet, BoardPreview& preview,
                   QTextStream& err);

}  // namespace zd
