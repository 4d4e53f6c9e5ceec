// The background scan and the package reader against the system's own tools
// on the same data in the same run:
//  - the scan over generated trees (10,000 files in 1,000 folders, and
//    100,000 in 10,000; every fifth file a background) against
//    `find ROOT -iname '*.zdcs'`, with the scan's one batched settings write
//    measured apart (BatchedWrite of as many keys);
//  - unpacking one 64 MiB packed file against `cp` of the same bytes.
// The counters ratio_to_find and throughput_vs_cp carry the comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "appearance/AppearanceView.h"
#include "appearance/BackgroundLibrary.h"
#include "appearance/PackageWriter.h"
#include "appearance/clsUnPackage.h"
#include "settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "zd-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

Scratch& scratch() {
  static Scratch folder;
  return folder;
}

// Ten files a folder, ten folders a level; every fifth file a background.
fs::path tree(int files) {
  const fs::path root = scratch().path() / ("tree" + std::to_string(files));
  if (fs::exists(root)) return root;
  const int folders = files / 10;
  for (int f = 0; f < folders; ++f) {
    fs::path folder = root;
    for (int level = f; level > 0; level /= 10) folder /= "F" + std::to_string(level % 10);
    folder /= "leaf" + std::to_string(f);
    fs::create_directories(folder);
    for (int i = 0; i < 10; ++i) {
      const bool background = (f * 10 + i) % 5 == 0;
      std::ofstream(folder / ("file" + std::to_string(i) + (background ? ".ZdCs" : ".jpg"))) << "x";
    }
  }
  return root;
}

class QuietWindow : public zd::AppearanceMenu, public zd::BusyWindow {
 public:
  bool isChecked(zd::AppearanceItem) const override { return false; }
  void setChecked(zd::AppearanceItem, bool) override {}
  void setEnabled(zd::AppearanceItem, bool) override {}
  void setBusy(bool) override {}
  void letEventsThrough() override {}
};

double secondsOf(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error(command + " failed");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Scan(benchmark::State& state) {
  const fs::path root = tree(static_cast<int>(state.range(0)));
  const std::string settings = (scratch().path() / "ZD.ini").string();
  zd::SettingsStore store;
  QuietWindow window;
  zd::BackgroundLibrary library({store, settings, window, window});
  const std::string find = "find '" + root.string() + "' -iname '*.zdcs' >/dev/null";
  int found = 0;
  double scanning = 0;
  double finding = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    found = library.BackgroundScan(root.string());
    scanning += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    finding += secondsOf(find);  // in turn with the scan, under the same load
    state.ResumeTiming();
  }
  state.counters["found"] = found;
  state.counters["ratio_to_find"] = scanning / finding;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Scan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_Find(benchmark::State& state) {
  const fs::path root = tree(static_cast<int>(state.range(0)));
  for (auto _ : state) secondsOf("find '" + root.string() + "' -iname '*.zdcs' >/dev/null");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Find)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The scan's writes alone: as many list keys as it finds, in one batch.
void BM_BatchedWrite(benchmark::State& state) {
  const std::string settings = (scratch().path() / "batch.ini").string();
  const fs::path root = tree(static_cast<int>(state.range(0)));
  zd::SettingsStore store;
  const int keys = static_cast<int>(state.range(0)) / 5;
  for (auto _ : state) {
    zd::SettingsStore::Batch batch(store);
    for (int i = 1; i <= keys; ++i)
      store.SetINIValue("Backgrounds", "bg" + std::to_string(i), root.string() + "/leaf/file0.ZdCs", settings);
    store.SetINIValue("Backgrounds", "antal", std::to_string(keys), settings);
    batch.commit();
  }
}
BENCHMARK(BM_BatchedWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

constexpr std::size_t kPackedBytes = 64u << 20;

const fs::path& package() {
  static const fs::path path = [] {
    const fs::path file = scratch().path() / "big.lbfp";
    std::string bytes(kPackedBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 24);
    std::ofstream out(file, std::ios::binary);
    const std::string packed = *zd::packageBytes({{"big.jpg", bytes}});
    out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    std::ofstream(scratch().path() / "plain.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }();
  return path;
}

// Buffer 2048 as start-up sets it, and the largest the reader takes.
void BM_Unpack(benchmark::State& state) {
  const fs::path out = scratch().path() / "unpacked";
  fs::create_directories(out);
  zd::clsUnPackage reader({});
  reader.Buffer(std::to_string(state.range(0)));
  reader.Package(package().string());
  reader.Destination(out.string());
  if (!reader.Initialise()) state.SkipWithError("the package does not read");
  const fs::path copies = scratch().path() / "cp-out";
  fs::create_directories(copies);
  const std::string cp = "cp '" + (scratch().path() / "plain.bin").string() + "' '" + copies.string() + "/'";
  double unpacking = 0;
  double copying = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!reader.ExtractFile("big.jpg")) state.SkipWithError("extraction failed");
    unpacking += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    copying += secondsOf(cp);  // in turn with the unpacking, under the same load
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kPackedBytes));
  state.counters["throughput_vs_cp"] = copying / unpacking;
}
BENCHMARK(BM_Unpack)->Arg(2048)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Cp(benchmark::State& state) {
  package();
  const fs::path out = scratch().path() / "cp-out";
  fs::create_directories(out);
  for (auto _ : state) secondsOf("cp '" + (scratch().path() / "plain.bin").string() + "' '" + out.string() + "/'");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kPackedBytes));
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
