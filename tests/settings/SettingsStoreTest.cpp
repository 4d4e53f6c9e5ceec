#include "settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/Files.h"
#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

using test::folderListing;
using test::readBytes;
using test::writeBytes;

// Gives each test its own folder and a store with nothing remembered. The folder is declared first
// because ini is built from it, and so it is also destroyed last. The path is only a name: no file
// exists until a test or the store writes one.
class SettingsStoreTest : public testing::Test {
 protected:
  test::ScratchFolder folder;
  SettingsStore store;
  std::string ini = folder.file("ZD.ini");
};

TEST_F(SettingsStoreTest, MissingFileSectionAndKeyReadAsEmpty) {
  EXPECT_EQ(store.GetINIValue("Options", "splash", ini), "");
  EXPECT_FALSE(std::filesystem::exists(ini)) << "a read never creates the file";
  writeBytes(ini, "[Options]\r\nsound=1\r\n");
  EXPECT_EQ(store.GetINIValue("Options", "splash", ini), "");
  // The key exists, but under another section, so a lookup that ignored the section would give "1"
  // here.
  EXPECT_EQ(store.GetINIValue("Warnings", "sound", ini), "");
  EXPECT_EQ(store.GetINIValue("Options", "sound", ini), "1");
}

TEST_F(SettingsStoreTest, NamesMatchWithoutRegardToCase) {
  writeBytes(ini, "[OPTIONS]\r\nSPLASH=1\r\n");
  EXPECT_EQ(store.GetINIValue("Options", "splash", ini), "1");
  EXPECT_TRUE(store.SetINIValue("options", "Splash", "312", ini));
  // The write finds the existing line despite the different case and keeps the file's own
  // spelling, instead of adding a second section or key.
  EXPECT_EQ(readBytes(ini), "[OPTIONS]\r\nSPLASH=312\r\n");
}

// The limit belongs to reading alone. Of the 1500 bytes written, a read gives the first 1023,
// while the file holds them all.
TEST_F(SettingsStoreTest, ALongValueReadsAsItsFirst1023Bytes) {
  std::string value;
  for (int i = 0; i < 1500; ++i) value += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(store.SetINIValue("Top10", "na1", value, ini));
  EXPECT_EQ(store.GetINIValue("Top10", "na1", ini), value.substr(0, 1023));
  EXPECT_NE(readBytes(ini).find(value), std::string::npos) << "the file keeps the whole value";
}

TEST_F(SettingsStoreTest, AnEmptyValueKeepsTheKey) {
  writeBytes(ini, "[Backgrounds]\r\nantal=3\r\nbg3=/home/p/a.zdcs\r\nbg4=x\r\n");
  ASSERT_TRUE(store.SetINIValue("Backgrounds", "bg3", "", ini));
  // A removed key would also read as empty, so the bytes are compared to show that the line is
  // still there.
  EXPECT_EQ(readBytes(ini), "[Backgrounds]\r\nantal=3\r\nbg3=\r\nbg4=x\r\n");
  EXPECT_EQ(store.GetINIValue("Backgrounds", "bg3", ini), "");
}

TEST_F(SettingsStoreTest, AWriteCreatesAMissingFile) {
  ASSERT_TRUE(store.SetINIValue("Log", "counter", "1", ini));
  EXPECT_EQ(readBytes(ini), "[Log]\r\ncounter=1\r\n");
  // The listing would show a temporary file left over from the write.
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
}

TEST_F(SettingsStoreTest, AnUnchangedValueLeavesTheFileAlone) {
  writeBytes(ini, "[Zorvane Dice]\r\nversion=4.1\r\n");
  struct stat was {};
  ASSERT_EQ(::stat(ini.c_str(), &was), 0);
  ASSERT_TRUE(store.SetINIValue("Zorvane Dice", "version", "4.1", ini));
  struct stat now {};
  ASSERT_EQ(::stat(ini.c_str(), &now), 0);
  // A file renamed into place brings its own inode number, so an equal number shows that the first
  // write did not replace the file. The next write, with a different value, must still reach the
  // disk.
  EXPECT_EQ(now.st_ino, was.st_ino) << "not replaced";
  ASSERT_TRUE(store.SetINIValue("Zorvane Dice", "version", "4.2", ini));
  EXPECT_EQ(readBytes(ini), "[Zorvane Dice]\r\nversion=4.2\r\n");
}

