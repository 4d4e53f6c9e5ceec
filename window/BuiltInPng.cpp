/*
 * Reads the resource strictly as PNG; failure gives a null image.
 */
#include "window/BuiltInPng.h"

#include <QImageReader>

namespace zd {

QImage builtInPng(const QString& resource) {
  QImageReader reader(resource, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace zd
