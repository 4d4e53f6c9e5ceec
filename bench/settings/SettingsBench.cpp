// The settings store's speed: reads and writes on a realistic ZD.ini, a
// batch of 10,000 new keys against one plain write of the same final file,
// and the cost of one write as the file grows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "settings/SettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zd-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

Scratch& scratch() {
  static Scratch folder;
  return folder;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string backgroundPath(int i) {
  return "/home/player/.local/share/zorvane-dice/backgrounds/background " + std::to_string(i) +
         ".zdcs";
}

// The installed ZD.ini after a while of play: forty backgrounds found.
std::string realisticSettings() {
  std::string bytes = readBytes(ZD_SOURCE_DIR "/data/ZD.ini");
  std::string list = "[Backgrounds]\r\nantal=40\r\n";
  for (int i = 1; i <= 40; ++i) list += "bg" + std::to_string(i) + "=" + backgroundPath(i) + "\r\n";
  std::size_t at = bytes.find("[Backgrounds]\r\nantal=0\r\n");
  bytes.replace(at, std::string("[Backgrounds]\r\nantal=0\r\n").size(), list);
  return bytes;
}

// ZD.ini with the given number of background keys, for the size series.
std::string settingsWithKeys(int keys) {
  std::string bytes = "[Options]\r\nsound=1\r\n[Backgrounds]\r\n";
  for (int i = 1; i <= keys; ++i) bytes += "bg" + std::to_string(i) + "=" + backgroundPath(i) + "\r\n";
  return bytes;
}

const char* const kReadKeys[][2] = {{"Warnings", "zero"}, {"Top10", "po7"}, {"Color", "c11"},
                                    {"Backgrounds", "bg33"}, {"Log", "counter"}};

// Reads from the cache of a file that has not changed for a while.
void BM_ReadSettled(benchmark::State& state) {
  std::string ini = scratch().file("read.ini");
  writeBytes(ini, realisticSettings());
  // A file changed less than 2 s ago is compared with the disk at every read.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  zd::SettingsStore store;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& key = kReadKeys[i++ % std::size(kReadKeys)];
    benchmark::DoNotOptimize(store.GetINIValue(key[0], key[1], ini));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadSettled);

// The first read of a file: open, read and parse it whole.
void BM_ReadFirstTime(benchmark::State& state) {
  std::string ini = scratch().file("first.ini");
  writeBytes(ini, realisticSettings());
  for (auto _ : state) {
    zd::SettingsStore store;
    benchmark::DoNotOptimize(store.GetINIValue("Top10", "po7", ini));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFirstTime);

// A write on disk (synced) and the read that follows it, as the colour scheme does.
void BM_WriteThenRead(benchmark::State& state) {
  std::string ini = scratch().file("write.ini");
  writeBytes(ini, realisticSettings());
  zd::SettingsStore store;
  long counter = 0;
  for (auto _ : state) {
    store.SetINIValue("Log", "counter", std::to_string(++counter), ini);
    benchmark::DoNotOptimize(store.GetINIValue("Log", "counter", ini));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteThenRead)->UseRealTime()->Unit(benchmark::kMicrosecond);

// 10,000 new keys in one batch, against one plain write of the same final
// file (its last key added to the file holding the other 9,999). The ratio is
// what the batch costs in plain writes.
void BM_Batch10000NewKeysAgainstOnePlainWrite(benchmark::State& state) {
  const int kKeys = 10'000;
  std::string ini = scratch().file("batch.ini");
  std::string base = realisticSettings();
  std::string finalFile;
  std::string allButLast;
  double batchSeconds = 0;
  double plainSeconds = 0;
  for (auto _ : state) {
    writeBytes(ini, base);
    zd::SettingsStore batchStore;
    auto start = Clock::now();
    {
      zd::SettingsStore::Batch batch(batchStore);
      for (int i = 1; i <= kKeys; ++i) {
        batchStore.SetINIValue("Scan", "bg" + std::to_string(i), backgroundPath(i), ini);
      }
    }
    auto batchDone = Clock::now();
    if (finalFile.empty()) {
      finalFile = readBytes(ini);
      std::string last = "bg" + std::to_string(kKeys) + "=" + backgroundPath(kKeys) + "\r\n";
      allButLast = finalFile.substr(0, finalFile.size() - last.size());
    }

    writeBytes(ini, allButLast);
    zd::SettingsStore plainStore;
    auto plainStart = Clock::now();
    plainStore.SetINIValue("Scan", "bg" + std::to_string(kKeys), backgroundPath(kKeys), ini);
    auto plainDone = Clock::now();

    double batch = std::chrono::duration<double>(batchDone - start).count();
    batchSeconds += batch;
    plainSeconds += std::chrono::duration<double>(plainDone - plainStart).count();
    state.SetIterationTime(batch);
  }
  if (readBytes(ini) != finalFile) state.SkipWithError("the two ways wrote different files");
  double n = static_cast<double>(state.iterations());
  state.counters["batch_ms"] = batchSeconds / n * 1000;
  state.counters["plain_write_ms"] = plainSeconds / n * 1000;
  state.counters["ratio"] = batchSeconds / plainSeconds;
  state.counters["file_bytes"] = static_cast<double>(finalFile.size());
}
BENCHMARK(BM_Batch10000NewKeysAgainstOnePlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// One write (replace a value, synced) as the file grows.
void BM_WriteBySize(benchmark::State& state) {
  std::string ini = scratch().file("size.ini");
  std::string bytes = settingsWithKeys(static_cast<int>(state.range(0)));
  writeBytes(ini, bytes);
  zd::SettingsStore store;
  bool on = false;
  for (auto _ : state) {
    store.SetINIValue("Options", "sound", (on = !on) ? "0" : "1", ini);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteBySize)->Arg(10)->Arg(100)->Arg(1'000)->Arg(10'000)->Arg(50'000)
    ->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