// The installed information file, as the unpacking at start-up writes it.
TEST_F(SettingsStoreTest, WritingTheUnpackedListLeavesTheOtherSectionsUntouched) {
  std::string zdc = folder.file("Current.zdc");
  std::string installed = readBytes(ZD_SOURCE_DIR "/data/Current.zdc");
  writeBytes(zdc, installed);
  // Three separate writes: the first changes a line that the installed file already has, the other
  // two add new lines.
  ASSERT_TRUE(store.SetINIValue("Resources", "del", "2", zdc));
  ASSERT_TRUE(store.SetINIValue("Resources", "del1", "a.zdcs", zdc));
  ASSERT_TRUE(store.SetINIValue("Resources", "del2", "a.jpg", zdc));
  std::string after = readBytes(zdc);

  // Taking the written lines out again gives the installed bytes back.
  std::string restored = after;
  for (const char* line : {"del1=a.zdcs\r\n", "del2=a.jpg\r\n"}) {
    std::size_t at = restored.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    restored.erase(at, std::string(line).size());
  }
  std::size_t del = restored.find("del=2\r\n");
  ASSERT_NE(del, std::string::npos);
  // "del=2" with its CR LF is 7 bytes long. Putting the installed 0 back leaves no difference from
  // the original, which covers every section, blank line and comment at once.
  restored.replace(del, 7, "del=0\r\n");
  EXPECT_EQ(restored, installed);
  EXPECT_EQ(store.GetINIValue("Resources", "del2", zdc), "a.jpg");
}

TEST_F(SettingsStoreTest, ValuesAreByteTransparent) {
  std::string value;
  // Covers 253 byte values: 1 to 255 without CR and LF, which would end the line in the file.
  // Control characters, quotes, equals signs and bytes above 127 must all come back as they were.
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') value += static_cast<char>(b);
  }
  ASSERT_TRUE(store.SetINIValue("Reg", "country", value, ini));
  EXPECT_EQ(store.GetINIValue("Reg", "country", ini), value);
  // A second store has no memory of the write, so its answer has to come from the file.
  SettingsStore fresh;
  EXPECT_EQ(fresh.GetINIValue("Reg", "country", ini), value);
}

// Each of these names would change its meaning when the file is parsed again: "k=v" would be split
// at its equals sign, and a line feed would start a new line. The store answers false without
// throwing, and no file is created.
TEST_F(SettingsStoreTest, ANameThatCannotBeStoredIsRefused) {
  struct Case {
    const char* name;
    const char* section;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"empty section", "", "k"},        {"empty key", "A", ""},
      {"bracket in section", "A]", "k"}, {"equals sign in key", "A", "k=v"},
      {"line feed in key", "A", "k\nj"}, {"blank around section", " A", "k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(store.SetINIValue(c.section, c.key, "v", ini));
    EXPECT_FALSE(std::filesystem::exists(ini));
  }
}

