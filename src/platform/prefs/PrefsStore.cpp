#include "platform/prefs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsImage.h"
#include "platform/prefs/PrefsValue.h"
#include "platform/prefs/SaveFileBackup.h"
#include "platform/prefs/SaveLock.h"
#include "platform/prefs/SaveWritten.h"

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
// A store that cannot write tries to open its file for writing again this often (in commits, about
// two seconds of play): a folder made writable again, space freed, a file unlocked.
constexpr int kReopenEveryCommits = 120;
// Failed commits in a row before the player is told: a moment's lock by another program is no news.
constexpr int kNoticeAfterFailedCommits = 120;

}  // namespace

struct PrefsStore::Impl {
  std::string path;
  PrefsFile file;
  bool fileOpen = false;
  bool writable = false;
  bool failureLogged = false;  // one error per stretch of failed commits
  bool clearPending = false;   // DeleteAll since the last Commit
  // Memory holds what the file holds (or there was no file), so writing the changes later loses
  // nothing; false when the file could not be read, and writing would replace it with defaults.
  bool mayWriteLater = false;
  int failedCommits = 0;       // in a row
  int commitsSinceReopen = 0;
  std::string trouble;         // why nothing reaches the file, for the player; empty when all is well
  bool troubleUntold = false;
  bool inUse = false;
  bool writingStopped = false;
  SaveLock lock;
  using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
  Values values;
  // Entries changed since the last Commit, each once. The map's entries never move, and none is
  // removed but by clearing the whole map, which clears this too.
  std::vector<Values::value_type*> dirty;
  std::vector<PrefsFile::Change> changes;  // the batch handed to the file, kept for its capacity
  std::vector<PrefsFile::Aside> asides;  // rows to copy to the rejected table at the next Commit

  // An entry that exists is found without building its key, and a text is copied into the one it
  // replaces: setting a known key costs no heap call.
  template <std::size_t Kind, class T>
  void Set(std::string_view key, const T& v) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(std::string(key), Entry{PrefsValue(std::in_place_index<Kind>, v)}).first;
    } else if (auto* held = std::get_if<Kind>(&it->second.value)) {
      if (*held == v) return;
      *held = v;
    } else {
      it->second.value.template emplace<Kind>(v);
    }
    if (!it->second.dirty) {
      it->second.dirty = true;
      dirty.push_back(&*it);
    }
  }

  template <std::size_t Kind>
  const std::variant_alternative_t<Kind, PrefsValue>* Get(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<Kind>(&it->second.value);
  }

  void MarkClean() {
    for (Values::value_type* entry : dirty) entry->second.dirty = false;
    dirty.clear();
    asides.clear();
    clearPending = false;
  }

  void Reset() {
    file.Close();
    lock.Release();  // after SQLite let go of the file
    path.clear();
    fileOpen = writable = failureLogged = clearPending = mayWriteLater = inUse = troubleUntold = writingStopped = false;
    failedCommits = commitsSinceReopen = 0;
    trouble.clear();
    values.clear();
    dirty.clear();
    asides.clear();
  }

  void Trouble(std::string why, bool writeLater) {
    trouble = std::move(why);
    troubleUntold = true;
    mayWriteLater = writeLater;
  }

  bool Attach(const PrefsFile::Outcome& outcome);
  void TryReopenForWriting();
  void GiveBackWriteAccessToSideFiles() const;
  void KeepSalvaged(const PrefsFile::Outcome& salvaged);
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
  for (const PrefsFile::Aside& row : outcome.skippedRows) asides.push_back(row);
  for (std::size_t i = 0; i < outcome.converted.size() && i < kMaxSkippedLines; ++i)
    log::Warning("PrefsStore::Open: the entry " + outcome.converted[i] + " in '" + path + "'");
  for (std::size_t i = 0; i < outcome.skipped.size() && i < kMaxSkippedLines; ++i)
    log::Error("PrefsStore::Open: ignoring the entry " + outcome.skipped[i] + " in '" + path +
               "'; the game uses its default");
  if (outcome.skipped.size() > kMaxSkippedLines)
    log::Error("PrefsStore::Open: ignoring " + std::to_string(outcome.skipped.size() - kMaxSkippedLines) +
               " more entries of '" + path + "' that do not fit their kind");
  if (outcome.journalRolledBack)
    log::Warning("PrefsStore::Open: '" + path + "' held a write cut short by a crash; it was undone and the save is read as it was before");
  fileOpen = true;
  writable = outcome.writable;
  if (!writable) {
    log::Error("PrefsStore::Open: cannot write '" + path + "' (" + outcome.notWritableReason +
               "); the save is read as it stands, changes stay in memory and writing is retried");
    Trouble(outcome.notWritableReason, true);
    failureLogged = true;  // the first write that goes through says so
  }
  return true;
}

