#include "platform/prefs.h"

#include <filesystem>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/SaveFileBackup.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Entry {
  PrefsValue value;
  bool dirty = false;
};

// A file with many damaged rows should not bury the log; the first few tell the story.
constexpr std::size_t kMaxSkippedLines = 5;

}  // namespace

struct PrefsStore::Impl {
  std::string path;
  PrefsFile file;
  bool fileOpen = false;
  bool writable = false;
  bool failureLogged = false;  // one error per stretch of failed commits
  bool clearPending = false;   // DeleteAll since the last Commit
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> values;
  std::vector<std::string> dirty;  // keys changed since the last Commit, each once

  template <std::size_t Kind, class T>
  void Set(std::string_view key, T&& v) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(std::string(key), Entry{PrefsValue(std::in_place_index<Kind>, std::forward<T>(v))}).first;
    } else {
      if (it->second.value.index() == Kind && std::get<Kind>(it->second.value) == v) return;
      it->second.value.template emplace<Kind>(std::forward<T>(v));
    }
    if (!it->second.dirty) {
      it->second.dirty = true;
      dirty.push_back(it->first);
    }
  }

  template <std::size_t Kind>
  const std::variant_alternative_t<Kind, PrefsValue>* Get(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<Kind>(&it->second.value);
  }

  void MarkClean() {
    for (const std::string& key : dirty)
      if (auto it = values.find(key); it != values.end()) it->second.dirty = false;
    dirty.clear();
    clearPending = false;
  }

  void Reset() {
    file.Close();
    path.clear();
    fileOpen = writable = failureLogged = clearPending = false;
    values.clear();
    dirty.clear();
  }

  bool Attach(const PrefsFile::Outcome& outcome);
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {
  // The log must outlive the store's instance, whose destructor may still report a failed commit:
  // touching it here finishes its construction first, so it is destroyed after.
  log::Verbose();
}

PrefsStore::~PrefsStore() { Close(); }

PrefsStore& PrefsStore::Instance() {
  static PrefsStore store;
  return store;
}

bool PrefsStore::Impl::Attach(const PrefsFile::Outcome& outcome) {
  for (const auto& [key, value] : outcome.entries) values.emplace(key, Entry{value});
  for (std::size_t i = 0; i < outcome.skipped.size() && i < kMaxSkippedLines; ++i)
    log::Error("PrefsStore::Open: ignoring the entry " + outcome.skipped[i] + " in '" + path +
               "'; the game uses its default");
  if (outcome.skipped.size() > kMaxSkippedLines)
    log::Error("PrefsStore::Open: ignoring " + std::to_string(outcome.skipped.size() - kMaxSkippedLines) +
               " more entries of '" + path + "' that do not fit their kind");
  fileOpen = true;
  writable = outcome.writable;
  if (!writable)
    log::Error("PrefsStore::Open: cannot write '" + path + "' (" + outcome.notWritableReason +
               "); changes stay in memory this session");
  return true;
}

bool PrefsStore::Open(const std::string& requested) {
  Close();
  Impl& s = *impl_;
  s.path = requested.empty() ? DefaultPath() : requested;
  const std::string& path = s.path;

  std::error_code ec;
  if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      log::Error("PrefsStore::Open: cannot create the folder '" + folder.string() + "' (" + ec.message() +
                 "); preferences stay in memory this session");
      return false;
    }
  }
  if (const auto st = fs::status(path, ec); fs::exists(st) && !fs::is_regular_file(st)) {
    log::Error("PrefsStore::Open: '" + path + "' is not a file; preferences stay in memory this session");
    return false;
  }

  // A second round only follows a move aside, and opens a new empty file.
  for (int round = 0; round < 2; ++round) {
    PrefsFile::Outcome outcome = s.file.Open(path);
    if (outcome.status == PrefsFile::Status::Ok) return s.Attach(outcome);
    s.file.Close();
    if (outcome.status == PrefsFile::Status::Unreadable || round == 1) {
      log::Error("PrefsStore::Open: cannot open '" + path + "' (" + outcome.reason +
                 "); the file is left as it is and preferences stay in memory this session");
      return false;
    }
    const SaveFileBackup backup = SaveFileBackup::MoveAside(path);
    if (!backup.moved) {
      log::Error("PrefsStore::Open: '" + path + "' is not a preference database (" + outcome.reason +
                 ") and could not be moved aside (" + backup.error +
                 "); the file is left as it is and preferences stay in memory this session");
      return false;
    }
    log::Error("PrefsStore::Open: '" + path + "' is not a preference database (" + outcome.reason +
               "); moved it to '" + backup.backupPath + "' and starting with an empty store");
  }
  return false;
}

void PrefsStore::Close() {
  if (impl_->fileOpen) Commit();
  impl_->Reset();
}

bool PrefsStore::IsOpen() const { return impl_->fileOpen; }

int PrefsStore::GetInt(std::string_view key, int def) const {
  const int* v = impl_->Get<0>(key);
  return v ? *v : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  const float* v = impl_->Get<1>(key);
  return v ? *v : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string def) const {
  const std::string* v = impl_->Get<2>(key);
  return v ? *v : def;
}

bool PrefsStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void PrefsStore::SetInt(std::string_view key, int v) { impl_->Set<0>(key, v); }

void PrefsStore::SetFloat(std::string_view key, float v) { impl_->Set<1>(key, v); }

void PrefsStore::SetString(std::string_view key, std::string_view v) { impl_->Set<2>(key, std::string(v)); }

void PrefsStore::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->clearPending = true;
}

void PrefsStore::Commit() {
  Impl& s = *impl_;
  if (s.dirty.empty() && !s.clearPending) return;
  if (!s.fileOpen || !s.writable) {
    s.MarkClean();  // nowhere to write; the values live on in memory
    return;
  }
  std::vector<PrefsFile::Change> changes;
  changes.reserve(s.dirty.size());
  for (const std::string& key : s.dirty)
    if (auto it = s.values.find(key); it != s.values.end()) changes.push_back({&it->first, &it->second.value});

  if (std::string error = s.file.Write(s.clearPending, changes); !error.empty()) {
    // Keep everything pending: the next frame tries again, and nothing the player did is lost.
    if (!s.failureLogged)
      log::Error("PrefsStore::Commit: cannot write '" + s.path + "' (" + error +
                 "); changes stay in memory and are retried every frame");
    s.failureLogged = true;
    return;
  }
  if (s.failureLogged) log::Info("PrefsStore::Commit: '" + s.path + "' is written again");
  s.failureLogged = false;
  s.MarkClean();
}

const std::string& PrefsStore::Path() const { return impl_->path; }

}  // namespace engine
