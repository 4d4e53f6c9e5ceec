// The atomic write's failure branches, through a seam that fails one system
// call, and the reads of files that are not what they seem.
#include "common/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FailingWriteCalls.h"
#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::folderListing;
using test::readBytes;
using test::writeBytes;

class FilesTest : public testing::Test {
 protected:
  test::ScratchFolder folder;
  std::string ini = folder.file("ZD.ini");
  test::FailingWriteCalls calls;
  std::error_code failure;
};

TEST_F(FilesTest, TheFileIsSyncedBeforeItsRenameAndTheFolderAfterIt) {
  writeBytes(ini, "old");
  ASSERT_TRUE(replaceFile(ini, "new", calls, failure));
  EXPECT_FALSE(failure);
  EXPECT_EQ(calls.made, (std::vector<std::string>{"create", "write", "sync file", "rename",
                                                  "sync folder"}));
  EXPECT_EQ(readBytes(ini), "new");
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
}

TEST_F(FilesTest, EachFailingStepLeavesOneWholeFileAndNoTemporary) {
  struct Case {
    const char* failing;
    int error;
    const char* expectedBytes;  // the old file, or the new one once renamed
  };
  const Case cases[] = {
      {"create", EACCES, "old"},
      {"write", ENOSPC, "old"},
      {"sync file", EIO, "old"},
      {"rename", EROFS, "old"},
      {"sync folder", EIO, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    writeBytes(ini, "old");
    calls.failing = c.failing;
    calls.error = c.error;
    calls.made.clear();
    EXPECT_FALSE(replaceFile(ini, "new", calls, failure));
    EXPECT_EQ(failure, std::error_code(c.error, std::generic_category()));
    EXPECT_EQ(readBytes(ini), c.expectedBytes);
    EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
  }
}

TEST_F(FilesTest, AWriteThatTakesNothingEndsInNoSpaceWithTheOldFileKept) {
  writeBytes(ini, "old");
  calls.writesNothing = true;
  EXPECT_FALSE(replaceFile(ini, "new", calls, failure));
  EXPECT_EQ(failure, std::errc::no_space_on_device);
  EXPECT_EQ(readBytes(ini), "old");
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
}

TEST_F(FilesTest, AFolderThatCannotBeSyncedAtAllStillCountsAsWritten) {
  calls.failing = "sync folder";
  calls.error = EINVAL;
  EXPECT_TRUE(replaceFile(ini, "new", calls, failure));
  EXPECT_EQ(readBytes(ini), "new");
}

TEST_F(FilesTest, NoFreeTemporaryNameFailsAfterAHundredTries) {
  writeBytes(ini, "old");
  calls.failing = "create";
  calls.error = EEXIST;
  EXPECT_FALSE(replaceFile(ini, "new", calls, failure));
  EXPECT_EQ(failure, std::errc::file_exists);
  EXPECT_EQ(calls.made.size(), 100u);
  EXPECT_EQ(readBytes(ini), "old");
}

// A write goes through a link only to a regular file or to a file not there
// yet; whatever else the link names stays as it is.
TEST_F(FilesTest, ALinkToAnythingButARegularFileIsNotWrittenThrough) {
  fs::create_directory(folder.path() / "folder");
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string target;
    fs::file_type type;
    std::errc error;
  };
  std::vector<Case> cases = {
      {"folder", folder.file("folder"), fs::file_type::directory, std::errc::is_a_directory},
      {"FIFO", folder.file("fifo"), fs::file_type::fifo, std::errc::invalid_argument},
      {"loop", folder.file("ZD.ini"), fs::file_type::symlink, std::errc::too_many_symbolic_link_levels},
  };
  // A device of the scratch folder's own, never the system's: only root can make one.
  if (::mknod(folder.file("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    cases.push_back({"device", folder.file("null"), fs::file_type::character,
                     std::errc::invalid_argument});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(ini);
    fs::create_symlink(c.target, ini);
    EXPECT_FALSE(replaceFile(ini, "new", calls, failure));
    EXPECT_EQ(failure, c.error);
    EXPECT_EQ(fs::symlink_status(c.target).type(), c.type);
    EXPECT_TRUE(fs::is_symlink(ini));
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      EXPECT_FALSE(isTemporaryName(entry.path().filename().string())) << entry.path();
    }
  }
}

