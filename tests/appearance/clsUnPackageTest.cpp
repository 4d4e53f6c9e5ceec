/*
 * Tests the package reader clsUnPackage, the unpacking step built on it, and the package writer,
 * on real files in a scratch folder. Packages come from the writer, or are put together byte by
 * byte where the writer would refuse them. Direct tests set up a reader and extract single names;
 * the others run the whole step, which takes the package path from the information file, fills the
 * program folder and stores the list of written names. That list links one run to the next, since
 * it decides which existing files may be replaced.
 */
#include "appearance/clsUnPackage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "appearance/PackageUnpacking.h"
#include "appearance/PackageWriter.h"
#include "settings/SettingsStore.h"
#include "tests/appearance/AppearanceDoubles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/RecordingModalBoxes.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::folderListing;
using test::readBytes;
using test::writeBytes;

// Names that a package must not write. Other tests ask for them in different letter case, so the
// comparison has to ignore case.
const std::vector<std::string> kOwned = {"ZD.ini", "Current.zdc", "global.zdc", "dice.wav", "zorvane-dice"};

// The pattern repeats every 251 bytes, which does not divide the chunk size of 2048: a chunk
// copied to the wrong place or twice is off by 40 positions and shows up in the comparison.
std::string bytesOfSize(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i * 7 % 251));
  return bytes;
}

// A directory entry written by hand: name length, then the size, little-endian.
std::string entry(std::uint8_t nameLength, std::int32_t size) {
  std::string out(1, static_cast<char>(nameLength));
  // Going through unsigned makes the shifts well defined for a negative size, so -1 is written as
  // four 0xFF bytes.
  const auto v = static_cast<std::uint32_t>(size);
  // Lowest byte first: 5000 is 0x1388, so entry(5, 5000) gives 05 88 13 00 00.
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
  return out;
}

class PackageTest : public ::testing::Test {
 protected:
  // The information file and the package lie beside the program folder, not in it, so listings of
  // that folder show only what unpacking put there.
  PackageTest() {
    fs::create_directories(program);
    writeBytes(infoFile, "[Resources]\npack=" + packagePath + "\ndel=0\n");
  }
  // Each call gives a fresh reader that has not read the package and knows of no earlier
  // unpacking, so it keeps any file already at a name.
  clsUnPackage reader() {
    clsUnPackage r(kOwned);
    r.Buffer("2048");
    r.Package(packagePath);
    r.Destination(program.string());
    return r;
  }
  void unpack() {
    UnpackServices services{store, infoFile, program.string(), boxes, view, kOwned};
    UnpackBackgroundPackage(services);
  }
  // The del value is the count, and the names follow as del1, del2 and so on. A count that is not
  // a number makes stoi throw, which fails the test.
  std::vector<std::string> delList() {
    std::vector<std::string> names;
    const int count = std::stoi(store.GetINIValue("Resources", "del", infoFile));
    for (int i = 1; i <= count; ++i) names.push_back(store.GetINIValue("Resources", "del" + std::to_string(i), infoFile));
    return names;
  }

  // The folder is declared first because the paths below are built from it, and it is therefore
  // also destroyed last.
  test::ScratchFolder folder;
  fs::path program = folder.path() / "program";
  std::string packagePath = folder.file("backgrounds.lbfp");
  std::string infoFile = folder.file("Current.zdc");
  SettingsStore store;
  test::RecordingModalBoxes boxes;
  test::RecordingAppearanceView view;
};

