#pragma once
// Keeps a second running game off a save: an advisory lock on the save file itself, held while the
// store is open and dropped by the system when the process ends, however it ends.
//
// The lock is flock(2)-style and so independent of SQLite's own record locks; it must be released
// only after SQLite has closed the file (closing another descriptor of the file would drop SQLite's
// locks too, which Release() therefore does last).
#include <string>

namespace engine {

class SaveLock {
 public:
  enum class Result { Locked, InUse, Unavailable };

  SaveLock() = default;
  ~SaveLock() { Release(); }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // Creates the file when missing (empty: the store takes an empty file for a new one). Unavailable
  // when the file cannot be opened at all (the store then reports why on its own).
  Result Acquire(const std::string& path);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