void PrefsStore::Impl::TryReopenForWriting() {
  std::error_code ec;
  if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) fs::create_directories(folder, ec);
  if (!lock.Held() && lock.Acquire(path) == SaveLock::Result::InUse) {
    log::Error("PrefsStore::Commit: '" + path + "' is now in use by another running game; this one leaves it alone");
    inUse = true;
    return;
  }
  GiveBackWriteAccessToSideFiles();
  // Only the writer is wanted: memory already holds what the file held, plus this session's changes.
  const PrefsFile::Outcome outcome = file.Open(path);
  if (outcome.status == PrefsFile::Status::Ok && outcome.writable) {
    // Quietly: a full disk still opens; only a write that goes through is news ("is written again").
    fileOpen = writable = true;
    return;
  }
  file.Close();
}

void PrefsStore::Impl::GiveBackWriteAccessToSideFiles() const {
  // SQLite makes its side files with the permissions the save had then: opened while read-only, the
  // shared-memory file stays read-only after the save is made writable, and no write would ever work.
  // This game holds the save's lock, so no other game has them open.
  std::error_code ec;
  const fs::perms save = fs::status(path, ec).permissions();
  if (ec || (save & fs::perms::owner_write) == fs::perms::none) return;
  for (const char* ext : {"-shm", "-wal"}) {
    const fs::path side = path + ext;
    const fs::perms perms = fs::status(side, ec).permissions();
    if (ec || !fs::is_regular_file(side, ec) || (perms & fs::perms::owner_write) != fs::perms::none) continue;
    fs::permissions(side, save, ec);
    if (!ec) log::Info("PrefsStore: gave '" + side.string() + "' the save's permissions again");
  }
}

