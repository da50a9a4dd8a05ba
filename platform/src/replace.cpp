#include "px/replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "px/fileset.h"

namespace px {

std::string ReplacedPath(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string out = real;
      std::free(real);
      return out;
    }
  }
  return path;
}

namespace {

// An existing file that is not a regular one, opened for writing in place
// without waiting on it (a pipe nobody reads answers ENXIO): the open file,
// or null with errno set.
std::FILE* OpenInPlace(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

}  // namespace

int ReplacingFile::Open(const std::string& path, FileSet* set) {
  Abandon();
  set_ = set;
  struct stat st;
  bool exists = false;
  if (set_) {
    if (int err = set_->Lock()) return err;
    // The name itself is replaced: a link goes, and its target is untouched.
    target_ = path;
    if (::lstat(target_.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
      if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      exists = true;
    }
  } else {
    target_ = ReplacedPath(path);
    if (::stat(target_.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) {
        f_ = OpenInPlace(target_);
        return f_ ? 0 : errno;
      }
      exists = true;
    }
  }
  // A short name of its own in the same folder, so that the rename stays on
  // one file system and a long file name cannot grow past the limit.
  const size_t sep = target_.rfind('/');
  const std::string folder = sep == std::string::npos ? std::string() : target_.substr(0, sep + 1);
  static std::atomic<unsigned> serial{0};
  for (int tries = 0;; ++tries) {
    tmp_ = folder + ".px-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
    const int fd = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (exists) {
        const int owned = ::fchown(fd, st.st_uid, st.st_gid);
        const int mode = ::fchmod(fd, st.st_mode & 07777);
        static_cast<void>(owned), static_cast<void>(mode);
      }
      f_ = ::fdopen(fd, "wb");
      if (f_) {
        if (set_) FileSet::Step();
        return 0;
      }
      const int err = errno;
      ::close(fd);
      Abandon();
      return err;
    }
    const int err = errno;
    tmp_.clear();
    // A folder the user may not create files in, holding a file they may
    // write: that file is written in place, as it could be before.
    if ((err == EACCES || err == EPERM) && exists && !set_) {
      f_ = OpenInPlace(target_);
      return f_ ? 0 : errno;
    }
    if (err != EEXIST || tries >= 100) return err;
  }
}

int ReplacingFile::Write(std::string_view bytes) {
  if (!f_) return EBADF;
  if (bytes.empty()) return 0;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) return Fail(errno);
  return 0;
}

int ReplacingFile::Commit() {
  if (!f_) return EBADF;
  errno = 0;
  if (std::fflush(f_) != 0) return Fail(errno);
  if (!tmp_.empty() && ::fsync(::fileno(f_)) != 0 && errno != EINVAL) return Fail(errno);
  std::FILE* g = f_;
  f_ = nullptr;
  if (std::fclose(g) != 0) return Fail(errno);
  if (tmp_.empty()) return 0;  // written in place
  if (set_) {
    const int err = set_->Add(tmp_, target_);
    tmp_.clear();
    return err;
  }
  if (std::rename(tmp_.c_str(), target_.c_str()) != 0) return Fail(errno);
  tmp_.clear();
  // The new name is on disk too.
  const size_t sep = target_.rfind('/');
  const std::string folder = sep == std::string::npos ? std::string(".") : target_.substr(0, sep + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return 0;
}

int ReplacingFile::Fail(int err) {
  Abandon();
  return err ? err : EIO;
}

void ReplacingFile::Abandon() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
}

int ReplaceFile(const std::string& path, std::string_view bytes) {
  ReplacingFile out;
  if (int err = out.Open(path)) return err;
  if (int err = out.Write(bytes)) return err;
  return out.Commit();
}

}  // namespace px
