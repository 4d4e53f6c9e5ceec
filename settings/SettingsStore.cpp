#include "settings/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <new>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "settings/IniDocument.h"

namespace zd {

namespace {

constexpr std::size_t kMaxValueLength = 1023;
// File times can be coarser than the clock (up to 2 s on some file systems),
// so a file changed this recently may change again without its identity
// changing: such a copy is checked against the bytes on disk at its next use.
constexpr std::int64_t kSettledAfterNs = 2'000'000'000;

const char* const kReadSource = "GetINIValue";
const char* const kReadDescription = "Cannot read from INI File.";
const char* const kWriteSource = "SetINIValue";
const char* const kWriteDescription = "Cannot write to INI file.";

std::int64_t wallClockNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct PendingWrite {
  std::string section;
  std::string key;
  std::string value;
};

// A replacement's outcome: the new file's identity, or why it failed.
struct Replaced {
  std::optional<FileIdentity> identity;
  std::error_code failure;
};

struct CachedFile {
  bool loaded = false;
  bool exists = false;
  bool settled = false;  // its modification time was old enough when it was read
  FileIdentity identity;
  std::string diskBytes;
  IniDocument document;               // the file on disk with the pending writes applied
  std::vector<PendingWrite> pending;  // a batch's writes, not yet on disk
  // The worker's replacement of the file with diskBytes, while it may run.
  std::future<Replaced> writing;

  bool beingWritten() const {
    return writing.valid() && writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }
};

}  // namespace

struct SettingsStore::Impl {
  Impl(FileAccess& access, Writing writing) : disk(access), inBackground(writing == Writing::InBackground) {}
  ~Impl() {
    for (auto& [path, file] : files) {
      if (file.writing.valid()) file.writing.wait();
    }
  }
  FileAccess& disk;
  const bool inBackground;
  std::unordered_map<std::string, CachedFile> files;
  // Why the last replacement of a file failed, until settle() tells it.
  std::unordered_map<std::string, std::error_code> failures;
  int batchDepth = 0;
  bool createsMissingFiles = true;

  // The file as it is on disk now (plus the batch's writes). Inside a batch a
  // file with pending writes is taken as cached: the commit validates it. A
  // file being written is taken as the bytes being written.
  CachedFile& current(const std::string& path) {
    CachedFile& file = files[path];
    if (batchDepth > 0 && !file.pending.empty()) return file;
    if (file.beingWritten()) return file;
    if (file.writing.valid()) finishWriting(path, file);
    std::optional<FileIdentity> identity = disk.stat(path);
    if (identity && file.exists && *identity == file.identity && file.settled) return file;
    if (!identity) {
      if (!file.loaded || file.exists) load(file, std::nullopt);
      return file;
    }
    std::int64_t readAt = wallClockNs();
    load(file, disk.read(path));
    file.settled = file.exists && readAt - std::max(file.identity.modifiedNs,
                                                    file.identity.changedNs) >= kSettledAfterNs;
    return file;
  }

  static void load(CachedFile& file, std::optional<FileSnapshot> snapshot) {
    bool sameBytes = file.loaded && file.exists == snapshot.has_value() &&
                     (!snapshot || snapshot->bytes == file.diskBytes);
    file.loaded = true;
    file.exists = snapshot.has_value();
    if (snapshot) file.identity = snapshot->identity;
    if (sameBytes) return;
    file.diskBytes = snapshot ? std::move(snapshot->bytes) : std::string();
    file.document = IniDocument::parse(file.diskBytes);
    for (const PendingWrite& w : file.pending) file.document.set(w.section, w.key, w.value);
  }

  bool store(const std::string& path, CachedFile& file) {
    if (!file.exists && !createsMissingFiles) {
      files.erase(path);
      failures[path] = std::make_error_code(std::errc::no_such_file_or_directory);
      return false;
    }
    std::string bytes = file.document.serialize();
    // The file already holds these bytes (a value written again unchanged, as
    // start-up does with the release data): nothing to replace.
    if (file.exists && bytes == file.diskBytes) {
      file.pending.clear();
      return true;
    }
    if (inBackground && startWriting(path, file, bytes)) {
      file.exists = true;
      file.settled = false;
      file.diskBytes = std::move(bytes);
      file.pending.clear();
      return true;
    }
    std::error_code failure;
    std::optional<FileIdentity> written = disk.replace(path, bytes, failure);
    if (!written) {
      // What is on disk is unknown now (normally the old file): read it again.
      files.erase(path);
      failures[path] = failure ? failure : std::make_error_code(std::errc::io_error);
      return false;
    }
    failures.erase(path);
    file.identity = *written;
    file.exists = true;
    file.settled = false;
    file.diskBytes = std::move(bytes);
    file.pending.clear();
    return true;
  }