// Local files whose times are kept in steps of 2 s, as on FAT: a rewrite in
// the same step shows no change of identity at all.
class CoarseFileTimes : public FileAccess {
 public:
  std::optional<FileIdentity> stat(const std::string& path) override {
    return coarse(localFileAccess().stat(path));
  }
  std::optional<FileSnapshot> read(const std::string& path) override {
    std::optional<FileSnapshot> snapshot = localFileAccess().read(path);
    // The result can be dereferenced at once, since coarse gives back a value whenever it was
    // given one.
    if (snapshot) snapshot->identity = *coarse(snapshot->identity);
    return snapshot;
  }
  std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes,
                                      std::error_code& failure) override {
    // The identity of the store's own write is rounded as well; otherwise it would differ from
    // what the next stat reports for the same file.
    return coarse(localFileAccess().replace(path, bytes, failure));
  }

 private:
  // Rounds both times down to a multiple of the step: 5,300,000,000 ns leaves a remainder of
  // 1,300,000,000 and becomes 4,000,000,000. The other identity fields stay as they are, and a
  // missing identity stays missing.
  static std::optional<FileIdentity> coarse(std::optional<FileIdentity> identity) {
    const std::int64_t step = 2'000'000'000;
    if (identity) {
      identity->modifiedNs -= identity->modifiedNs % step;
      identity->changedNs -= identity->changedNs % step;
    }
    return identity;
  }
};

// Every read sees what another program did since the last call.
TEST_F(SettingsStoreTest, ChangesByAnotherProgramAreSeenByTheNextRead) {
  CoarseFileTimes coarseTimes;
  SettingsStore onCoarseTimes(coarseTimes);
  // Both stores run the same steps on the same path. The unlink at the end of a pass lets the next
  // one start without a file.
  for (SettingsStore* reader : {&store, &onCoarseTimes}) {
    SCOPED_TRACE(reader == &store ? "local file times" : "file times in steps of 2 s");
    ASSERT_TRUE(reader->SetINIValue("A", "k", "aaaa", ini));
    std::string expected = "aaaa";
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(round);
      // Reading before the rewrite gives the store its chance to remember the old bytes, which the
      // read after the rewrite must not return.
      ASSERT_EQ(reader->GetINIValue("A", "k", ini), expected);
      // Same size, same inode, rewritten at once: only the bytes differ.
      expected = round % 2 == 0 ? "bbbb" : "cccc";
      writeBytes(ini, "[A]\r\nk=" + expected + "\r\n");
      EXPECT_EQ(reader->GetINIValue("A", "k", ini), expected);
    }

    // Here the change comes as another file under the same name, the way many programs save.
    std::string replacement = folder.file("new.ini");
    writeBytes(replacement, "[A]\r\nk=renamed\r\n");
    ASSERT_EQ(std::rename(replacement.c_str(), ini.c_str()), 0);
    EXPECT_EQ(reader->GetINIValue("A", "k", ini), "renamed");

    ASSERT_EQ(::unlink(ini.c_str()), 0);
    // With the file gone, the answer must be empty and not the last value read.
    EXPECT_EQ(reader->GetINIValue("A", "k", ini), "");
  }
}

TEST_F(SettingsStoreTest, EachWriteStartsFromTheFileOnDisk) {
  ASSERT_TRUE(store.SetINIValue("Color", "c1", "255", ini));
  ASSERT_EQ(store.GetINIValue("Color", "c1", ini), "255");
  // Adds c2 behind the store's back, after the store has already written and read the file.
  // Writing c3 from remembered content would lose that line.
  writeBytes(ini, "[Color]\r\nc1=255\r\nc2=designer\r\n");
  ASSERT_TRUE(store.SetINIValue("Color", "c3", "7", ini));
  EXPECT_EQ(readBytes(ini), "[Color]\r\nc1=255\r\nc2=designer\r\nc3=7\r\n");
}

TEST_F(SettingsStoreTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
  std::filesystem::create_directory(folder.path() / "real");
  std::string target = folder.file("real/ZD.ini");
  writeBytes(target, "[A]\r\nk=1\r\n");
  // A relative link target is resolved from the folder that holds the link, so this one leads to
  // the file written above.
  std::filesystem::create_symlink("real/ZD.ini", ini);
  ASSERT_TRUE(store.SetINIValue("A", "k", "2", ini));
  // Renaming a new file onto the link's own path would put a plain file in its place and leave the
  // target with the old value.
  EXPECT_TRUE(std::filesystem::is_symlink(ini));
  EXPECT_EQ(readBytes(target), "[A]\r\nk=2\r\n");
  // No temporary file stays beside the target either.
  EXPECT_EQ(folderListing(folder.path() / "real"), "ZD.ini\n");

  // A link whose target does not exist yet: the write creates the target.
  std::string dangling = folder.file("Current.zdc");
  std::filesystem::create_symlink(folder.file("real/Current.zdc"), dangling);
  ASSERT_TRUE(store.SetINIValue("Resources", "del", "0", dangling));
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(readBytes(folder.file("real/Current.zdc")), "[Resources]\r\ndel=0\r\n");
}

