/*
 * Returns an empty icon for the two toolbar extension buttons and leaves other icons to the
 * proxied style.
 */
#include "window/BoardStyle.h"

namespace zd {

QIcon BoardStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) return {};
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace zd
