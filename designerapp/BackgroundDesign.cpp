/*
 * Carries a background between its files on disk and a design in memory. Opening checks the
 * background file, its dice set and its picture in that order and stops at the first problem.
 * Saving flattens crop and shades into one picture, encodes it in memory and writes it before the
 * background file that names it. Packing opens each background as a check, then bundles the bytes
 * of the files as they stand. Problems travel as text: the QString of a variant, or a returned
 * string that is empty on success.
 */
#include "designerapp/BackgroundDesign.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <filesystem>

#include "appearance/BackgroundLoader.h"
#include "appearance/PackageWriter.h"
#include "designer/ReadableTexts.h"
#include "common/Files.h"
#include "window/DicePictures.h"

namespace zd {

namespace {

// Also sets the decoders' memory limit: 16384 × 16384 × 4 bytes is 2^30, which gives 1024 MiB.
// That product is computed in int, so doubling the side would overflow it.
constexpr int kMaxSide = 16384;

QString reasonOf(const std::exception& error) { return QString::fromLocal8Bit(error.what()); }

// The text alternative holds the problem, whether the file is absent or reading threw a
// system_error; other exceptions pass through to the caller.
std::variant<std::string, QString> readBytes(const QString& path) {
  try {
    std::optional<FileSnapshot> bytes = readFile(path.toStdString());
    if (!bytes) return QStringLiteral("there is no such file");
    return std::move(bytes->bytes);
  } catch (const std::system_error& error) {
    return reasonOf(error);
  }
}

}  // namespace

Picture pictureOf(const QImage& image) {
  // Converting first lets the loop read any source format as one 32-bit word per pixel. The mask
  // then drops the filler byte on top: 0xFF102030 becomes 0x102030.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Picture picture{rgb.width(), rgb.height(), {}};
  picture.pixels.resize(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb.width()) + static_cast<std::size_t>(x)] =
          line[x] & 0xFFFFFFu;
  }
  return picture;
}

QImage imageOf(const Picture& picture) {
  // Format_RGB32 expects 0xFF in the top byte, which Picture leaves at zero, so it is put back on
  // each pixel.
  QImage image(picture.width, picture.height, QImage::Format_RGB32);
  for (int y = 0; y < picture.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.width; ++x)
      line[x] = 0xFF000000u | picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                             static_cast<std::size_t>(x)];
  }
  return image;
}

Picture croppedPicture(const BackgroundDesign& design, QSize area) {
  QImage cropped(area, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so without a source this fill is the whole result: a
  // black picture of the area's size.
  cropped.fill(Qt::black);
  if (!design.source.isNull()) {
    // The rectangle is in source pixels. Drawing it onto the full area does crop and scaling in
    // one step, so the result has the area's size whatever the source measures.
    const SourceRect s = sourceRectOf(design.source.width(), design.source.height(), area.width(), area.height(), design.crop);
    QPainter painter(&cropped);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(area)), design.source, QRectF(s.x, s.y, s.width, s.height));
  }
  return pictureOf(cropped);
}

QImage composedImage(const BackgroundDesign& design, QSize area) {
  // Shades are applied after scaling, so their areas are in pixels of the target area, not of the
  // source.
  return imageOf(shaded(croppedPicture(design, area), design.shades));
}

namespace {

// Qt's readers hand back what they decoded of a bitmap or JPEG that is cut
// short, with no error. Bytes after a whole picture are left alone; after a
// cut one they are read as its missing part and change it.
QImage decodedWithFillerAfter(const std::string& whole) {
  // The copy leaves the caller's bytes untouched; 64 KiB of filler stand in for whatever a cut
  // picture lacks.
  QByteArray data = QByteArray::fromStdString(whole) + QByteArray(64 * 1024, '\x5a');
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The same limit as in readPicture, so that the two decodings run under equal conditions and
  // differ by the filler alone.
  reader.setAllocationLimit(kMaxSide * kMaxSide * 4 / (1024 * 1024));
  return reader.read();
}

}  // namespace