TEST_F(SettingsStoreTest, AWriteKeepsTheFilePermissions) {
  writeBytes(ini, "[A]\r\nk=1\r\n");
  // A mode that a newly created file would not normally have, so it survives a replacement only if
  // it is carried over to the new file.
  ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
  ASSERT_TRUE(store.SetINIValue("A", "k", "2", ini));
  struct stat st{};
  ASSERT_EQ(::stat(ini.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and keeps the permission bits along with
  // setuid, setgid and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsAnErrorNotAnEmptyFile) {
  // A folder under the file's name exists but cannot be read as a file, which must be told apart
  // from a missing file that reads as empty.
  std::filesystem::create_directory(ini);
  try {
    store.GetINIValue("A", "k", ini);
    // Reached only when the call returns normally; without it, a missing exception would let the
    // test pass.
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.code(), EISDIR);
    EXPECT_EQ(e.source(), "GetINIValue");
    EXPECT_EQ(e.description(), "Cannot read from INI File.");
    // Compares just the beginning of the detail, so the text after "a folder" may vary.
    EXPECT_EQ(e.detail().rfind(ini + ": a folder", 0), 0u) << e.detail();
  }
  try {
    store.SetINIValue("A", "k", "v", ini);
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.code(), EISDIR);
    EXPECT_EQ(e.source(), "SetINIValue");
    EXPECT_EQ(e.description(), "Cannot write to INI file.");
  }
  // The one entry is the folder itself, so the refused write left nothing beside it.
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
}

TEST_F(SettingsStoreTest, WhileCreatingIsOffOnlyFilesThatExistAreWritten) {
  const std::string zdc = folder.file("Current.zdc");
  writeBytes(ini, "[A]\r\nk=1\r\n");
  store.setCreatesMissingFiles(false);
  // The refusal depends on whether the file exists at the time, and it is reported as false and
  // not as an exception.
  EXPECT_FALSE(store.SetINIValue("Resources", "del", "0", zdc));
  {
    // Inside a batch the refusal comes from the call itself, not from the later commit, and the
    // write to the existing file still goes through when the scope ends.
    SettingsStore::Batch batch(store);
    EXPECT_FALSE(store.SetINIValue("Resources", "del1", "", zdc));
    EXPECT_TRUE(store.SetINIValue("A", "k", "2", ini));
  }
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
  EXPECT_EQ(readBytes(ini), "[A]\r\nk=2\r\n");
  store.setCreatesMissingFiles(true);
  EXPECT_TRUE(store.SetINIValue("Resources", "del", "0", zdc));
}

TEST_F(SettingsStoreTest, AWriteIntoAVanishedFolderFailsAndReadsAsEmpty) {
  std::filesystem::create_directory(folder.path() / "gone");
  std::string inGone = folder.file("gone/ZD.ini");
  ASSERT_TRUE(store.SetINIValue("A", "k", "1", inGone));
  // The write and the read let the store know the content before the folder goes, so a remembered
  // "1" would show up in the last check.
  ASSERT_EQ(store.GetINIValue("A", "k", inGone), "1");
  std::filesystem::remove_all(folder.path() / "gone");
  EXPECT_FALSE(store.SetINIValue("A", "k", "2", inGone));
  EXPECT_EQ(store.GetINIValue("A", "k", inGone), "");
}

