#include "platform/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace eng {
namespace {

// Non-blocking: a FIFO given as the store must not stall the start.
int OpenForLock(const std::string& path, bool create) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (create ? O_CREAT | O_EXCL : 0);
  return ::open(path.c_str(), flags, 0644);
}

bool IsRegular(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Whether fd is still the file at path (a store renamed over it replaces it).
bool StillAt(int fd, const std::string& path) {
  struct stat a {}, b {};
  return fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool StoreLock::Take(const std::string& path) {
  if (fd_ >= 0) return true;
  // A few rounds: each one that loses is a file replaced between its opening and its lock.
  for (int round = 0; round < 16; ++round) {
    bool created = true;
    int fd = OpenForLock(path, true);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      fd = OpenForLock(path, false);
    }
    if (fd < 0) {
      if (errno == ENOENT && !created) continue;  // removed between the two opens
      return true;
    }
    if (!IsRegular(fd)) {
      ::close(fd);
      return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      return !held;
    }
    if (!StillAt(fd, path)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    if (created) made_ = path;
    return true;
  }
  return false;
}

bool StoreLock::RenameInto(const std::string& from, const std::string& to) {
  const int fd = OpenForLock(from, false);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || std::rename(from.c_str(), to.c_str()) != 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return false;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  made_.clear();
  return true;
}

void StoreLock::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!made_.empty()) ::unlink(made_.c_str());
  made_.clear();
}

}  // namespace eng
