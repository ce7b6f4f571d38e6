/*
 * Holds a non-blocking exclusive flock on the save through a descriptor kept open until Release.
 */
#include "platform/prefs/SaveLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

SaveLock::Result SaveLock::Acquire(const std::string& path) {
  // flock treats a second open of the file as a rival, so our own old lock would report InUse.
  Release();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only save is still someone's
  if (fd < 0) return Result::Unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
  }
  fd_ = fd;
  return Result::Locked;
}

void SaveLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
