// State files: one module's state file open at a time, blocks written and
// read in the same order; table blocks carry a 32-bit little-endian count.
// A state file is saved whole or not at all: written beside its name and put
// in its place at the close only when every block reached the disk, so a
// failed save (a full disk) keeps the lesson's previous file; each failed
// transfer has its "Problem of write" line and is counted for the host
// program's summary.
//
// The host program saves a lesson as one set (px::FileSet, px/fileset.h):
// between BeginStateSet and EndStateSet each module's file is staged whole
// beside its name, and only when every module's file was saved do they all
// take their names at once, through the set's journal; a failed file, a
// full disk or a read-only folder leaves every file of the lesson saved
// before, and a save killed at any moment is finished or undone by
// RecoverStates at the next save or restore. The file names and their bytes
// are those of a single file's save.
//
// A lesson folder may come from elsewhere (copied, handed out): a state file
// is read only when it is a regular file of the folder (not a link, a pipe
// or a device, opened without waiting on it), a save replaces a link by a
// regular file and never writes through it, and the host program holds the
// folder's lock (LockStateFolder) while it recovers, saves or restores, so
// that a second trainer using the folder waits, or refuses, never mixing two
// lessons.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "fmgs/modules.h"
#include "internal.h"
#include "px/fileset.h"
#include "px/path.h"
#include "px/replace.h"