void PrefsStore::Impl::KeepSalvaged(const PrefsFile::Outcome& salvaged) {
  for (const auto& [key, value] : salvaged.entries) {
    auto [it, added] = values.emplace(key, Entry{value, true});
    if (added) dirty.push_back(&*it);
  }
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
                 "); preferences stay in memory and writing is retried");
      s.Trouble("cannot create the folder '" + folder.string() + "'", true);
      return false;
    }
  }
  if (const auto st = fs::status(path, ec); fs::exists(st) && !fs::is_regular_file(st)) {
    log::Error("PrefsStore::Open: '" + path + "' is not a file; preferences stay in memory this session");
    s.Trouble("'" + path + "' is not a file", false);
    return false;
  }
  if (s.lock.Acquire(path) == SaveLock::Result::InUse) {
    log::Error("PrefsStore::Open: '" + path + "' is in use by another running game; this one leaves it alone");
    s.inUse = true;
    return false;
  }

  // A second round only follows a move aside, and opens a new empty file.
  PrefsFile::Outcome salvaged;
  for (int round = 0; round < 2; ++round) {
    PrefsFile::Outcome outcome = s.file.Open(path);
    if (outcome.status == PrefsFile::Status::Ok) {
      s.Attach(outcome);
      if (!salvaged.entries.empty()) s.KeepSalvaged(salvaged);
      return true;
    }
    s.file.Close();
    if (outcome.status == PrefsFile::Status::Unreadable && round == 0) {
      // It cannot be opened for writing (no room for the side files, a read-only folder): the
      // player's progress is still shown, and written as soon as writing works again.
      PrefsFile::Outcome readOnly = PrefsFile::ReadOnly(path, outcome.reason);
      if (readOnly.status == PrefsFile::Status::Ok) return s.Attach(readOnly);
      if (readOnly.status == PrefsFile::Status::Foreign) outcome = std::move(readOnly);
    }
    if (outcome.status == PrefsFile::Status::Unreadable || round == 1) {
      log::Error("PrefsStore::Open: cannot open '" + path + "' (" + outcome.reason +
                 "); the file is left as it is and preferences stay in memory this session");
      s.Trouble(outcome.reason, false);
      return false;
    }
    // What can still be read of a damaged save is kept; the backup keeps the rest.
    salvaged = PrefsFile::Salvage(path);
    const SaveFileBackup backup = SaveFileBackup::MoveAside(path);
    if (!backup.moved) {
      log::Error("PrefsStore::Open: '" + path + "' is not a preference database (" + outcome.reason +
                 ") and could not be moved aside (" + backup.error +
                 "); the file is left as it is and preferences stay in memory this session");
      s.Trouble("the save is damaged and could not be moved aside", false);
      return false;
    }
    // The lock went with the file moved aside; the new file is the one to hold.
    if (s.lock.Acquire(path) == SaveLock::Result::InUse) {
      log::Error("PrefsStore::Open: '" + path + "' is in use by another running game; this one leaves it alone");
      s.inUse = true;
      return false;
    }
    log::Error("PrefsStore::Open: '" + path + "' is not a preference database (" + outcome.reason +
               "); moved it to '" + backup.backupPath + "' and starting " +
               (salvaged.entries.empty() ? std::string("with an empty store")
                                         : "with the " + std::to_string(salvaged.entries.size()) +
                                               " entries that could still be read"));
  }
  return false;
}

void PrefsStore::Close() {
  Impl& s = *impl_;
  if (s.fileOpen || s.mayWriteLater) {
    if (!s.writable) s.commitsSinceReopen = kReopenEveryCommits - 1;  // a last try on the way out
    Commit();
  }
  s.Reset();
}

bool PrefsStore::IsOpen() const { return impl_->fileOpen; }

bool PrefsStore::InUse() const { return impl_->inUse; }

std::string PrefsStore::TakeWriteTrouble() {
  if (!impl_->troubleUntold) return {};
  impl_->troubleUntold = false;
  return impl_->trouble;
}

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

PrefsKind PrefsStore::KindOf(std::string_view key) const {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? PrefsKind::None : static_cast<PrefsKind>(it->second.value.index());
}

void PrefsStore::SetAside(std::string_view key, std::string_view reason) {
  for (const PrefsFile::Aside& a : impl_->asides)
    if (a.key == key) return;
  impl_->asides.push_back({std::string(key), std::string(reason)});
}

void PrefsStore::SetInt(std::string_view key, int v) { impl_->Set<0>(key, v); }

void PrefsStore::SetFloat(std::string_view key, float v) { impl_->Set<1>(key, v); }

void PrefsStore::SetString(std::string_view key, std::string_view v) { impl_->Set<2>(key, v); }

void PrefsStore::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->clearPending = true;
}

