#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace zd {

// A program's command line, read by Qt's parser before any application object
// exists: --help, --version and a refused command line then need no display.
// --help and --version are there from the start; a program adds its own
// options to parser() before read().
class CommandLine {
 public:
  // program: the name messages begin with; version: what --version prints.
  CommandLine(const QString& program, const QString& description, const QString& version);

  QCommandLineParser& parser() { return parser_; }

  // One file NAME may follow the options (a desktop's "open with" hands it
  // over so); any further argument is still refused.
  void acceptFile(const QString& name, const QString& description);

  // Empty when the program goes on. Otherwise the code it exits with: 0 once
  // the help or the version is printed, 2 for an unknown option, a missing
  // value or a stray argument, which is named on standard error above the help.
  std::optional<int> read(int argc, char** argv);

  // For a value the program itself refuses, after read(): names the fault on
  // standard error above the help and gives the code to exit with.
  int refuse(const QString& fault);

 private:
  QString helpText();

  int argc_ = 0;
  char** argv_ = nullptr;
  QString program_;
  QString version_;
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption versionOption_;
  qsizetype filesAccepted_ = 0;
};

}  // namespace zd