namespace {

FILE* g_file = nullptr;      // the file open for reading
px::ReplacingFile g_out;     // the file open for writing
bool g_writing = false;
bool g_writeFailed = false;  // a block of the file open for writing was refused
int32_t g_writeFailures = 0;  // failed saves since the host program last asked
std::string g_path;          // the state file last opened
std::unique_ptr<px::FileSet> g_set;        // the lesson being saved (null outside a set)
std::map<std::string, int32_t> g_staged;   // each file of the set: its module

// szStateDir + "\" + szStatePrefix + the two-digit state-file number + ".BIN";
// "??" for a module without a state file.
std::string StatePath(int32_t module, bool* numbered) {
  using fmgsrun::FieldText;
  std::string dir, prefix;
  if (fmgsrun::g_host) {
    dir = FieldText(fmgsrun::g_host->szStateDir, sizeof fmgsrun::g_host->szStateDir);
    prefix = FieldText(fmgsrun::g_host->szStatePrefix, sizeof fmgsrun::g_host->szStatePrefix);
  }
  int32_t n = fmgs::ModuleStateFile(module);
  *numbered = n >= 0;
  char number[16] = "??";
  if (n >= 0) std::snprintf(number, sizeof number, "%02d", n);
  return px::NativePath(dir + "\\" + prefix + number + ".BIN");
}

// The folder the state files of the host record go into (a prefix may name
// a folder of its own).
std::string StateFolder() {
  bool numbered = false;
  const std::string path = StatePath(fmgs::kModFmgsrun, &numbered);
  const size_t sep = path.rfind('/');
  if (sep == std::string::npos) return ".";
  return sep == 0 ? std::string("/") : path.substr(0, sep);
}

px::FolderLock g_lock;        // the state folder's, while the host program uses it
bool g_pending = false;       // the last set left its journal for the next recovery

constexpr const char* kNotRegular = "Unable to open file '%s': not a regular file.\n";

// The state file for reading: a regular file, opened without following a
// link and without waiting on a pipe or device. Null with `notRegular` set
// for any other file.
FILE* OpenForReading(const std::string& path, bool* notRegular) {
  *notRegular = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *notRegular = errno == ELOOP;
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *notRegular = true;
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

// A name that is there and is neither a regular file nor a link.
bool OtherThanAFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
}

int32_t Refuse(int32_t module, const char* format) {
  Fmgs00NewsSend(module, ERR_STATE_FILE, format, g_path.c_str());
  return ERR_STATE_FILE;
}

constexpr const char* kReadProblem = "Problem of read in file '%s'.\n";
constexpr const char* kWriteProblem = "Problem of write in file '%s'.\n";

// Bytes between the read position and the end of the open file.
int64_t BytesLeft() {
  struct stat st;
  long pos = std::ftell(g_file);
  if (pos < 0 || ::fstat(::fileno(g_file), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size) - pos;
}

}  // namespace

extern "C" {

int32_t Fmgs00SaveLoad(int32_t code, int32_t module, void* buffer, int32_t size) {
  switch (code) {
    case SL_OPEN_READ:
    case SL_OPEN_WRITE: {
      if (g_file || g_writing) return ERR_STATE_FILE;
      bool numbered = false;
      g_path = StatePath(module, &numbered);
      if (code == SL_OPEN_READ) {
        bool notRegular = false;
        if (numbered) g_file = OpenForReading(g_path, &notRegular);
        if (!g_file) return Refuse(module, notRegular ? kNotRegular : "Unable to open file '%s'.\n");
        return 0;
      }
      if (!numbered || g_out.Open(g_path, g_set.get()) != 0) {
        ++g_writeFailures;
        return Refuse(module, numbered && g_set && OtherThanAFile(g_path) ? kNotRegular
                                                                          : "Unable to open file '%s'.\n");
      }
      g_writing = true;
      g_writeFailed = false;
      return 0;
    }
    case SL_READ: {
      if (!g_file) return ERR_STATE_FILE;
      if (!buffer || size <= 0 || std::fread(buffer, static_cast<size_t>(size), 1, g_file) != 1)
        return Refuse(module, kReadProblem);
      return 0;
    }
    case SL_WRITE: {
      if (!g_writing) return ERR_STATE_FILE;
      // After a refused block the file is not saved: the later ones are
      // refused without a line of their own.
      if (g_writeFailed) return ERR_STATE_FILE;
      if (!buffer || size <= 0 ||
          g_out.Write({static_cast<const char*>(buffer), static_cast<size_t>(size)}) != 0) {
        g_writeFailed = true;
        return Refuse(module, kWriteProblem);
      }
      return 0;
    }
    case SL_CLOSE_READ:
      if (!g_file) return ERR_STATE_FILE;
      std::fclose(g_file);
      g_file = nullptr;
      return 0;
    case SL_CLOSE_WRITE: {
      if (!g_writing) return ERR_STATE_FILE;
      g_writing = false;
      // The previous file is replaced only by a whole new one.
      if (g_writeFailed) {
        g_out.Abandon();
        ++g_writeFailures;
        return ERR_STATE_FILE;
      }
      const size_t staged = g_set ? g_set->Count() : 0;
      if (g_out.Commit() != 0) {
        ++g_writeFailures;
        return Refuse(module, kWriteProblem);
      }
      if (g_set && g_set->Count() > staged) g_staged[g_set->Targets().back()] = module;
      return 0;
    }
    case SL_REWIND:
      if (!g_file) return ERR_STATE_FILE;
      std::rewind(g_file);
      return 0;
    case SL_SIZE: {
      // The file open for reading, else the name (never opened here).
      struct stat st;
      if (g_path.empty() || !buffer ||
          (g_file ? ::fstat(::fileno(g_file), &st) : ::stat(g_path.c_str(), &st)) != 0)
        return ERR_STATE_FILE;
      int64_t n = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int64_t>(st.st_size);
      const int32_t word = static_cast<int32_t>(n);
      std::memcpy(buffer, &word, sizeof word);
      return 0;
    }
    default:
      return 0;
  }
}

int32_t Fmgs00SaveLoadTab(int32_t code, int32_t module, void** block, int32_t* size) {
  if (code == SL_WRITE) {
    if (!g_writing) return ERR_STATE_FILE;
    if (!size || *size < 0 || (*size > 0 && (!block || !*block))) {
      if (g_writeFailed) return ERR_STATE_FILE;
      g_writeFailed = true;
      return Refuse(module, kWriteProblem);
    }
    const uint32_t n = static_cast<uint32_t>(*size);
    unsigned char word[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                             static_cast<unsigned char>(n >> 16),
                             static_cast<unsigned char>(n >> 24)};
    if (int32_t r = Fmgs00SaveLoad(SL_WRITE, module, word, 4)) return r;
    return n ? Fmgs00SaveLoad(SL_WRITE, module, *block, *size) : 0;
  }

  // Restore: the caller's old block goes, a new one of the count read comes.
  if (block && *block) {
    std::free(*block);
    *block = nullptr;
  }
  if (!block || !size) return g_file ? Refuse(module, kReadProblem) : ERR_STATE_FILE;
  *size = 0;
  unsigned char word[4];
  if (int32_t r = Fmgs00SaveLoad(SL_READ, module, word, 4)) return r;
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(word[0]) |
                                         static_cast<uint32_t>(word[1]) << 8 |
                                         static_cast<uint32_t>(word[2]) << 16 |
                                         static_cast<uint32_t>(word[3]) << 24);
  if (n == 0) return 0;
  // A count that the file cannot hold is refused before any allocation.
  if (n < 0 || n > BytesLeft()) return Refuse(module, kReadProblem);
  void* data = std::malloc(static_cast<size_t>(n));
  if (!data) return Refuse(module, kReadProblem);
  if (int32_t r = Fmgs00SaveLoad(SL_READ, module, data, n)) {
    std::free(data);
    return r;
  }
  *block = data;
  *size = n;
  return 0;
}

}  // extern "C"

void fmgsrun::BeginStateSet() {
  g_set = std::make_unique<px::FileSet>(StateFolder());
  g_staged.clear();
  g_pending = false;
}

