#include "tests/support/LifecycleFakes.h"

#include <fstream>
#include <iterator>
#include <random>

#include "settings/IniDocument.h"

#include <gtest/gtest.h>

namespace zd::test {

namespace fs = std::filesystem;

const char* const kInstalledSettings =
    "[Options]\r\nsplash=312\r\nsound=1\r\nrandombg=0\r\nstretch=0\r\n"
    "[Warnings]\r\nzero=1\r\nnew=1\r\nquit=0\r\nweb=1\r\nmlist=0\r\n"
    "[Log]\r\ncounter=41\r\n"
    "[Reg]\r\ncountry=\r\n"
    "[Path]\r\nbg=\r\nbgpic=\r\n"
    "[Backgrounds]\r\nantal=0\r\n";

const char* const kInstalledInformation =
    "[Zorvane Dice]\r\ndir=\r\ndate=2001-06-15\r\n"
    "[Website]\r\nmain=https://zorvane.example/\r\n"
    "[Resources]\r\npack=\r\ndel=0\r\n";

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void putBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string iniValueIn(const fs::path& file, const char* section, const char* key) {
  const IniDocument doc = IniDocument::parse(fileBytes(file));
  const auto value = doc.find(section, key);
  // The marker lets a test tell a missing key from one with an empty value.
  return value ? std::string(*value) : "(absent)";
}

TempProgramFolder::TempProgramFolder() : previousWorkingFolder_(fs::current_path()) {
  std::random_device seed;
  // A random number in the name keeps test processes running side by side out of each other's
  // folders.
  root_ = fs::temp_directory_path() / ("zd-life-" + std::to_string(seed()));
  folder_ = root_ / "program";
  outside_ = root_ / "outside";
  fs::create_directories(folder_);
  fs::create_directories(outside_);
}

TempProgramFolder::~TempProgramFolder() {
  // Leaves the tree before deleting it, since the working folder may lie inside. The error code
  // below keeps a failed removal from throwing out of the destructor.
  fs::current_path(previousWorkingFolder_);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TempProgramFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Ends only this function; the calling test carries on with the failure recorded.
  ASSERT_TRUE(out.good()) << name;
}

bool TempProgramFolder::has(const std::string& name) const { return fs::exists(folder_ / name); }

void RecordingStartupWindow::SetCaption(const std::string& text) {
  caption = text;
  journal_.push_back("window");
}

void RecordingStartupWindow::reset() {
  // The journal is left alone, as the test owns it and the steps write to it too.
  caption.clear();
  sizeTwips.reset();
  popupRemoved = backgroundTopLeft = startupMenusEnabled = splashShown = false;
  randomBackgroundChecked.reset();
  checks.clear();
  soundOn.reset();
  splashDate.clear();
}

void RecordingStartupWindow::ShowSplash(const ReleaseInfo& release) {
  splashShown = true;
  splashDate = release.releaseDate;
  journal_.push_back("splash");
}

void RecordingSteps::LoadBackgroundFile(const std::string& path) {
  step("background");
  // Extends the entry that step has just added, giving "background " and the path. The key in
  // failAt is still plain "background"; if its function throws, this line is not reached.
  journal_.back() += " " + path;
}

void RecordingSteps::step(const std::string& name) {
  const auto fail = failAt.find(name);
  // Runs before the entry is written, so a step that throws leaves no trace in the journal. If the
  // function returns, the step is recorded as usual.
  if (fail != failAt.end()) fail->second();
  journal_.push_back(name);
}

}  // namespace zd::test