// The read runs in a child with an alarm, so that a read that blocks fails
// the test instead of hanging it.
int readInChild(const std::string& path) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(5);
    try {
      readFile(path);
      ::_exit(0);
    } catch (const std::system_error& e) {
      ::_exit(e.code().value());
    }
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FilesTest, ReadsRefuseWhatIsNoRegularFileWithoutWaiting) {
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.file("zero"));
  fs::create_directory(folder.path() / "folder");
  EXPECT_EQ(readInChild(folder.file("fifo")), EINVAL) << "a FIFO without a writer";
  EXPECT_EQ(readInChild(folder.file("zero")), EINVAL) << "an endless device";
  EXPECT_EQ(readInChild(folder.file("folder")), EISDIR);
  try {
    readFile(folder.file("fifo"));
    ADD_FAILURE() << "read";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("FIFO"), std::string::npos) << e.what();
  }
}

// A refusal's text is its reason alone, ready to follow "it is" or a file's
// name, with no system text such as "Invalid argument" after it.
TEST_F(FilesTest, ARefusalSaysItsReasonOnce) {
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.file("zero"));
  fs::create_directory(folder.path() / "folder");
  writeBytes(folder.file("huge"), "");
  ASSERT_EQ(::truncate(folder.file("huge").c_str(), kMaxReadBytes + 1), 0);
  struct Case {
    const char* name;
    int error;
    std::string says;
  };
  for (const Case& c : {Case{"fifo", EINVAL, "a FIFO, not a regular file"},
                        Case{"zero", EINVAL, "a device, not a regular file"},
                        Case{"folder", EISDIR, "a folder, not a regular file"},
                        Case{"huge", EFBIG, "larger than 64 MiB"}}) {
    SCOPED_TRACE(c.name);
    try {
      readFile(folder.file(c.name));
      ADD_FAILURE() << "read";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), c.error);
      EXPECT_EQ(e.what(), c.says);
    }
  }
}

TEST_F(FilesTest, AFileAboveTheLimitIsRefusedAndOneAtItIsRead) {
  const std::string huge = folder.file("huge");
  writeBytes(huge, "");
  ASSERT_EQ(::truncate(huge.c_str(), kMaxReadBytes + 1), 0);  // sparse: no disk used
  EXPECT_EQ(readInChild(huge), EFBIG);
  ASSERT_EQ(::truncate(huge.c_str(), kMaxReadBytes), 0);
  std::optional<FileSnapshot> atLimit = readFile(huge);
  ASSERT_TRUE(atLimit);
  EXPECT_EQ(atLimit->bytes.size(), static_cast<std::size_t>(kMaxReadBytes));
}

// A file read in parts gives exactly the bytes asked for, or says it no
// longer holds them: it may be cut or replaced while it is open.
TEST_F(FilesTest, AFileReadInPartsNeverGivesBytesItDoesNotHold) {
  const std::string path = folder.file("picture");
  writeBytes(path, "0123456789");
  std::optional<ReadableFile> file = ReadableFile::open(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 10u);
  std::string part(4, '.');
  ASSERT_TRUE(file->readAt(6, part.data(), 4));
  EXPECT_EQ(part, "6789");
  EXPECT_FALSE(file->readAt(7, part.data(), 4)) << "past the end";
  ASSERT_EQ(::truncate(path.c_str(), 5), 0);
  EXPECT_FALSE(file->readAt(3, part.data(), 4)) << "cut since it was opened";
  EXPECT_EQ(file->readAll().bytes, "01234");
  EXPECT_FALSE(ReadableFile::open(folder.file("missing")));
}

