#include "window/BuiltInPicture.h"

#include <QImageReader>

namespace zd {

QImage builtInPicture(const QString& resource, const char* format) {
  QImageReader reader(resource, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace zd
