#include "platform/prefs/WalCheckpointer.h"

#include "platform/log.h"

namespace engine {

bool WalCheckpointer::Start(sqlite3* writer, const std::string& path) {
  Stop();
  // A connection learns that the file is in WAL mode when it first reads it; until then a checkpoint
  // through it does nothing.
  if (!writer || db_.Open(path) != SQLITE_OK || db_.Exec("SELECT count(*) FROM sqlite_master") != SQLITE_OK) {
    db_.Close();
    return false;
  }
  writer_ = writer;
  // Replaces the writer's automatic copying, which is itself a hook of this kind.
  sqlite3_wal_hook(writer_, &WalCheckpointer::OnCommit, this);
  stopping_ = false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void WalCheckpointer::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  sqlite3_wal_hook(writer_, nullptr, nullptr);
  writer_ = nullptr;
  db_.Close();
  if (failures_)
    log::Warning("Save file: copying its log back failed " + std::to_string(failures_) + " time(s) (" +
                 sqlite3_errstr(lastFailure_) + "); the copy is made when the game closes");
  failures_ = 0;
  wanted_ = busy_ = false;
}

void WalCheckpointer::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return (!wanted_ && !busy_) || !thread_.joinable() || stopping_; });
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  auto* me = static_cast<WalCheckpointer*>(self);
  if (pages < me->pagesBeforeCopy_) return SQLITE_OK;
  {
    std::lock_guard lock(me->mutex_);
    me->wanted_ = true;
  }
  me->wake_.notify_one();
  return SQLITE_OK;
}

void WalCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) break;
    wanted_ = false;
    busy_ = true;
    lock.unlock();
    // Passive: never waits for the game's commits, which go on appending meanwhile.
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      ++failures_;
      lastFailure_ = rc;
    }
    busy_ = false;
    idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace engine