TEST_F(SettingsStoreTest, ABatchWritesEachFileOnceAtItsEnd) {
  std::string zdc = folder.file("Current.zdc");
  writeBytes(ini, "[Backgrounds]\r\nantal=0\r\n");
  {
    SettingsStore::Batch batch(store);
    for (int i = 1; i <= 50; ++i) {
      ASSERT_TRUE(store.SetINIValue("Backgrounds", "bg" + std::to_string(i), "f" + std::to_string(i), ini));
    }
    ASSERT_TRUE(store.SetINIValue("Backgrounds", "antal", "50", ini));
    ASSERT_TRUE(store.SetINIValue("Resources", "del", "0", zdc));
    // Reads through the same store already see the waiting values, although the file still has
    // antal=0 and no bg lines.
    EXPECT_EQ(store.GetINIValue("Backgrounds", "bg50", ini), "f50");
    EXPECT_EQ(store.GetINIValue("Backgrounds", "antal", ini), "50");
    EXPECT_EQ(readBytes(ini), "[Backgrounds]\r\nantal=0\r\n") << "nothing is written yet";
    EXPECT_FALSE(std::filesystem::exists(zdc));
  }
  // A new store knows nothing of the batch, so these values prove that the end of the scope wrote
  // them.
  SettingsStore fresh;
  EXPECT_EQ(fresh.GetINIValue("Backgrounds", "antal", ini), "50");
  EXPECT_EQ(fresh.GetINIValue("Backgrounds", "bg1", ini), "f1");
  EXPECT_EQ(fresh.GetINIValue("Backgrounds", "bg50", ini), "f50");
  EXPECT_EQ(readBytes(zdc), "[Resources]\r\ndel=0\r\n");
}

TEST_F(SettingsStoreTest, ABatchKeepsAChangeAnotherProgramMadeMeanwhile) {
  writeBytes(ini, "[A]\r\nk=1\r\n");
  SettingsStore::Batch batch(store);
  ASSERT_TRUE(store.SetINIValue("A", "k", "2", ini));
  ASSERT_TRUE(store.SetINIValue("A", "j", "3", ini));
  // The file changes between the gathered writes and the commit: a new section now stands in front
  // of [A].
  writeBytes(ini, "[B]\r\nx=designer\r\n[A]\r\nk=1\r\n");
  // Commit applies the gathered writes to the file as it is now: k becomes 2 in its place, j is
  // added after it, and [B] stays. Saving the content seen at the first write would have dropped
  // [B].
  EXPECT_TRUE(batch.commit());
  EXPECT_EQ(readBytes(ini), "[B]\r\nx=designer\r\n[A]\r\nk=2\r\nj=3\r\n");
}

TEST_F(SettingsStoreTest, AnInnerBatchLeavesTheWritingToTheOuterOne) {
  SettingsStore::Batch outer(store);
  {
    SettingsStore::Batch inner(store);
    ASSERT_TRUE(store.SetINIValue("A", "k", "1", ini));
  }
  // The inner scope has ended, yet nothing is on disk; its write now waits for the outer batch
  // together with the next one.
  EXPECT_FALSE(std::filesystem::exists(ini));
  ASSERT_TRUE(store.SetINIValue("A", "j", "2", ini));
  EXPECT_TRUE(outer.commit());
  EXPECT_EQ(readBytes(ini), "[A]\r\nk=1\r\nj=2\r\n");
  // After the scope, writes go to disk at once again.
  ASSERT_TRUE(store.SetINIValue("A", "k", "3", ini));
  EXPECT_EQ(readBytes(ini), "[A]\r\nk=3\r\nj=2\r\n");
}

TEST_F(SettingsStoreTest, AFailedBatchReportsFalseAndForgetsItsWrites) {
  std::filesystem::create_directory(folder.path() / "gone");
  std::string inGone = folder.file("gone/ZD.ini");
  SettingsStore::Batch batch(store);
  // True means that the write was accepted into the batch. That its folder is gone comes out only
  // at commit.
  ASSERT_TRUE(store.SetINIValue("A", "k", "1", inGone));
  ASSERT_TRUE(store.SetINIValue("A", "k", "1", ini));
  std::filesystem::remove_all(folder.path() / "gone");
  EXPECT_FALSE(batch.commit());
  // Empty shows that the failed write was dropped; a value still held for a later try would read
  // as "1".
  EXPECT_EQ(store.GetINIValue("A", "k", inGone), "");
  EXPECT_EQ(readBytes(ini), "[A]\r\nk=1\r\n") << "the other file is still written";
}