std::variant<QImage, QString> readPicture(const QString& path) {
  std::variant<std::string, QString> bytes = readBytes(path);
  if (auto* problem = std::get_if<QString>(&bytes)) return *problem;
  const std::string& whole = std::get<std::string>(bytes);
  // fromRawData shares the bytes instead of copying them, so `bytes` has to outlive the reader and
  // its buffer.
  QByteArray data = QByteArray::fromRawData(whole.data(), static_cast<qsizetype>(whole.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kMaxSide * kMaxSide * 4 / (1024 * 1024));
  // Asked before decoding, so a picture too large is refused by its header. A format that does not
  // tell its size gives -1 × -1, which passes here and leaves the allocation limit as the bound.
  const QSize size = reader.size();
  if (size.width() > kMaxSide || size.height() > kMaxSide)
    return QStringLiteral("it is larger than %1 pixels a side").arg(kMaxSide);
  QImage image = reader.read();
  if (image.isNull()) return QStringLiteral("it is no picture that can be read (%1)").arg(reader.errorString());
  // A whole picture decodes alike with and without filler. A difference, or a second decoding that
  // fails and returns a null image, counts as cut short.
  if (image != decodedWithFillerAfter(whole)) return QStringLiteral("it is cut short");
  // A copy of its own, as the bytes it was decoded from go.
  return image.convertToFormat(QImage::Format_RGB32);
}

Crop ownSizeCrop(QSize picture, QSize area) {
  if (picture.width() < area.width() || picture.height() < area.height()) return {};
  // The covering scale is the larger of the two ratios, and 1 / cover undoes it, leaving source
  // pixels at their own size. For a 2000 × 1000 picture over 1000 × 800, cover is 0.8 and the zoom
  // 1.25. The centre is half the area as a fraction of the picture, here 0.25 and 0.4, which puts
  // the area at the top left.
  const double cover = std::max(double(area.width()) / picture.width(), double(area.height()) / picture.height());
  return {1 / cover, area.width() / 2.0 / picture.width(), area.height() / 2.0 / picture.height()};
}

std::variant<BackgroundDesign, QString> openBackground(const QString& path, QSize area) {
  std::variant<std::string, QString> bytes = readBytes(path);
  if (auto* problem = std::get_if<QString>(&bytes)) return *problem;
  std::variant<BackgroundFile, std::string> file = readBackgroundFile(std::get<std::string>(bytes));
  if (auto* problem = std::get_if<std::string>(&file)) return QString::fromStdString(*problem);
  // Shades stay empty here: panels of a background saved earlier are already part of its picture's
  // pixels.
  BackgroundDesign design;
  design.file = std::get<BackgroundFile>(std::move(file));
  const QString set = QString::fromStdString(design.file.scheme.value(ColourScheme::kDiceSet));
  if (!DicePictures::hasSet(set)) return QStringLiteral("c10 = \"%1\" is none of the twelve dice sets").arg(set);
  // The file holds a picture name, which is resolved against the path of the background file
  // itself.
  const QString picture =
      QString::fromStdString(openablePath(picturePathOf(path.toStdString(), design.file.picture)));
  std::variant<QImage, QString> image = readPicture(picture);
  if (auto* problem = std::get_if<QString>(&image))
    return QStringLiteral("its picture %1 cannot be used: %2").arg(picture, *problem);
  design.source = std::get<QImage>(std::move(image));
  design.crop = ownSizeCrop(design.source.size(), area);
  return design;
}

QString saveBackground(BackgroundDesign& design, QSize area, const QString& path, PictureKind kind) {
  const QFileInfo info(path);
  if (info.suffix().compare(QLatin1String("zdcs"), Qt::CaseInsensitive) != 0)
    return QStringLiteral("a background file's name ends in .zdcs");
  // completeBaseName drops the last suffix alone, so night.v2.zdcs gets night.v2.bmp or
  // night.v2.jpg.
  const QString pictureName = info.completeBaseName() + (kind == PictureKind::Bitmap ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
  if (!isPlainPictureName(pictureName.toStdString()))
    return QStringLiteral("\"%1\" is no plain file name of letters, digits and punctuation").arg(pictureName);
  QByteArray pictureBytes;
  QBuffer buffer(&pictureBytes);
  buffer.open(QIODevice::WriteOnly);
  // 24-bit pixels: the game reads such a bitmap without a decoder.
  const QImage composed = composedImage(design, area).convertToFormat(QImage::Format_RGB888);
  // A buffer has no file name to tell the format from, so it is named here. Encoding in memory
  // means that a failure leaves the files on disk as they were.
  if (!composed.save(&buffer, kind == PictureKind::Bitmap ? "BMP" : "JPG", kind == PictureKind::Bitmap ? -1 : 92))
    return QStringLiteral("the picture could not be encoded");
  BackgroundFile file = design.file;
  file.picture = pictureName.toStdString();
  const std::string picturePath = info.dir().filePath(pictureName).toStdString();
  std::error_code failure;
  // The picture goes first: if it fails, the background file is not touched, and once that file is
  // written its picture is already there.
  if (!replaceFile(picturePath, std::string_view(pictureBytes.constData(), static_cast<std::size_t>(pictureBytes.size())),
                   systemWriteCalls(), failure))
    return QStringLiteral("%1 could not be written: %2").arg(QString::fromStdString(picturePath), QString::fromStdString(failure.message()));
  if (!replaceFile(path.toStdString(), backgroundFileText(file), systemWriteCalls(), failure))
    return QStringLiteral("%1 could not be written: %2").arg(path, QString::fromStdString(failure.message()));
  // The design takes the new picture name after both writes succeeded; its source, crop and shades
  // stay editable as before.
  design.file = file;
  return {};
}

QString packBackgrounds(const QStringList& backgrounds, QSize area, const QString& target) {
  std::vector<PackedFile> files;
  for (const QString& background : backgrounds) {
    // Opened for its checks and its picture name; the decoded image is dropped, and the package
    // gets the files' own bytes, not encoded anew.
    std::variant<BackgroundDesign, QString> opened = openBackground(background, area);
    if (auto* problem = std::get_if<QString>(&opened)) return QStringLiteral("%1 cannot be packed: %2").arg(background, *problem);
    const std::string picture =
        openablePath(picturePathOf(background.toStdString(), std::get<BackgroundDesign>(opened).file.picture));
    for (const std::string& path : {background.toStdString(), picture}) {
      std::variant<std::string, QString> bytes = readBytes(QString::fromStdString(path));
      if (auto* problem = std::get_if<QString>(&bytes))
        return QStringLiteral("%1 cannot be read: %2").arg(QString::fromStdString(path), *problem);
      // Folders are dropped, so inside the package a background and its picture lie side by side
      // under their plain names.
      files.push_back({std::filesystem::path(path).filename().string(), std::get<std::string>(std::move(bytes))});
    }
  }
  // An empty list skips the loop and is refused here. The target is first touched after this
  // point, so an earlier failure leaves it alone.
  const std::optional<std::string> package = packageBytes(files);
  if (!package) return QStringLiteral("a package holds 1 to 255 files of plain names, each below 2 GiB");
  std::error_code failure;
  if (!replaceFile(target.toStdString(), *package, systemWriteCalls(), failure))
    return QStringLiteral("%1 could not be written: %2").arg(target, QString::fromStdString(failure.message()));
  return {};
}

}  // namespace zd