TEST_F(PackageTest, TheWorkedExampleUnpacksToItsBytesAndIsListed) {
  const std::string zdcs = bytesOfSize(100, 'a');
  const std::string jpg = bytesOfSize(5000, 'J');
  // The header takes 8 bytes, the two entries 5 each and the names 6 + 5, which puts the first
  // file at 8 + 10 + 11 = 29. The three bytes after the signature are zero here and ZD1 in other
  // tests; the reader takes both. The explicit length is needed because a literal would end at its
  // first zero.
  const std::string package = "LBFP" + std::string("\0\0\0", 3) + "\x02" + entry(6, 100) + entry(5, 5000) +
                              "a.zdcsa.jpg" + zdcs + jpg;
  ASSERT_EQ(package.size(), 5129u);  // a.zdcs at 29 … 128, a.jpg at 129 … 5128
  EXPECT_EQ(package.substr(29, 100), zdcs);
  writeBytes(packagePath, package);

  clsUnPackage r = reader();
  ASSERT_TRUE(r.Initialise());
  EXPECT_EQ(r.NumberOfFiles(), 2);
  EXPECT_EQ(r.GetFilename(0), "a.zdcs");
  EXPECT_EQ(r.GetFilename(1), "a.jpg");
  EXPECT_EQ(r.GetFilename(2), "");

  unpack();
  EXPECT_EQ(readBytes((program / "a.zdcs").string()), zdcs);
  EXPECT_EQ(readBytes((program / "a.jpg").string()), jpg);
  // The exact listing also proves that no temporary file stays behind.
  EXPECT_EQ(folderListing(program), "a.jpg\na.zdcs\n");
  EXPECT_EQ(delList(), (std::vector<std::string>{"a.zdcs", "a.jpg"}));
  EXPECT_TRUE(boxes.messages().empty());
  EXPECT_EQ(view.journal, (std::vector<std::string>{"busy", "not busy"}));
}

TEST_F(PackageTest, EntriesAroundTheChunkSizeAreCopiedToTheirSizes) {
  std::vector<PackedFile> files;
  // Sizes just below, at and above one and two chunks catch a lost or doubled last piece, and 0
  // covers an empty file.
  for (std::size_t size : {0u, 1u, 2047u, 2048u, 2049u, 4095u, 4096u, 100000u})
    files.push_back({"f" + std::to_string(size), bytesOfSize(size, static_cast<char>(size))});
  writeBytes(packagePath, *packageBytes(files));
  // The buffer setting may change how the copy is done but not its result, even when it is zero,
  // negative or no number.
  for (const char* buffer : {"2048", "0", "-5", "7", "32767", "32768", "lots"}) {
    SCOPED_TRACE(buffer);
    clsUnPackage r = reader();
    r.Buffer(buffer);
    for (const PackedFile& file : files) {
      SCOPED_TRACE(file.name);
      // A new reader would keep the file from the previous round and refuse to write, so it has to
      // go first.
      fs::remove(program / file.name);
      ASSERT_TRUE(r.ExtractFile(file.name));  // reads the header itself
      EXPECT_EQ(readBytes((program / file.name).string()), file.bytes);
    }
  }
}

// The two packed names are equal when case is ignored, so the later one supplies the bytes, while
// the file on disk gets the spelling the caller used.
TEST_F(PackageTest, NamesMatchInAnyCaseTheLastOneCountingAndAreWrittenAsAsked) {
  writeBytes(packagePath, *packageBytes({{"a.jpg", "first"}, {"A.jpg", "second"}, {"b.zdcs", "b"}}));
  clsUnPackage r = reader();
  EXPECT_TRUE(r.ExtractFile("A.JPG"));
  EXPECT_EQ(readBytes((program / "A.JPG").string()), "second");
  // A name packed twice is extracted twice: what this unpacking wrote, it may write again.
  EXPECT_TRUE(r.ExtractFile("A.JPG"));
  EXPECT_EQ(readBytes((program / "A.JPG").string()), "second");
  EXPECT_FALSE(r.ExtractFile("c.zdcs"));
  EXPECT_EQ(folderListing(program), "A.JPG\n");

  EXPECT_TRUE(r.Remove("A.JPG"));
  EXPECT_FALSE(r.Remove("A.JPG"));
  // Seen from the program folder this names the existing information file, so it is the name check
  // that must refuse it.
  EXPECT_FALSE(r.Remove("../Current.zdc"));
  EXPECT_TRUE(fs::exists(infoFile));
}

