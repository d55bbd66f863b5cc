#include "core/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace brelvane::core {

namespace {

// Whether the user may replace an existing file. The superuser may write any
// file, but one that nobody may write is meant to stay as it is, so no write
// bit at all refuses it too.
bool may_write(const std::string& path, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(path.c_str(), W_OK) == 0;
}

// Creates a temporary file beside the target that no one else uses; -1 on failure.
int create_temporary(const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target + ".saving";
    if (attempt > 0) {
      temporary += '-';
      temporary += std::to_string(attempt);
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The new file takes the old one's mode and, as far as the user may give them,
// its owner and group (another's group-writable file becomes the user's).
bool take_attributes(int fd, const struct stat* old, bool executable) {
  struct stat created {};
  if (::fstat(fd, &created) != 0) return false;
  mode_t mode = (old != nullptr ? old->st_mode : created.st_mode) & 07777;
  if (executable) mode |= S_IXUSR | S_IXGRP | S_IXOTH;
  if (old != nullptr) {
    const bool owned = ::fchown(fd, old->st_uid, old->st_gid) == 0 ||
                       ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0;
    (void)owned;
  }
  // After the owner, since changing it may clear the set-id bits.
  return ::fchmod(fd, mode) == 0;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes, bool executable) {
  if (path.empty()) return false;
  std::string target = path;
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || !may_write(target, old))) return false;

  std::string temporary;
  const int fd = create_temporary(target, temporary);
  if (fd < 0) return false;
  bool done = write_all(fd, bytes) && take_attributes(fd, exists ? &old : nullptr, executable) && ::fsync(fd) == 0;
  done = ::close(fd) == 0 && done;
  done = done && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!done) ::unlink(temporary.c_str());
  return done;
}

}  // namespace brelvane::core