int32_t fmgsrun::EndStateSet(bool commit) {
  if (!g_set) return 0;
  std::unique_ptr<px::FileSet> set = std::move(g_set);
  const std::string folder = StateFolder();
  int32_t failed = TakeFailedStateSaves();
  if (failed == 0 && commit) {
    if (set->Commit() == 0) return 0;
    // The file whose rename failed, or the journal that could not be written.
    const std::string& path = set->FailedPath();
    auto it = g_staged.find(path);
    Fmgs00NewsSend(it == g_staged.end() ? fmgs::kModFmgsrun : it->second, ERR_STATE_FILE,
                   kWriteProblem, path.c_str());
    failed = static_cast<int32_t>(g_staged.size());
    if (set->Pending()) {
      // Some files may hold the new lesson already: the journal puts the
      // rest in place, the lesson saved before is gone.
      g_pending = true;
      Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                     "The new lesson is not yet whole in '%s': the journal '%s' puts it in place "
                     "at the next save or restore (the lesson saved before is not kept).\n",
                     folder.c_str(), set->Journal().c_str());
      return failed;
    }
  }
  set->Abandon();
  Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                 "Lesson not saved in '%s': its state files saved before are kept.\n",
                 folder.c_str());
  return failed;
}

bool fmgsrun::StateSetPending() { return g_pending; }

int fmgsrun::LockStateFolder() {
  const std::string folder = StateFolder();
  const int err = g_lock.Take(folder);
  if (g_lock.ByFile())
    Fmgs00NewsSend(fmgs::kModFmgsrun, 0,
                   "The state folder '%s' cannot be locked (its file system refuses locks): its "
                   "file '.px-lock' keeps one trainer at a time there.\n",
                   folder.c_str());
  if (err == 0 || err == ENOENT || err == ENOTDIR) return 0;  // no folder: nothing to share
  if ((err == EBUSY || err == EINTR) && !g_lock.Holder().empty())
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                   "The state folder '%s' is in use by another program (%s, its file '.px-lock') saving or "
                   "restoring a lesson there: wait for it to end, then try again.\n",
                   folder.c_str(), g_lock.Holder().c_str());
  else if (err == EBUSY || err == EINTR)
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                   "The state folder '%s' is in use by another program saving or restoring a lesson "
                   "there: wait for it to end, then try again.\n",
                   folder.c_str());
  else
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE, "The state folder '%s' cannot be locked: %s.\n",
                   folder.c_str(), std::strerror(err));
  return err;
}

void fmgsrun::UnlockStateFolder() { g_lock.Release(); }

bool fmgsrun::StateFolderUnlockable() { return g_lock.ByFile(); }

const char* fmgsrun::StateFolderHolder() { return g_lock.Holder().c_str(); }

int32_t fmgsrun::RecoverStates() {
  const std::string folder = StateFolder();
  px::FileSet::Recovery done;
  const int err = px::FileSet::Recover(folder, &done);
  if (done.completed)
    Fmgs00NewsSend(fmgs::kModFmgsrun, 0,
                   "The lesson whose save was interrupted in '%s' was put in place.\n",
                   folder.c_str());
  if (done.removed)
    Fmgs00NewsSend(fmgs::kModFmgsrun, 0,
                   "A save interrupted in '%s' was undone: the lesson saved before is kept.\n",
                   folder.c_str());
  if (err == 0) return 0;
  if (done.busy) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                   "The state folder '%s' is in use by another program saving a lesson there: wait "
                   "for it to end, then try again.\n",
                   folder.c_str());
  } else if (done.refused) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                   "The file '%s' is not a save journal this trainer carries out (%s): nothing was "
                   "moved. Remove it and the .px-*.tmp files beside it to use the lesson in '%s'.\n",
                   done.journal.c_str(), done.why.c_str(), folder.c_str());
  } else if (!done.failed.empty()) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                   "The save interrupted in '%s' cannot be finished: '%s' cannot be replaced (%s). "
                   "Once it can (a writable folder, no folder of that name), the journal '%s' puts "
                   "the lesson in place at the next save or restore.\n",
                   folder.c_str(), done.failed.c_str(), std::strerror(err), done.journal.c_str());
  } else if (!done.journal.empty()) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE,
                   "The journal '%s' of a save interrupted in '%s' cannot be read or removed: %s.\n",
                   done.journal.c_str(), folder.c_str(), std::strerror(err));
  } else {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_STATE_FILE, "The state folder '%s' cannot be read: %s.\n",
                   folder.c_str(), std::strerror(err));
  }
  return ERR_STATE_FILE;
}

int32_t fmgsrun::TakeFailedStateSaves() {
  const int32_t n = g_writeFailures;
  g_writeFailures = 0;
  return n;
}
