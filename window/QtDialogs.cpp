/*
 * Each call builds one box over the owner window, blocks in its event loop until the user answers,
 * and hands the result back as a plain bool or std::string. Text crosses the Qt boundary as UTF-8
 * both ways. A cancelled text or file box comes back as an empty string.
 */
#include "window/QtDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zd {
namespace {

QString titleOrApplication(const std::string& title) {
  return title.empty() ? QString::fromLatin1(kApplicationTitle) : QString::fromStdString(title);
}

}  // namespace

bool QtDialogs::askYesNo(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Critical, titleOrApplication(title), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, owner_);
  // Return, Escape and closing the box all count as No, so only a deliberate Yes gives true.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtDialogs::showMessage(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::NoIcon, titleOrApplication(title), QString::fromStdString(text),
                  QMessageBox::Ok, owner_);
  box.exec();
}

std::string QtDialogs::askText(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) {
  bool ok = false;
  const QString answer =
      QInputDialog::getText(owner_, titleOrApplication(title), QString::fromStdString(prompt),
                            QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
  // Callers cannot tell Cancel from an accepted empty answer.
  return ok ? answer.toStdString() : std::string();
}

std::string QtDialogs::openFile(const std::string& filter) {
  // "Description|pattern" becomes Qt's "Description (pattern)".
  QString qtFilter = QString::fromStdString(filter);
  if (const auto bar = qtFilter.indexOf(u'|'); bar >= 0) {
    const QString pattern = qtFilter.mid(bar + 1);
    qtFilter.truncate(bar);
    // "Pictures|*.bmp" becomes "Pictures (*.bmp)", while "Pictures (*.bmp)|*.bmp" already names
    // its pattern and only loses the part from the bar on.
    if (!qtFilter.contains(pattern)) qtFilter += QStringLiteral(" (%1)").arg(pattern);
  }
  return QFileDialog::getOpenFileName(owner_, QString::fromLatin1(kApplicationTitle), QString(),
                                      qtFilter)
      .toStdString();
}

}  // namespace zd
