/*
 * Runs the designer's two jobs that need no visible window: judging a finished background and
 * making one from a picture. Both take the picture area and the places of the texts from a
 * BoardPreview, and leave measuring, colour choice and file writing to the shared design
 * functions. Failures go to the error stream with the result 2, so a 1 from the check means
 * unreadable text and nothing else.
 */
#include "designerapp/CommandLine.h"

#include <QFileInfo>

#include "designer/ReadableTexts.h"
#include "designerapp/BackgroundDesign.h"
#include "designerapp/BoardPreview.h"
#include "window/DicePictures.h"

namespace zd {

namespace {

QString colourText(const ReadableTextInfo& info, const TextReading& reading) {
  // Zero marks a text whose colour no scheme value sets, so the colour is printed as six hex
  // digits: red 14, green 18, blue 34 gives "board #0e1222".
  if (info.schemeValue == 0)
    return QStringLiteral("board #%1").arg((reading.colour.red << 16) | (reading.colour.green << 8) | reading.colour.blue, 6, 16, QLatin1Char('0'));
  return QStringLiteral("c%1 %2").arg(info.schemeValue).arg(QString::fromStdString(colourValue(reading.colour)));
}

}  // namespace

int checkBackground(const QString& path, BoardPreview& preview, QTextStream& out, QTextStream& err) {
  std::variant<BackgroundDesign, QString> opened = openBackground(path, preview.pictureSize());
  if (auto* problem = std::get_if<QString>(&opened)) {
    err << "zorvane-designer: " << path << " cannot be read: " << *problem << "\n";
    return 2;
  }
  const BackgroundDesign& design = std::get<BackgroundDesign>(opened);
  bool allPass = true;
  // The picture as the game shows it: at its own size from the top left.
  for (const TextReading& reading : readTexts(pictureOf(design.source), design.file.scheme, preview.placement())) {
    const ReadableTextInfo& info = infoOf(reading.text);
    out << QStringLiteral("%1  %2  %3 : 1  %4 (needs %5)\n")
               .arg(QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size())), -32)
               .arg(colourText(info, reading), -14)
               .arg(reading.ratio, 5, 'f', 2)
               .arg(reading.passes ? QStringLiteral("pass") : QStringLiteral("FAIL"))
               .arg(info.needed, 0, 'g', 2);
    // One failing text settles the result, but the loop runs on so that the report has a line for
    // every text.
    allPass = allPass && reading.passes;
  }
  return allPass ? 0 : 1;
}

int makeBackground(const QString& picture, const QString& out, const QString& diceSet, BoardPreview& preview,
                   QTextStream& err) {
  BackgroundDesign design;
  std::variant<QImage, QString> image = readPicture(picture);
  if (auto* problem = std::get_if<QString>(&image)) {
    err << "zorvane-designer: " << picture << " cannot be read: " << *problem << "\n";
    return 2;
  }
  design.source = std::get<QImage>(std::move(image));
  if (!diceSet.isEmpty()) {
    if (!DicePictures::hasSet(diceSet)) {
      err << "zorvane-designer: " << diceSet << " is none of the dice sets " << DicePictures::setNames().join(QStringLiteral(", "))
          << "\n";
      return 2;
    }
    // Scheme values count from 1 and the array from 0, hence the minus one.
    design.file.scheme.values[ColourScheme::kDiceSet - 1] = diceSet.toUpper().toStdString();
  }
  const QSize area = preview.pictureSize();
  // The last argument permits shading without a question, since nobody can be asked here. Colours
  // and shades go straight into the design that is saved next.
  makeReadable(croppedPicture(design, area), design.shades, design.file.scheme, preview.placement(), true);
  // A name without an ending is the background's name, as in Save as.
  const QString target = QFileInfo(out).suffix().isEmpty() ? out + QStringLiteral(".zdcs") : out;
  const QString problem = saveBackground(design, area, target, PictureKind::Bitmap);
  if (!problem.isEmpty()) {
    err << "zorvane-designer: " << problem << "\n";
    return 2;
  }
  return 0;
}

}  // namespace zd
