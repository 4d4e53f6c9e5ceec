// A power cut right after a first start: an ext4 file system on a loop
// device is shut down the moment the install returns, without flushing its
// log, as a machine losing power would leave it; mounted again, every
// installed file must be whole. Runs only where it can (as root, with loop
// devices); skipped with the reason elsewhere, and without mkfs.ext4 (failed
// on CI, whose test command installs it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "lifecycle/ShippedFiles.h"
#include "tests/support/LifecycleFakes.h"
#include "tests/support/RequiredPrograms.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// ext4's shutdown (the same number as XFS_IOC_GOINGDOWN), and its flag for
// "drop what the log holds in memory".
constexpr unsigned long kShutdown = _IOR('X', 125, unsigned int);
constexpr unsigned int kNoLogFlush = 2;

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class LoopMount {
 public:
  LoopMount(fs::path image, fs::path at) : image_(std::move(image)), at_(std::move(at)) {}
  ~LoopMount() { unmount(); }
  LoopMount(const LoopMount&) = delete;
  LoopMount& operator=(const LoopMount&) = delete;

  bool mount() {
    mounted_ = run("mount -o loop " + quoted(image_) + " " + quoted(at_)) == 0;
    return mounted_;
  }
  void unmount() {
    if (mounted_) run("umount " + quoted(at_));
    mounted_ = false;
  }

 private:
  fs::path image_;
  fs::path at_;
  bool mounted_ = false;
};

TEST(PowerCutTest, EveryInstalledFileIsWholeAfterAShutdownWithoutLogFlush) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a loop file system needs root";
  TempProgramFolder temp;
  const fs::path image = temp.outside() / "disk.img";
  const fs::path mountPoint = temp.outside() / "mnt";
  fs::create_directories(mountPoint);
  putBytes(image, "");
  fs::resize_file(image, 64 * 1024 * 1024);
  ZD_REQUIRE_PROGRAMS("mkfs.ext4");
  ASSERT_EQ(run("mkfs.ext4 -q -F " + quoted(image)), 0);
  LoopMount disk(image, mountPoint);
  if (!disk.mount()) GTEST_SKIP() << "this machine cannot mount a loop device";

  // The shipped set: the real settings files, and sounds and a picture large
  // enough that the file system writes them out late.
  const fs::path installed = temp.path();
  for (const char* name : {"ZD.ini", "Current.zdc", "global.zdc"}) {
    fs::copy_file(fs::path(ZD_SOURCE_DIR) / "data" / name, installed / name);
  }
  std::mt19937 noise(7);
  for (const char* name : {"dice.wav", "pop.wav", "all.wav", "bonus.wav", "popup.wav", "top10.wav",
                           "points.wav", "score.wav", "Zorvanes and swirls II.bmp"}) {
    std::string bytes(200000, '\0');
    for (char& c : bytes) c = static_cast<char>(noise());
    putBytes(installed / name, bytes);
  }

  const fs::path folder = mountPoint / "home";
  fs::create_directories(folder);
  ::sync();  // the folder itself is not the install's to make durable
  ASSERT_FALSE(InstallDefaults(installed, folder));

  const int fd = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  unsigned int flags = kNoLogFlush;
  const int shutDown = ::ioctl(fd, kShutdown, &flags);
  ::close(fd);
  if (shutDown != 0) GTEST_SKIP() << "this kernel cannot shut an ext4 file system down";
  disk.unmount();
  ASSERT_TRUE(disk.mount());

  for (const std::string& name : ShippedFileNames(installed)) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(folder / name));
    ASSERT_EQ(fs::file_size(folder / name), fs::file_size(installed / name));
    EXPECT_TRUE(fileBytes(folder / name) == fileBytes(installed / name));
  }
}

}  // namespace
}  // namespace zd::test
