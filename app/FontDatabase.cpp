#include "app/FontDatabase.h"

#include <QFontDatabase>
#include <QStringList>

#include "common/PhaseTrace.h"

namespace zd {

void fillFontDatabase() {
  // Any question about the fonts has Qt fill the whole database first.
  QFontDatabase::families();
  tracePhase("font database filled");
}

}  // namespace zd
