/*
 * Passes a caption and enabled state, the text converted from UTF-8, to the row's QAction in each
 * of the two menus.
 */
#include "window/highscores/SendMenuCaptions.h"

#include <QAction>

#include "window/BoardElements.h"

namespace zd {

void SendMenuCaptions::SetSendItem(int row, const std::string& caption, bool enabled) {
  for (const SendMenu menu : {SendMenu::Actions, SendMenu::Popup}) {
    QAction* item = board_.sendItem(menu, row);
    item->setText(QString::fromStdString(caption));
    item->setEnabled(enabled);
  }
}

}  // namespace zd
