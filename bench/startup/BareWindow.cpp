// The references for the start-up benchmark: the least a Qt Widgets program
// does to put a window of the game's size on screen, and (with --text) the
// same window with one line of text, which adds the font system's start-up
// that every window with text pays.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFixedSize(558, 464);
  if (withText) {
    auto* line = new QLabel(QStringLiteral("Welcome - Roll the dices!"), &window);
    line->setFont(QFont(QStringLiteral("Liberation Sans"), 18));
  }
  window.show();
  return QApplication::exec();
}
