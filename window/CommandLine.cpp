/*
 * Reads a program's arguments with Qt's parser and turns the outcome into an exit code or a
 * go-ahead. read stores argc and argv before it parses, because helpText may need them to name the
 * program, and refuse prints that help too. Options and acceptFile therefore come before read, and
 * refuse after it.
 */
#include "window/CommandLine.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace zd {

namespace {

constexpr int kRefused = 2;

void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

}  // namespace

CommandLine::CommandLine(const QString& program, const QString& description, const QString& version)
    : program_(program),
      version_(version),
      help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")),
      versionOption_(QStringLiteral("version"), QStringLiteral("Show the version and exit.")) {
  parser_.setApplicationDescription(description);
  parser_.addOption(help_);
  parser_.addOption(versionOption_);
}

std::optional<int> CommandLine::read(int argc, char** argv) {
  argc_ = argc;
  argv_ = argv;
  QStringList arguments;
  arguments.reserve(argc);
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  // parse reports a fault through its result, where the parser's process would end the program
  // itself. Faults are dealt with first, so --help beside an unknown option still exits with 2.
  if (!parser_.parse(arguments)) return refuse(parser_.errorText());
  // At 0 the first positional argument is refused; at 1 the first passes and the second, at index
  // 1, is named.
  if (parser_.positionalArguments().size() > filesAccepted_) {
    return refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments().at(filesAccepted_)));
  }
  if (parser_.isSet(help_)) {
    print(stdout, helpText());
    return 0;
  }
  if (parser_.isSet(versionOption_)) {
    print(stdout, version_ + QLatin1Char('\n'));
    return 0;
  }
  return std::nullopt;
}

void CommandLine::acceptFile(const QString& name, const QString& description) {
  parser_.addPositionalArgument(name, description, QStringLiteral("[%1]").arg(name));
  filesAccepted_ = 1;
}

int CommandLine::refuse(const QString& fault) {
  print(stderr, QStringLiteral("%1: %2\n\n%3").arg(program_, fault, helpText()));
  return kRefused;
}

QString CommandLine::helpText() {
  // The parser names the program in its usage line as it was started, which
  // it learns from an application object; this one needs no display.
  if (QCoreApplication::instance() != nullptr) return parser_.helpText();
  // QCoreApplication takes argc by reference and may change it, so it gets a copy. The object is
  // gone on return, leaving room for the program's own.
  int argc = argc_;
  const QCoreApplication named(argc, argv_);
  return parser_.helpText();
}

}  // namespace zd
