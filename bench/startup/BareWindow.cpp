// The reference for the start-up benchmark: the least a Qt Widgets program
// does to put a window of the game's size on screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFixedSize(558, 464);
  window.show();
  return QApplication::exec();
}