TEST_F(PackageTest, AnUnusablePackageShowsItsBoxAndUnpacksNothing) {
  const std::string good = *packageBytes({{"a.zdcs", "x"}});
  struct Case {
    const char* name;
    std::string pack;   // the pack value
    std::string bytes;  // written at packagePath unless empty
  };
  // The bad signature case differs from a good package in one letter, and the one without files
  // has a complete header with a count of zero.
  const Case cases[] = {
      {"empty pack value", "", good},
      {"missing file", folder.file("gone.lbfp"), ""},
      {"bad signature", packagePath, "LBFQ" + good.substr(4)},
      {"no files", packagePath, "LBFPZD1" + std::string(1, '\0')},
      {"a folder", folder.path().string(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    // For the two cases without bytes, the pack value points elsewhere and the package file is
    // left alone.
    if (!c.bytes.empty()) writeBytes(packagePath, c.bytes);
    store.SetINIValue("Resources", "pack", c.pack, infoFile);
    unpack();
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, "Specified package not found.");
    EXPECT_EQ(boxes.messages()[0].title, "");  // the application's title
    EXPECT_EQ(boxes.messages()[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(folderListing(program), "");
    EXPECT_EQ(store.GetINIValue("Resources", "del", infoFile), "0");
  }
}

TEST_F(PackageTest, AHostileDirectoryIsRefusedByInitialise) {
  const std::string good = *packageBytes({{"a.zdcs", std::string(10, 'z')}, {"b.jpg", std::string(20, 'y')}});
  struct Case {
    const char* name;
    std::string bytes;
  };
  // In the second case the header, entry and name end at 14 and four bytes follow, so a size of 5
  // is one too many. A size of 2^31 - 1 would overflow a 32-bit sum of offset and size. 255
  // entries alone would need 1275 bytes.
  std::vector<Case> cases = {
      {"size of -1", "LBFPZD1\x01" + entry(1, -1) + "a"},
      {"size past the end", "LBFPZD1\x01" + entry(1, 5) + "a1234"},
      {"size of 2^31 - 1", "LBFPZD1\x01" + entry(1, 0x7FFFFFFF) + "a1234"},
      {"255 files in a short file", "LBFPZD1\xFF" + entry(1, 0) + entry(1, 0)},
      {"names past the end", "LBFPZD1\x01" + entry(200, 0) + "abc"},
  };
  // The files in a package fill it to its end, so cutting even one byte must lead to refusal.
  for (std::size_t length = 0; length < good.size(); ++length)
    cases.push_back({"truncated valid package", good.substr(0, length)});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
    writeBytes(packagePath, c.bytes);
    clsUnPackage r = reader();
    EXPECT_FALSE(r.Initialise());
    EXPECT_EQ(r.NumberOfFiles(), 0);
    EXPECT_FALSE(r.ExtractFile("a"));
    EXPECT_FALSE(r.ExtractFile("a.zdcs"));
  }
  // The uncut package is accepted, so the refusals above come from the cuts.
  writeBytes(packagePath, good);
  EXPECT_TRUE(reader().Initialise());
}

TEST_F(PackageTest, OnlyPlainNamesThatTheProgramDoesNotOwnAreWrittenAndListed) {
  // The name with a zero inside needs its length given, or it would shrink to the harmless "nul".
  const std::vector<std::string> hostile = {
      "../x", "/etc/x", "a\\..\\x", "C:x", "", ".", "..", "ZD.ini", "zd.INI", "CURRENT.ZDC", "Global.zdc",
      "DICE.WAV", "zorvane-dice", "a\nb", std::string("nul\0x", 5), "tab\tx",
      // Hidden names: the install mark, the writers' temporaries, any other.
      ".installed", ".ZD.ini.4711-1.tmp", ".zd-unpack-7", ".hidden.zdcs",
  };
  std::vector<PackedFile> files{{"good.zdcs", "good"}};
  std::string package = "LBFPZD1" + std::string(1, static_cast<char>(hostile.size() + 1));
  // Written by hand: the writer refuses these names itself.
  std::string names = "good.zdcs";
  package += entry(9, 4);
  // The format holds all entries first, then all names, then all contents in the same order, so
  // names are collected apart and appended after the loop.
  for (const std::string& name : hostile) {
    package += entry(static_cast<std::uint8_t>(name.size()), 3);
    names += name;
  }
  package += names + "good";
  for (std::size_t i = 0; i < hostile.size(); ++i) package += "bad";
  writeBytes(packagePath, package);
  // Seen from the program folder, "../x" is this file; its text shows whether a packed name got
  // out.
  writeBytes(folder.file("x"), "mine");
  writeBytes((program / "ZD.ini").string(), "[Options]\n");

  unpack();
  EXPECT_EQ(delList(), (std::vector<std::string>{"good.zdcs"}));
  EXPECT_EQ(folderListing(program), "ZD.ini\ngood.zdcs\n");
  EXPECT_EQ(readBytes((program / "ZD.ini").string()), "[Options]\n");
  EXPECT_EQ(readBytes(folder.file("x")), "mine");
  EXPECT_FALSE(fs::exists("/etc/x"));

  // Asking for a name directly must fail as well, not just the walk through the directory.
  clsUnPackage r = reader();
  for (const std::string& name : hostile) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(r.ExtractFile(name));
  }
  // A name's length is stored in one byte, so 255 is the limit.
  EXPECT_FALSE(r.ExtractFile(std::string(300, 'n')));  // longer than a packed name can be
}

TEST_F(PackageTest, ALinkPlantedAtANameIsNeverWrittenThrough) {
  writeBytes(packagePath, *packageBytes({{"a.jpg", "packed"}}));
  writeBytes(folder.file("target"), "player's own");
  fs::create_symlink(folder.file("target"), program / "a.jpg");
  EXPECT_FALSE(reader().ExtractFile("a.jpg")) << "not written before: kept";
  EXPECT_TRUE(fs::is_symlink(program / "a.jpg"));
  clsUnPackage r = reader();
  // The match with earlier names ignores case. Replacing the link itself, rather than opening it,
  // is what leaves the target's text unchanged.
  r.WrittenBefore({"A.JPG"});
  EXPECT_TRUE(r.ExtractFile("a.jpg")) << "written before: the link is replaced";
  EXPECT_EQ(readBytes(folder.file("target")), "player's own");
  EXPECT_FALSE(fs::is_symlink(program / "a.jpg"));
  EXPECT_EQ(readBytes((program / "a.jpg").string()), "packed");
}

// A file at a packed name that no earlier unpacking wrote is the player's
// (their own background) or the program's (a shipped sound): it is kept and
// not listed, so that the clean-up at exit leaves it too. A name that the
// list of a start killed before its clean-up still names is the package's.
TEST_F(PackageTest, AFileNotWrittenByAnEarlierUnpackingIsKeptAndNotListed) {
  writeBytes(packagePath, *packageBytes({{"Mine.zdcs", "packed"}, {"dice.wav", "sound"}, {"a.jpg", "new"},
                                         {"b.jpg", "newer"}, {"new.zdcs", "n"}}));
  writeBytes((program / "Mine.zdcs").string(), "player's own");
  writeBytes((program / "dice.wav").string(), "sound");  // the same bytes, shipped
  writeBytes((program / "a.jpg").string(), "old");
  writeBytes((program / "b.jpg").string(), "newer");
  // Replaces the empty list from the constructor. B.jpg matches the packed b.jpg, and the new list
  // takes the package's spelling.
  writeBytes(infoFile, "[Resources]\npack=" + packagePath + "\ndel=2\ndel1=a.jpg\ndel2=B.jpg\n");
  unpack();
  EXPECT_EQ(readBytes((program / "Mine.zdcs").string()), "player's own");
  EXPECT_EQ(readBytes((program / "a.jpg").string()), "new");
  EXPECT_EQ(readBytes((program / "new.zdcs").string()), "n");
  // The file b.jpg already held the packed bytes but is listed all the same, so the clean-up still
  // covers it.
  EXPECT_EQ(delList(), (std::vector<std::string>{"a.jpg", "b.jpg", "new.zdcs"}));
  EXPECT_EQ(folderListing(program), "Mine.zdcs\na.jpg\nb.jpg\ndice.wav\nnew.zdcs\n");
}

// A start after one killed before its clean-up unpacks the same package
// again: a file written before that already holds the packed bytes is left
// as it is, anything else at the name is replaced.
TEST_F(PackageTest, OnlyAFileThatAlreadyHoldsThePackedBytesIsLeftAsItIs) {
  const std::string packed = bytesOfSize((1 << 20) + 10, 'p');  // more than one read
  // Only the final byte differs, so a comparison that stops early would take the two for equal.
  std::string lastByteOther = packed;
  lastByteOther.back() = static_cast<char>(lastByteOther.back() + 1);
  writeBytes(packagePath, *packageBytes({{"a.jpg", packed}}));
  writeBytes(folder.file("same"), packed);
  const struct {
    const char* name;
    std::function<void(const fs::path&)> plant;
    bool kept;
  } cases[] = {
      {"the same bytes", [&](const fs::path& at) { writeBytes(at.string(), packed); }, true},
      {"other bytes in the last read", [&](const fs::path& at) { writeBytes(at.string(), lastByteOther); }, false},
      {"the bytes and more", [&](const fs::path& at) { writeBytes(at.string(), packed + "x"); }, false},
      {"a link to the same bytes", [&](const fs::path& at) { fs::create_symlink(folder.file("same"), at); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path at = program / "a.jpg";
    fs::remove(at);
    c.plant(at);
    struct stat before {};
    // lstat looks at a link itself and not at its target, so the planted link is what gets
    // compared.
    ASSERT_EQ(::lstat(at.c_str(), &before), 0);
    clsUnPackage r = reader();
    r.WrittenBefore({"a.jpg"});
    EXPECT_TRUE(r.ExtractFile("a.jpg"));
    struct stat after {};
    ASSERT_EQ(::lstat(at.c_str(), &after), 0);
    // Contents are equal in every case afterwards; only the inode number tells a file left alone
    // from one replaced.
    EXPECT_EQ(after.st_ino == before.st_ino, c.kept);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_EQ(readBytes(at.string()), packed);
    EXPECT_EQ(folderListing(program), "a.jpg\n");
  }
  EXPECT_EQ(readBytes(folder.file("same")), packed);
}

TEST_F(PackageTest, ACopyThatFailsLeavesNothingAndIsNotListed) {
  writeBytes(packagePath, *packageBytes({{"a.jpg", std::string(5000, 'a')}, {"sub", "x"}, {"b.zdcs", "b"}}));
  // The inner folder keeps this one from being empty, so a plain remove cannot clear the way for
  // the file.
  fs::create_directories(program / "sub" / "inner");  // a folder where the file would go
  clsUnPackage r = reader();
  ASSERT_TRUE(r.Initialise());
  // The reader keeps the directory it read with the full size of 5000, so the copy runs out of
  // bytes on the way.
  fs::resize_file(packagePath, 4000);  // shorter now than when its directory was read
  EXPECT_FALSE(r.ExtractFile("a.jpg"));
  EXPECT_EQ(folderListing(program), "sub\n");

  writeBytes(packagePath, *packageBytes({{"a.jpg", std::string(5000, 'a')}, {"sub", "x"}, {"b.zdcs", "b"}}));
  unpack();
  // The failure at "sub" does not end the run: the file after it is still written and listed.
  EXPECT_EQ(delList(), (std::vector<std::string>{"a.jpg", "b.zdcs"}));
  EXPECT_EQ(folderListing(program), "a.jpg\nb.zdcs\nsub\n");
}

TEST(PackageDestination, DropsTrailingBlanksAndEndsInASeparator) {
  test::ScratchFolder folder;
  writeBytes(folder.file("p.lbfp"), *packageBytes({{"a.zdcs", "x"}}));
  for (const std::string& destination : {folder.path().string(), folder.path().string() + "/  ",
                                         folder.path().string() + "\\"}) {
    SCOPED_TRACE(destination);
    clsUnPackage r({});
    r.Package(folder.file("p.lbfp"));
    r.Destination(destination);
    EXPECT_TRUE(r.ExtractFile("a.zdcs"));
    EXPECT_EQ(readBytes(folder.file("a.zdcs")), "x");
    // Frees the name for the next round, whose new reader would otherwise keep the file and fail.
    ASSERT_TRUE(r.Remove("a.zdcs"));
  }
}

TEST(PackageWriter, RefusesWhatThePackageCannotHold) {
  EXPECT_FALSE(packageBytes({}));
  EXPECT_FALSE(packageBytes({{"../a", "x"}}));
  // The number of files is stored in one byte, so 255 is the most. The accepted package repeats
  // one name, so duplicates are no reason to refuse.
  EXPECT_FALSE(packageBytes(std::vector<PackedFile>(256, {"a", "x"})));
  EXPECT_TRUE(packageBytes(std::vector<PackedFile>(255, {"a", "x"})));
}

}  // namespace
}  // namespace zd