void PrefsStore::Commit() {
  Impl& s = *impl_;
  if (s.dirty.empty() && !s.clearPending && s.asides.empty()) return;
  if (s.inUse || s.writingStopped) {
    s.MarkClean();  // another game owns the file, or a new save replaced it: this one never writes
    return;
  }
  if (!s.fileOpen || !s.writable) {
    if (!s.mayWriteLater) {
      s.MarkClean();  // the file could not be read: writing now would put defaults over the player's save
      return;
    }
    if (++s.commitsSinceReopen < kReopenEveryCommits) return;  // changes stay pending
    s.commitsSinceReopen = 0;
    if (s.fileOpen) s.file.Close();
    s.fileOpen = s.writable = false;
    s.TryReopenForWriting();
    if (s.inUse) s.MarkClean();
    if (!s.writable) return;
  }
  s.changes.clear();
  for (Impl::Values::value_type* entry : s.dirty) s.changes.push_back({&entry->first, &entry->second.value});

  if (std::string error = s.file.Write(s.clearPending, s.changes, s.asides); !error.empty()) {
    // Keep everything pending: the next frame tries again, and nothing the player did is lost.
    if (!s.failureLogged)
      log::Error("PrefsStore::Commit: cannot write '" + s.path + "' (" + error +
                 "); changes stay in memory and are retried every frame");
    s.failureLogged = true;
    if (++s.failedCommits == kNoticeAfterFailedCommits) s.Trouble(error, true);
    // A connection can stay unable to write after the cause is gone (its side file was made
    // read-only): writing is retried on a new one from time to time, not only on this one.
    if (s.failedCommits % kReopenEveryCommits == 0) {
      s.file.Close();
      s.fileOpen = s.writable = false;
      s.mayWriteLater = true;  // memory holds what the file held, plus the changes
      s.commitsSinceReopen = kReopenEveryCommits - 1;
    }
    return;
  }
  if (s.failureLogged) log::Warning("PrefsStore::Commit: '" + s.path + "' is written again");
  s.failureLogged = false;
  s.failedCommits = 0;
  s.trouble.clear();
  s.troubleUntold = false;
  s.MarkClean();
  SaveWritten(s.path);
}

const std::string& PrefsStore::Path() const { return impl_->path; }

bool PrefsStore::Snapshot(std::vector<std::uint8_t>& out, std::string* error) const {
  prefs_image::Entries entries;
  entries.reserve(impl_->values.size());
  for (const auto& [key, entry] : impl_->values) entries.emplace_back(key, entry.value);
  // In key order: the same save gives the same bytes, whatever order the game set its values in.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return prefs_image::Write(entries, out, error);
}

bool PrefsStore::Import(const std::vector<std::uint8_t>& bytes, std::string* error) {
  Impl& s = *impl_;
  auto refuse = [&](const std::string& why) {
    log::Error("PrefsStore::Import: refused a save (" + why + "); the current save is kept as it is");
    if (error) *error = why;
    return false;
  };
  prefs_image::ReadResult read = prefs_image::Read(bytes);
  if (!read.ok) return refuse(read.reason);
  if (s.inUse || s.writingStopped) return refuse("this game does not write the save");
  if (!s.fileOpen || !s.writable) return refuse("the save cannot be written right now");

  // The save as it was, beside it, so a wrong file chosen costs nothing.
  std::vector<std::uint8_t> before;
  std::string why;
  if (!Snapshot(before, &why)) return refuse("no copy of the current save could be made: " + why);
  const std::string copyPath = SaveFileBackup::FreeName(s.path, "before-import");
  {
    std::ofstream copy(copyPath, std::ios::binary | std::ios::trunc);
    copy.write(reinterpret_cast<const char*>(before.data()), std::streamsize(before.size()));
    if (copyPath.empty() || !copy.flush())
      return refuse("no copy of the current save could be kept beside it");
  }

  s.changes.clear();
  for (const auto& [key, value] : read.entries) s.changes.push_back({&key, &value});
  if (std::string failed = s.file.Write(true, s.changes, {}); !failed.empty()) {
    s.changes.clear();
    return refuse("the save cannot be written: " + failed);
  }
  s.changes.clear();
  s.MarkClean();  // before the entries its list points at go
  s.values.clear();
  for (auto& [key, value] : read.entries) s.values.emplace(std::move(key), Entry{std::move(value)});
  log::Warning("PrefsStore::Import: '" + s.path + "' now holds the imported save (" +
               std::to_string(s.values.size()) + " entries); the one before is kept as '" + copyPath + "'");
  return true;
}

void PrefsStore::StopWriting() {
  impl_->writingStopped = true;
  impl_->MarkClean();
}

bool PrefsStore::WritingStopped() const { return impl_->writingStopped; }

}  // namespace engine
