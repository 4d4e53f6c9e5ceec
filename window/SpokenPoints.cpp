/*
 * Builds the spoken text from the figure as shown, so only the exact text "1" is singular; a Yatzy
 * figure of "20" becomes the base, a plus sign and "20 points".
 */
#include "window/SpokenPoints.h"

#include "game/GameConstants.h"

namespace zd {

QString spokenPoints(const QString& figure) {
  return figure == QLatin1String("1") ? QStringLiteral("1 point")
                                      : QStringLiteral("%1 points").arg(figure);
}

QString spokenBookedPoints(CategoryId category, const QString& shown) {
  // A zero booked in Yatzy has no base.
  return category == CategoryId::Yatzy && shown != QLatin1String("0")
             ? QStringLiteral("%1 + %2").arg(kYatzyBase).arg(spokenPoints(shown))
             : spokenPoints(shown);
}

}  // namespace zd
