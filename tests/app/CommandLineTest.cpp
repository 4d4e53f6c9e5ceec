#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include <sys/stat.h>

namespace zd::test {
namespace {

struct Finished {
  int exitCode = -1;
  QString out;
  QString err;
};

Finished runProgram(const QStringList& arguments, const QString& workingFolder) {
  QProcess program;
  program.setWorkingDirectory(workingFolder);
  program.start(QStringLiteral(ZD_RUNTIME_DIR "/zorvane-dice"), arguments);
  Finished run;
  if (!program.waitForFinished(20000)) {
    program.kill();
    program.waitForFinished();
    return run;
  }
  run.exitCode = program.exitCode();
  run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(program.readAllStandardError());
  return run;
}

// These end before any window or folder is made, so they need no display; a
// command line that is not refused would start the window and time out.
TEST(CommandLine, HelpVersionAndRefusedCommandLines) {
  const QString program = QStringLiteral(ZD_RUNTIME_DIR "/zorvane-dice");
  const std::string help = "Usage: " + program.toStdString() + " [options]\n";
  struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    std::string out;  // start of standard output
    std::string err;  // start of standard error
  };
  const Case cases[] = {
      {"help", {"--help"}, 0, help, ""},
      {"short help", {"-h"}, 0, help, ""},
      {"version", {"--version"}, 0, "Zorvane Dice 99 4.10\n", ""},
      {"home without a folder", {"--home"}, 2, "", "zorvane-dice: Missing value after '--home'.\n\n" + help},
      {"home with an empty folder", {"--home", ""}, 2, "", "zorvane-dice: --home needs a folder.\n"},
      {"misspelt option", {"--hom", "folder"}, 2, "", "zorvane-dice: Unknown option 'hom'.\n"},
      {"stray argument", {"--home", "folder", "other"}, 2, "", "zorvane-dice: Unexpected argument 'other'.\n"},
      {"single dash", {"-home", "folder"}, 2, "", "zorvane-dice: Unknown options: o, m, e.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const Finished run = runProgram(c.arguments, scratch.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out.toStdString().substr(0, c.out.size()), c.out);
    EXPECT_EQ(run.err.toStdString().substr(0, c.err.size()), c.err);
    EXPECT_TRUE(QDir(scratch.path()).isEmpty()) << "a refused or help-only start made files";
  }
}

// --history-csv ends without a window: a folder with no history yet gives the
// header alone, and a history it cannot read is named with the reason.
TEST(CommandLine, HistoryCsvNeedsNoWindow) {
  const QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const Finished empty = runProgram({"--home", home.path(), "--history-csv"}, home.path());
  EXPECT_EQ(empty.exitCode, 0) << empty.err.toStdString();
  EXPECT_TRUE(empty.out.startsWith("ended,total,score,bonus,yatzy,all_same,rolls,c1,c2,")) << empty.out.toStdString();
  EXPECT_TRUE(empty.out.endsWith(",c20,points_lost\r\n")) << empty.out.toStdString();
  EXPECT_FALSE(QDir(home.path()).exists("history.sqlite")) << "reading the history started one";

  const QString history = home.filePath("history.sqlite");
  ASSERT_EQ(mkfifo(QFile::encodeName(history).constData(), 0600), 0);
  const Finished fifo = runProgram({"--home", home.path(), "--history-csv"}, home.path());
  EXPECT_EQ(fifo.exitCode, 1);
  EXPECT_TRUE(fifo.out.isEmpty());
  EXPECT_TRUE(fifo.err.startsWith("zorvane-dice: the history " + history + " cannot be read: it is a FIFO"))
      << fifo.err.toStdString();
}

// An export only reads: it makes no folder, and a --home that is no folder
// is refused (exit 2), so a script's typo does not pass for an empty history.
TEST(CommandLine, HistoryCsvRefusesAHomeThatIsNoFolder) {
  const QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString file = scratch.filePath("afile");
  {
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write("games\n");
  }
  struct Case {
    const char* name;
    QString home;
    std::string err;
  };
  const Case cases[] = {
      {"a missing folder", scratch.filePath("missing"),
       "zorvane-dice: --home " + scratch.filePath("missing").toStdString() + ": no such folder.\n"},
      {"a missing folder inside one", scratch.filePath("missing/deeper"),
       "zorvane-dice: --home " + scratch.filePath("missing/deeper").toStdString() + ": no such folder.\n"},
      {"a regular file", file, "zorvane-dice: --home " + file.toStdString() + " is not a folder.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished run = runProgram({"--home", c.home, "--history-csv"}, scratch.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.err.toStdString().substr(0, c.err.size()), c.err);
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"afile"});
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "games\n");
  }
}

}  // namespace
}  // namespace zd::test
