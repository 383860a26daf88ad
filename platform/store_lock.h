#pragma once
// One running game per store file: two games writing the same keys would each overwrite the
// other's progress, key by key. The lock is an flock on the store file itself, apart from
// SQLite's own locks, and goes with the process, also when it is killed.
//
// A first launch takes it too: Take makes an empty file where the store will be, so that
// two launches started together meet on the same file and one of them is refused; the store
// made beside it is locked before it is renamed into place (RenameInto), and a lock taken on
// a file that has just been replaced is taken again on its successor, so no launch can come
// between.
#include <string>

namespace eng {

class StoreLock {
 public:
  StoreLock() = default;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock();

  // False when another process holds the file. A path that cannot be opened (no folder,
  // not a regular file) passes: the store's own checks speak for it.
  bool Take(const std::string& path);
  // Renames the finished file from over to, keeping the lock on it throughout: the new
  // file is locked first, then renamed, then the old one let go. False with errno set.
  bool RenameInto(const std::string& from, const std::string& to);
  // The store could not be opened: lets go, and removes the empty file Take made.
  void Abandon();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string made_;  // the empty file that Take created, until a store replaced it
};

}  // namespace eng
