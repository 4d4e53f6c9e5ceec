#pragma once

#include <QImage>
#include <QString>

namespace zd {

// A PNG picture that the program carries, read by Qt's own PNG decoder
// alone. A plain read first asks every image plugin whether it reads PNG,
// which loads them all.
QImage builtInPng(const QString& resource);

}  // namespace zd
