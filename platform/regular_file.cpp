/*
 * Opens the path once, checks with fstat what was opened, and only then reads it in blocks until
 * the end, so the check and the read concern the same file even if the path changes meanwhile.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

bool ReadRegularFile(const std::string& path, std::string* text, std::string* why) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *why = errno == EISDIR ? "it is a folder" : std::string("it cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (!ok) *why = std::string("it cannot be read (") + std::strerror(errno) + ")";
  else if (S_ISDIR(st.st_mode)) ok = (*why = "it is a folder", false);
  else if (!S_ISREG(st.st_mode)) ok = (*why = "it is not a regular file", false);
  text->clear();
  char buf[65536];
  // An interrupted read (EINTR) is tried again. Any other error returns false with the part read
  // so far left in *text.
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) text->append(buf, static_cast<size_t>(n));
    else if (n == 0) break;
    else if (errno != EINTR) ok = (*why = std::string("it cannot be read (") + std::strerror(errno) + ")", false);
  }
  ::close(fd);
  return ok;
}

}  // namespace eng