// The disk as it is, except that each replacement waits at a gate until the
// test opens it, and fails while failing is set. It logs each replacement's
// start and end with the bytes it was given.
class GatedDisk : public FileAccess {
 public:
  std::optional<FileIdentity> stat(const std::string& path) override { return localFileAccess().stat(path); }
  std::optional<FileSnapshot> read(const std::string& path) override { return localFileAccess().read(path); }
  std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes,
                                      std::error_code& failure) override {
    // The lock is held during the real replacement and given up only while waiting at the gate. So
    // the test can read the log or open the gate while a replacement waits, and each "end" entry
    // is added after the outcome is known.
    std::unique_lock lock(mutex_);
    log_.push_back("start " + std::string(bytes));
    changed_.notify_all();
    // The wait ends after ten seconds even with the gate shut, so a test that never opens it fails
    // its checks instead of hanging.
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    std::optional<FileIdentity> written;
    if (!failing) written = localFileAccess().replace(path, bytes, failure);
    // A failing replacement leaves the disk alone and reports an I/O error with no identity.
    if (failing) failure = std::make_error_code(std::errc::io_error);
    log_.push_back("end " + std::string(bytes));
    changed_.notify_all();
    return written;
  }

  // The gate stays open from here on, so later replacements pass without waiting.
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // The log once it has this many entries (or after ten seconds).
  std::vector<std::string> logOf(std::size_t entries) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return log_.size() >= entries; });
    return log_;
  }

  // Atomic because the test sets it without taking the mutex while a background replacement may be
  // reading it.
  std::atomic<bool> failing = false;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  std::vector<std::string> log_;
};

// Has no store of its own: each test creates one as a local variable, so it is destroyed, and its
// writes finished, while the disk and the folder still exist.
class BackgroundWritingTest : public testing::Test {
 protected:
  test::ScratchFolder folder;
  std::string ini = folder.file("ZD.ini");
  GatedDisk disk;
};

TEST_F(BackgroundWritingTest, AWriteReturnsBeforeTheFileIsReplacedAndLaterWritesLandInOrder) {
  writeBytes(ini, "[Log]\r\ncounter=1\r\n");
  SettingsStore store(disk, SettingsStore::Writing::InBackground);
  ASSERT_TRUE(store.SetINIValue("Log", "counter", "2", ini));
  // Waiting for the first entry makes sure that the replacement has begun. With the gate shut
  // there is no "end" entry yet, and the file still has its old bytes.
  EXPECT_EQ(disk.logOf(1), std::vector<std::string>{"start [Log]\r\ncounter=2\r\n"})
      << "the write returned while the file was still being replaced";
  EXPECT_EQ(readBytes(ini), "[Log]\r\ncounter=1\r\n");
  EXPECT_EQ(store.GetINIValue("Log", "counter", ini), "2") << "reads see the bytes being written";
  ASSERT_TRUE(store.SetINIValue("Log", "counter", "2", ini)) << "an unchanged value waits for nothing";
  // One entry means that writing the same value again started no second replacement.
  EXPECT_EQ(disk.logOf(1).size(), 1u);

  // The gate is opened from another thread because the next write may have to wait for the
  // replacement in progress, and this thread could not open it meanwhile. The short pause makes it
  // likely that the write is called while the gate is still shut.
  std::thread opener([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    disk.open();
  });
  ASSERT_TRUE(store.SetINIValue("Log", "counter", "3", ini));
  // A thread must be joined before its object is destroyed, or the program is terminated.
  opener.join();
  EXPECT_EQ(store.GetINIValue("Log", "counter", ini), "3");
  // The second replacement starts after the first has ended. Overlapping ones would show two
  // "start" entries in a row.
  EXPECT_EQ(disk.logOf(4), (std::vector<std::string>{
                               "start [Log]\r\ncounter=2\r\n", "end [Log]\r\ncounter=2\r\n",
                               "start [Log]\r\ncounter=3\r\n", "end [Log]\r\ncounter=3\r\n"}));
  EXPECT_EQ(readBytes(ini), "[Log]\r\ncounter=3\r\n");
  EXPECT_EQ(folderListing(folder.path()), "ZD.ini\n");
}

