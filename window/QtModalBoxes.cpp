#include "window/QtModalBoxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "window/ScreenString.h"

namespace zd {
namespace {

QString titleOrApplication(const std::string& title) {
  return title.empty() ? QString::fromLatin1(kApplicationTitle) : screenString(title);
}

QMessageBox::Icon qtIcon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// A window manager cuts a title that is wider than its window ("Sc… d" for
// the short scoreboard): the width of the title in a title bar's bold font,
// with room for the frame's icon and buttons. Bold is taken as 15 % wider
// than the box's own font, which is measured already: loading a bold face
// for the estimate would cost a font engine and its file's pages.
int titleWidth(const QString& title) {
  const QFontMetrics metrics(QApplication::font());
  return metrics.horizontalAdvance(title) * 115 / 100 + 8 * metrics.height();
}

// An input dialog fixes its size to its layout's, whatever its minimum width
// says: its entry field takes the width, which the layout then keeps.
void fitTitle(QInputDialog& box) {
  if (auto* field = box.findChild<QLineEdit*>()) field->setMinimumWidth(titleWidth(box.windowTitle()));
}

}  // namespace

bool QtModalBoxes::AskYesNo(const std::string& text, const std::string& title, BoxIcon icon,
                            BoxButton defaultButton) {
  QMessageBox box(qtIcon(icon), titleOrApplication(title), screenString(text),
                  QMessageBox::Yes | QMessageBox::No, owner_);
  box.setDefaultButton(defaultButton == BoxButton::Yes ? QMessageBox::Yes : QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  const OpenBoxes::Scope scope(open_);
  return box.exec() == QMessageBox::Yes;
}

void QtModalBoxes::ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) {
  QMessageBox box(qtIcon(icon), titleOrApplication(title), screenString(text),
                  QMessageBox::Ok, owner_);
  const OpenBoxes::Scope scope(open_);
  box.exec();
}

std::optional<std::string> QtModalBoxes::AskText(const std::string& prompt,
                                                 const std::string& title,
                                                 const std::string& defaultText) {
  QInputDialog box(owner_);
  box.setWindowTitle(titleOrApplication(title));
  box.setLabelText(screenString(prompt));
  box.setTextValue(screenString(defaultText));
  fitTitle(box);
  const OpenBoxes::Scope scope(open_);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

std::optional<std::string> QtModalBoxes::ChooseFile(const std::string& filter,
                                                    const std::string& startFolder) {
  // "Description|pattern" becomes Qt's "Description (pattern)".
  QString qtFilter = QString::fromStdString(filter);
  if (const auto bar = qtFilter.indexOf(u'|'); bar >= 0) {
    const QString pattern = qtFilter.mid(bar + 1);
    qtFilter.truncate(bar);
    if (!qtFilter.contains(pattern)) qtFilter += QStringLiteral(" (%1)").arg(pattern);
  }
  QFileDialog box(owner_, QString::fromLatin1(kApplicationTitle),
                  QString::fromStdString(startFolder), qtFilter);
  box.setFileMode(QFileDialog::ExistingFile);
  box.setAcceptMode(QFileDialog::AcceptOpen);
  const OpenBoxes::Scope scope(open_);
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
  return box.selectedFiles().constFirst().toStdString();
}

}  // namespace zd