  // False when no worker could be started; the caller then writes itself.
  bool startWriting(const std::string& path, CachedFile& file, const std::string& bytes) {
    if (file.writing.valid()) finishWriting(path, file);
    try {
      // The worker may run after the working folder changed.
      file.writing = std::async(std::launch::async,
                                [&access = disk, target = std::filesystem::absolute(path).string(), bytes] {
                                  Replaced replaced;
                                  replaced.identity = access.replace(target, bytes, replaced.failure);
                                  return replaced;
                                });
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  // Takes the worker's outcome. The next use reads the file again, as after
  // any write; after a failure it holds the old bytes (or is missing).
  void finishWriting(const std::string& path, CachedFile& file) {
    try {
      const Replaced replaced = file.writing.get();
      if (replaced.identity) {
        file.identity = *replaced.identity;
        failures.erase(path);
      } else {
        failures[path] = replaced.failure ? replaced.failure : std::make_error_code(std::errc::io_error);
      }
    } catch (const std::exception&) {
      failures[path] = std::make_error_code(std::errc::io_error);
    }
    file.settled = false;
  }

  // The file ready for a write: one being written is waited for first, unless
  // the write would leave its bytes as they are.
  CachedFile& currentForWriting(const std::string& path, std::string_view section, std::string_view key,
                                std::string_view value) {
    CachedFile& file = current(path);
    if (!file.beingWritten() || batchDepth > 0) return file;
    if (const auto old = file.document.find(section, key); old && *old == value) return file;
    finishWriting(path, file);
    return current(path);
  }

  bool flush() {
    bool ok = true;
    std::vector<std::string> touched;
    for (const auto& [path, file] : files) {
      if (!file.pending.empty()) touched.push_back(path);
    }
    for (const std::string& path : touched) {
      try {
        // A batch that leaves a file being written as it will be (start-up's
        // scan finds the same backgrounds) waits for nothing.
        CachedFile& file = files[path];
        if (file.beingWritten() && file.document.serialize() != file.diskBytes) finishWriting(path, file);
        ok = store(path, current(path)) && ok;
      } catch (const std::system_error& e) {
        files.erase(path);
        failures[path] = e.code();
        ok = false;
      } catch (const std::exception&) {
        files.erase(path);
        failures[path] = std::make_error_code(std::errc::io_error);
        ok = false;
      }
    }
    return ok;
  }
};

SettingsStore::SettingsStore(Writing writing) : SettingsStore(localFileAccess(), writing) {}
SettingsStore::SettingsStore(FileAccess& files, Writing writing)
    : impl_(std::make_unique<Impl>(files, writing)) {}
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::GetINIValue(std::string_view strSection, std::string_view strEntry,
                                       const std::string& strINIFileName) {
  try {
    std::optional<std::string_view> value =
        impl_->current(strINIFileName).document.find(strSection, strEntry);
    if (!value) return {};
    return std::string(value->substr(0, kMaxValueLength));
  } catch (const std::system_error& e) {
    throw SettingsError(e.code().value(), kReadSource, kReadDescription,
                        strINIFileName + ": " + e.what());
  } catch (const std::bad_alloc&) {
    throw SettingsError(ENOMEM, kReadSource, kReadDescription);
  }
}

bool SettingsStore::SetINIValue(std::string_view strSection, std::string_view strEntry,
                                std::string_view strSetting, const std::string& strINIFileName) {
  if (!IniDocument::isValidSectionName(strSection) || !IniDocument::isValidKeyName(strEntry)) {
    return false;
  }
  try {
    CachedFile& file = impl_->currentForWriting(strINIFileName, strSection, strEntry, strSetting);
    if (!file.exists && !impl_->createsMissingFiles) return false;
    file.document.set(strSection, strEntry, strSetting);
    if (impl_->batchDepth > 0) {
      file.pending.push_back(
          PendingWrite{std::string(strSection), std::string(strEntry), std::string(strSetting)});
      return true;
    }
    return impl_->store(strINIFileName, file);
  } catch (const std::system_error& e) {
    throw SettingsError(e.code().value(), kWriteSource, kWriteDescription,
                        strINIFileName + ": " + e.what());
  } catch (const std::bad_alloc&) {
    impl_->files.erase(strINIFileName);
    throw SettingsError(ENOMEM, kWriteSource, kWriteDescription);
  }
}

void SettingsStore::setCreatesMissingFiles(bool creates) { impl_->createsMissingFiles = creates; }

std::error_code SettingsStore::settle(const std::string& file) {
  const auto cached = impl_->files.find(file);
  if (cached != impl_->files.end() && cached->second.writing.valid()) impl_->finishWriting(file, cached->second);
  const auto failed = impl_->failures.find(file);
  if (failed == impl_->failures.end()) return {};
  const std::error_code failure = failed->second;
  impl_->failures.erase(failed);
  return failure;
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { ++store_.impl_->batchDepth; }

SettingsStore::Batch::~Batch() {
  if (!done_) commit();
}

bool SettingsStore::Batch::commit() {
  if (done_) return true;
  done_ = true;
  if (--store_.impl_->batchDepth > 0) return true;
  return store_.impl_->flush();
}

void SetINIValueQuietly(SettingsStore& store, std::string_view section, std::string_view key,
                        std::string_view value, const std::string& file) {
  try {
    store.SetINIValue(section, key, value, file);
  } catch (const SettingsError&) {
  }
}

std::string GetINIValueQuietly(SettingsStore& store, std::string_view section,
                               std::string_view key, const std::string& file) {
  try {
    return store.GetINIValue(section, key, file);
  } catch (const SettingsError&) {
    return {};
  }
}

}  // namespace zd