TEST_F(BackgroundWritingTest, AFailedWriteLeavesTheOldFileForTheNextRead) {
  writeBytes(ini, "[Log]\r\ncounter=1\r\n");
  SettingsStore store(disk, SettingsStore::Writing::InBackground);
  disk.failing = true;
  disk.open();
  // Returns true although the replacement will fail, because in background mode the call does not
  // wait for the outcome.
  ASSERT_TRUE(store.SetINIValue("Log", "counter", "2", ini));
  // Waits for the "end" entry before failing is cleared; otherwise the first replacement could
  // still succeed and the test would prove nothing.
  ASSERT_EQ(disk.logOf(2).size(), 2u);
  disk.failing = false;
  ASSERT_TRUE(store.SetINIValue("Options", "sound", "0", ini));
  // The bytes hold counter=1, so the failed 2 was not carried into the next write.
  EXPECT_EQ(disk.logOf(4).back(), "end [Log]\r\ncounter=1\r\n[Options]\r\nsound=0\r\n")
      << "the next write starts from the file on disk";
  EXPECT_EQ(store.GetINIValue("Log", "counter", ini), "1");
}

TEST_F(BackgroundWritingTest, AFileNamedWithoutItsFolderIsWrittenWhereItWasNamed) {
  test::ScratchFolder elsewhere;
  // The current folder belongs to the whole process, so it is kept here and put back for the tests
  // that follow.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  {
    SettingsStore store(disk, SettingsStore::Writing::InBackground);
    // The name is relative and the replacement is held at the gate until the current folder has
    // changed. The file lands in the right place only if the path was settled when the call was
    // made.
    ASSERT_TRUE(store.SetINIValue("Path", "dir", "elsewhere", "ZD.ini"));
    std::filesystem::current_path(elsewhere.path());
    disk.open();
  }  // the store waits for its writes
  std::filesystem::current_path(before);
  EXPECT_EQ(readBytes(ini), "[Path]\r\ndir=elsewhere\r\n");
  // An empty listing shows that nothing, not even a temporary file, went to the folder that was
  // current when the replacement ran.
  EXPECT_EQ(folderListing(elsewhere.path()), "");
}

TEST_F(BackgroundWritingTest, ABatchWaitsForTheWriteBeforeItUnlessItChangesNothing) {
  SettingsStore store(disk, SettingsStore::Writing::InBackground);
  // Starts a replacement that stays at the gate, so both batches below meet a write in progress.
  ASSERT_TRUE(store.SetINIValue("A", "k", "1", ini));
  {
    SettingsStore::Batch batch(store);
    ASSERT_TRUE(store.SetINIValue("A", "k", "1", ini));
    // The batch holds the value already being written, so commit has nothing to do and returns at
    // once. Had it waited, the log would have more than the one "start" entry.
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(disk.logOf(1).size(), 1u) << "the write is still going on";
  }
  {
    SettingsStore::Batch batch(store);
    ASSERT_TRUE(store.SetINIValue("A", "j", "2", ini));
    EXPECT_EQ(store.GetINIValue("A", "k", ini), "1");
    // The gate has to be open before the scope ends, since the batch's own write waits there for
    // the one before it.
    disk.open();
  }
  // The fourth entry ends the second replacement. It holds k as well as j, so the batch was built
  // on the write before it.
  EXPECT_EQ(disk.logOf(4).back(), "end [A]\r\nk=1\r\nj=2\r\n");
}

}  // namespace
}  // namespace zd
