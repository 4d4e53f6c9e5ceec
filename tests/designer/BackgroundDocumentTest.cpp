/*
 * Checks how the text of a background file is read and written back, and the arithmetic that picks
 * the part of a picture to draw. readBackgroundFile gives a variant holding either a
 * BackgroundFile or the reason for refusal as a string, so the tests ask which one is held before
 * they take it. The good cases compare values or whole files, the bad ones look for a telling word
 * in the reason. The crop tests need no file: they feed numbers to sourceRectOf and pannedCrop.
 */
#include "designer/BackgroundDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "designer/PictureCrop.h"

namespace zd {
namespace {

// Binary mode keeps CR and LF as they are on disk, which a byte for byte comparison needs. A file
// that cannot be opened gives an empty string, and readBackgroundFile refuses that.
std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::filesystem::path> shippedBackgrounds() {
  std::vector<std::filesystem::path> shipped = {ZD_SOURCE_DIR "/data/Zorvanes and swirls II.zdcs"};
  for (const auto& entry : std::filesystem::directory_iterator(ZD_SOURCE_DIR "/data/backgrounds"))
    if (entry.path().extension() == ".zdcs") shipped.push_back(entry.path());
  return shipped;
}

TEST(BackgroundDocument, EveryShippedBackgroundReadsAndWritesBackByteForByte) {
  const auto shipped = shippedBackgrounds();
  // One path is fixed and the others are found by extension, so this keeps the loop from passing
  // on a folder that has lost its files.
  ASSERT_GE(shipped.size(), 4u);
  for (const auto& path : shipped) {
    SCOPED_TRACE(path.string());
    const std::string bytes = bytesOf(path);
    const auto read = readBackgroundFile(bytes);
    // The streamed part is evaluated only when the assertion fails, that is when the variant does
    // hold the string; otherwise std::get would throw.
    ASSERT_TRUE(std::holds_alternative<BackgroundFile>(read)) << std::get<std::string>(read);
    EXPECT_EQ(backgroundFileText(std::get<BackgroundFile>(read)), bytes);
  }
}

TEST(BackgroundDocument, AFileOfAnotherHandIsReadAsTheGameReadsIt) {
  // LF lines, blanks, quotes, other keys and sections, and a key repeated: the first counts.
  std::string text = "; made by hand\n[Other]\npicture=no.bmp\n[colset]\n picture = \"sea side.jpg\" \nauthor=me\n";
  // Gives c1=1000 up to c14=14000, with c10=gold as the one value that is a name. The later c1=5
  // must not displace the 1000.
  for (int n = 1; n <= 14; ++n) text += "c" + std::to_string(n) + "=" + (n == 10 ? "gold" : std::to_string(n * 1000)) + "\n";
  text += "c1=5\n";
  const auto read = readBackgroundFile(text);
  ASSERT_TRUE(std::holds_alternative<BackgroundFile>(read)) << std::get<std::string>(read);
  const BackgroundFile& file = std::get<BackgroundFile>(read);
  EXPECT_EQ(file.picture, "sea side.jpg");
  // The text has no version key, so this is the value the reader fills in.
  EXPECT_EQ(file.version, "1");
  EXPECT_EQ(file.scheme.value(1), "1000");
  EXPECT_EQ(file.scheme.value(10), "gold");
}

TEST(BackgroundDocument, AHostileFileIsRefusedWithItsReason) {
  std::string good = "[Colset]\r\npicture=a.bmp\r\n";
  for (int n = 1; n <= 14; ++n) good += "c" + std::to_string(n) + "=" + (n == 10 ? "GOLD" : "255") + "\r\n";
  // Changes the first match only. The text sought must occur in the good file: otherwise find
  // gives npos and replace throws.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The NUL case passes its length of 6, as a plain C string would end after the "a". 16777216 is
  // 256 * 256 * 256, one more than white.
  for (const Case& c : {Case{"empty", "", "no picture"}, Case{"no section", "picture=a.bmp\r\n", "no picture"},
                        Case{"NUL byte", replaced("a.bmp", std::string("a\0.bmp", 6)), "control bytes"},
                        Case{"escape byte", replaced("c3=255", "c3=\x1b[2J"), "control bytes"},
                        Case{"too large", good + std::string(70 * 1024, ';'), "larger"},
                        Case{"a colour that is text", replaced("c3=255", "c3=red"), "c3"},
                        Case{"a colour beyond white", replaced("c3=255", "c3=16777216"), "c3"},
                        Case{"a negative colour", replaced("c3=255", "c3=-1"), "c3"},
                        Case{"a value missing", replaced("c14=255\r\n", ""), "c14"},
                        Case{"a set that is a path", replaced("c10=GOLD", "c10=../GOLD"), "c10"}}) {
    SCOPED_TRACE(c.name);
    const auto read = readBackgroundFile(c.bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_NE(std::get<std::string>(read).find(c.reason), std::string::npos) << std::get<std::string>(read);
  }
  // The unchanged text is accepted, so each refusal of a changed copy comes from its one change.
  EXPECT_TRUE(std::holds_alternative<BackgroundFile>(readBackgroundFile(good)));
}

TEST(BackgroundDocument, OnlyPlainNamesAreWrittenBesideTheFile) {
  for (const char* name : {"sea.bmp", "My sea 2.jpg", "a-b_c.bmp"}) EXPECT_TRUE(isPlainPictureName(name)) << name;
  for (const char* name : {"", ".", "..", "../x.bmp", "a/b.bmp", "a\\b.bmp", " lead.bmp", "tab\t.bmp", "q\".bmp", "\xc3\xa9.bmp"})
    EXPECT_FALSE(isPlainPictureName(name)) << name;
}

// Whatever the picture's shape, zoom and centre, the part drawn lies inside
// it and has the area's shape, so the area is covered edge to edge.
TEST(PictureCrop, ThePartDrawnAlwaysLiesInsideThePicture) {
  const int area[2] = {552, 421};
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{552, 421}, {4000, 300}, {300, 4000}, {1, 1}, {1920, 1080}}) {
    for (double zoom : {0.2, 1.0, 2.5, 100.0}) {
      for (double centre : {-3.0, 0.0, 0.3, 1.0, 7.0}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " zoom " + std::to_string(zoom) + " centre " + std::to_string(centre));
        // Zooms below 1 and centres outside 0 to 1 are asked for on purpose: centre -3 also gives
        // 4 for the other axis. In a 4000x300 picture the largest part of the area's shape is
        // about 393 by 300, so zoom 0.2 cannot be given anything bigger.
        const SourceRect s = sourceRectOf(w, h, area[0], area[1], {zoom, centre, 1 - centre});
        EXPECT_GE(s.x, -1e-9);
        EXPECT_GE(s.y, -1e-9);
        EXPECT_LE(s.x + s.width, w + 1e-9);
        EXPECT_LE(s.y + s.height, h + 1e-9);
        EXPECT_NEAR(s.width / s.height, double(area[0]) / area[1], 1e-9);
      }
    }
  }
  // A drag moves the picture with the pointer: its content goes right, so the part drawn goes left.
  const Crop moved = pannedCrop(2000, 2000, 552, 421, {2.0, 0.5, 0.5}, 10, 0);
  EXPECT_LT(moved.centreX, 0.5);
  // The drag is 10 across and 0 down, so the vertical centre must not shift at all.
  EXPECT_DOUBLE_EQ(moved.centreY, 0.5);
}

}  // namespace
}  // namespace zd