TEST(TemporaryNameTest, OnlyTheWritersOwnNamesCount) {
  for (const char* name : {".ZD.ini.4711-123456.tmp", ".Current.zdc.1-0.tmp", ".a b.2-3.tmp"}) {
    EXPECT_TRUE(isTemporaryName(name)) << name;
  }
  for (const char* name : {"ZD.ini.4711-1.tmp", ".ZD.ini.tmp", ".ZD.ini.47a1-1.tmp", ".ZD.ini.1-.tmp",
                           ".ZD.ini.-1.tmp", "..1-2.tmp", ".ZD.ini.1-2.tmp~", "notes.tmp"}) {
    EXPECT_FALSE(isTemporaryName(name)) << name;
  }
}


TEST(RemoveStaleTemporariesTest, OnlyTheWritersOwnOldTemporariesGo) {
  test::ScratchFolder scratch;
  const fs::path folder = scratch.path();
  const auto now = fs::file_time_type::clock::now() + std::chrono::hours(1);
  struct Case {
    const char* name;
    std::chrono::seconds age;
    bool removed;
  };
  const Case cases[] = {
      {".ZD.ini.4711-12345.tmp", std::chrono::seconds(120), true},
      {".Current.zdc.4711-1.tmp", std::chrono::seconds(61), true},
      {".dice.wav.install", std::chrono::seconds(3600), true},
      {".zd-unpack-18446744073709551615", std::chrono::seconds(3600), true},  // a killed unpacking
      {".ZD.ini.4712-9.tmp", std::chrono::seconds(30), false},                 // a live write
      {"notes.tmp", std::chrono::seconds(3600), false},
      {"notes.install", std::chrono::seconds(3600), false},  // the player's own
      {".zd-unpack-", std::chrono::seconds(3600), false},
      {".zd-unpack-notes", std::chrono::seconds(3600), false},
      {".ZD.ini.tmp", std::chrono::seconds(3600), false},
      {"ZD.ini", std::chrono::seconds(3600), false},
  };
  for (const Case& c : cases) {
    writeBytes((folder / c.name).string(), "x");
    fs::last_write_time(folder / c.name, now - c.age);
  }
  // Named like a temporary but a link or a folder: not the writer's.
  fs::create_symlink(folder / "ZD.ini", folder / ".link.1-1.tmp");
  fs::create_directory(folder / ".dir.1-1.tmp");
  fs::last_write_time(folder / ".dir.1-1.tmp", now - std::chrono::hours(1));

  removeStaleTemporaries(folder, now);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(folder / ".link.1-1.tmp"));
  EXPECT_TRUE(fs::is_directory(folder / ".dir.1-1.tmp"));
}

// A file made in parts appears under its name only when put in place, and
// one given up leaves nothing; a link at the name is replaced, not followed.
TEST(FileInProgressTest, TheNameHoldsTheWholeFileOrWhatWasThereBefore) {
  test::ScratchFolder scratch;
  const std::string outside = scratch.file("outside");
  writeBytes(outside, "kept");
  fs::create_symlink(outside, scratch.path() / "picture.bmp");
  {
    FileInProgress given_up(scratch.path().string(), "picture.bmp");
    given_up.write("half");
  }
  EXPECT_EQ(folderListing(scratch.path()), "outside\npicture.bmp\n");
  FileInProgress file(scratch.path().string(), "picture.bmp");
  file.write("who");
  file.write("le");
  EXPECT_TRUE(fs::is_symlink(scratch.path() / "picture.bmp"));
  file.putInPlace();
  EXPECT_FALSE(fs::is_symlink(scratch.path() / "picture.bmp"));
  EXPECT_EQ(readBytes(scratch.file("picture.bmp")), "whole");
  EXPECT_EQ(readBytes(outside), "kept");
  EXPECT_EQ(folderListing(scratch.path()), "outside\npicture.bmp\n");
}

// A name as long as a folder takes has a temporary whose name fits too.
TEST(FileInProgressTest, TheLongestNameAFolderTakesIsWritten) {
  test::ScratchFolder scratch;
  const std::string longest(255, 'n');
  FileInProgress file(scratch.path().string(), longest);
  file.write("whole");
  file.putInPlace();
  EXPECT_EQ(readBytes(scratch.file(longest)), "whole");
  EXPECT_TRUE(replaceFile(scratch.file(longest), "again"));
  EXPECT_EQ(folderListing(scratch.path()), longest + "\n");
}

}  // namespace
}  // namespace zd
