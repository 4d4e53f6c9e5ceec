/*
 * Runs the built program as a child process with one command line at a time, and checks its exit
 * code and the start of both output streams.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>

namespace zd::test {
namespace {

struct Finished {
  int exitCode = -1;
  QString out;
  QString err;
};

Finished runProgram(const QStringList& arguments) {
  QProcess program;
  program.start(QStringLiteral(ZD_RUNTIME_DIR "/zorvane-dice"), arguments);
  Finished run;
  // A program that cannot start or overruns 20 seconds returns the initial exit code of -1, which
  // no case expects.
  if (!program.waitForFinished(20000)) {
    program.kill();
    // The killed child is waited for before its QProcess is destroyed.
    program.waitForFinished();
    return run;
  }
  run.exitCode = program.exitCode();
  run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(program.readAllStandardError());
  return run;
}

// These end before any window or folder is made, so they need no display.
TEST(CommandLine, HelpVersionAndAMissingHomeFolder) {
  struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    std::string out;  // start of standard output
    std::string err;  // start of standard error
  };
  const Case cases[] = {
      {"help", {"--help"}, 0, "Usage: zorvane-dice [--home DIR] [--help] [--version]\n", ""},
      {"version", {"--version"}, 0, "Zorvane Dice 99 4.10\n", ""},
      {"home without a folder", {"--home"}, 2, "", "zorvane-dice: --home needs a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished run = runProgram(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Only the expected length is compared, so the help may go on after its usage line; an empty
    // expectation accepts any output.
    EXPECT_EQ(run.out.toStdString().substr(0, c.out.size()), c.out);
    EXPECT_EQ(run.err.toStdString().substr(0, c.err.size()), c.err);
  }
}

}  // namespace
}  // namespace zd::test
