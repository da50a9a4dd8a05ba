// The lock file a folder brought (.px-lock, which stands for the folder's
// lock on a file system that refuses flock; flock is refused here), read
// by px::FolderLock::Take, which does not wait. The first byte chooses what
// .px-lock is (% 4: 0 a regular file of the rest, 1 a link to the rest,
// 2 a pipe, 3 a folder); a file "@OUT@" in the rest stands for a file
// outside the folder, so that a link can lead there.
// Invariant: the lock is taken or refused at once; taken, the lock file is this process's and goes with the lock; refused, the lock file stays as it was and its holder is named in a short printable text; nothing else in the folder or outside it changes.
#include <dlfcn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "px/fileset.h"
#include "pxfuzz/fuzz.h"

namespace fs = std::filesystem;

// flock(2) as a file system that refuses locks answers.
extern "C" int flock(int, int) noexcept {
  errno = ENOLCK;
  return -1;
}

namespace {

// What an entry is, never following a link or opening a pipe.
std::string Entry(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (fs::is_symlink(st)) return "link " + fs::read_symlink(path, ec).string();
  if (fs::is_regular_file(st)) return "file " + pxfuzz::Read(path);
  if (fs::is_directory(st)) return "folder";
  if (fs::exists(st)) return "other";
  return "none";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    px::FolderLock::SetWait(0);
    return true;
  }();
  (void)once;
  const std::string root = pxfuzz::ScratchFile("lock");
  std::error_code ec;
  fs::remove_all(root, ec);
  const std::string folder = root + "/lesson", outside = root + "/outside";
  fs::create_directories(folder);
  fs::create_directories(outside);
  pxfuzz::Write(folder + "/A.BIN", std::string_view("a"));
  pxfuzz::Write(outside + "/VICTIM", std::string_view("victim"));
  const std::string lockFile = folder + "/.px-lock";
  const int kind = size > 0 ? data[0] % 4 : 0;
  std::string rest = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
  if (rest == "@OUT@") rest = outside + "/VICTIM";
  switch (kind) {
    case 0: pxfuzz::Write(lockFile, rest); break;
    case 1: (void)::symlink(rest.c_str(), lockFile.c_str()); break;
    case 2: (void)::mkfifo(lockFile.c_str(), 0644); break;
    default: (void)::mkdir(lockFile.c_str(), 0755); break;
  }
  const std::string before = Entry(lockFile);

  px::FolderLock lock;
  const int err = lock.Take(folder);
  PXFUZZ_CHECK(err == 0 || err == EBUSY);
  PXFUZZ_CHECK(lock.ByFile());
  if (err == 0) {
    const std::string mine = Entry(lockFile);
    PXFUZZ_CHECK(mine.rfind("file " + std::to_string(::getpid()) + " ", 0) == 0);
    lock.Release();
    PXFUZZ_CHECK(Entry(lockFile) == "none");
  } else {
    PXFUZZ_CHECK(Entry(lockFile) == before);
    PXFUZZ_CHECK(lock.Holder().size() <= 120);
    for (char c : lock.Holder()) PXFUZZ_CHECK(c >= ' ' && c < 127);
  }
  PXFUZZ_CHECK(pxfuzz::Read(folder + "/A.BIN") == "a");
  PXFUZZ_CHECK(pxfuzz::Read(outside + "/VICTIM") == "victim");
  fs::remove_all(root, ec);
  return 0;
}
