#include "px/fileset.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "px/replace.h"

namespace px {

namespace {

thread_local FileSet* t_active = nullptr;
std::atomic<FileSet::StepHook> g_hook{nullptr};
std::atomic<int> g_step{0};
std::atomic<int> g_lockWaitMs{10000};

constexpr std::string_view kHead = "PX-SET 1";

std::string Trimmed(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

std::string FolderOf(const std::string& path) {
  const size_t sep = path.rfind('/');
  if (sep == std::string::npos) return ".";
  return sep == 0 ? std::string("/") : path.substr(0, sep);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

int OpenFolder(const std::string& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A name of the folder itself: not empty, no '/', not "." or "..".
bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool Digits(std::string_view s) {
  return !s.empty() && s.size() <= 10 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process number of a journal's name ".px-<digits>.set", or "".
std::string JournalPid(std::string_view name) {
  if (name.size() < 9 || name.substr(0, 4) != ".px-" || name.substr(name.size() - 4) != ".set") return {};
  const std::string_view pid = name.substr(4, name.size() - 8);
  return Digits(pid) ? std::string(pid) : std::string();
}

// The process number of a staged file's name ".px-<digits>-<digits>.tmp", or "".
std::string StagedPid(std::string_view name) {
  if (name.size() < 11 || name.substr(0, 4) != ".px-" || name.substr(name.size() - 4) != ".tmp") return {};
  const std::string_view mid = name.substr(4, name.size() - 8);
  const size_t dash = mid.find('-');
  if (dash == std::string_view::npos || !Digits(mid.substr(0, dash)) || !Digits(mid.substr(dash + 1)))
    return {};
  return std::string(mid.substr(0, dash));
}

std::string OwnPid() { return std::to_string(::getpid()); }

// ---- the folder's lock ------------------------------------------------------

struct Held {
  int fd;
  int refs;
  int sets = 0;  // of the refs, those of sets staging files in the folder
  std::string byFile;  // the lock file standing for the lock, when one does
};
std::mutex g_locksMutex;
std::map<std::pair<unsigned long long, unsigned long long>, Held>& Locks() {
  static auto* locks = new std::map<std::pair<unsigned long long, unsigned long long>, Held>;
  return *locks;
}

// ---- the lock file, on a file system without flock ----------------------------

// Stands for the folder's lock where flock(2) is refused: created whole by
// its holder, removed at the end. One line:
//   <pid> <start> <boot> <pid space> <machine> <host name>
// the holder's process number and when it started (clock ticks since boot),
// and what tells its process table from another's: the kernel's boot id
// (new at each boot), its process-number space (a container has its own),
// the machine's id and its host name ("-" for one that cannot be read).
// Only a holder of this boot and process-number space can be looked up in
// this machine's process table; a holder of an earlier boot of this machine
// ended with that boot; any other (another machine on a shared folder, a
// container) is taken as running. A line of two words (a holder of a
// version that wrote no host) is judged from this process table, as that
// version judged it.
constexpr const char* kLockFile = ".px-lock";

// When the process `pid` started (clock ticks since boot), or "" when none
// runs under that number.
std::string StartOf(const std::string& pid) {
  std::FILE* f = std::fopen(("/proc/" + pid + "/stat").c_str(), "r");
  if (!f) return {};
  char buf[1024];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  const char* p = std::strrchr(buf, ')');
  // The start time is the 20th field after the name.
  for (int field = 0; p && field < 20; ++field) p = std::strchr(p + 1, ' ');
  if (!p) return {};
  const char* end = std::strchr(p + 1, ' ');
  return end ? std::string(p + 1, end) : std::string();
}

// `text` as one word of the lock file: printable characters but the space,
// at most 64 of them, "-" when none.
std::string Word(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 64)) out += c > ' ' && c < 127 ? c : '?';
  return out.empty() ? std::string("-") : out;
}

// The first line of a small file, or "".
std::string FirstLine(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return {};
  char buf[128] = {};
  const bool read = std::fgets(buf, sizeof buf, f) != nullptr;
  std::fclose(f);
  if (!read) return {};
  std::string line(buf);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

struct HostId {
  std::string boot, pidSpace, machine, name;  // lock file words
};

const HostId& ThisHost() {
  static const HostId id = [] {
    HostId h;
    h.boot = Word(FirstLine("/proc/sys/kernel/random/boot_id"));
    char link[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    h.pidSpace = Word(n > 0 ? std::string_view(link, static_cast<size_t>(n)) : std::string_view());
    std::string machine = FirstLine("/etc/machine-id");
    if (machine.empty()) machine = FirstLine("/var/lib/dbus/machine-id");
    h.machine = Word(machine);
    struct utsname u;
    h.name = Word(::uname(&u) == 0 ? std::string_view(u.nodename) : std::string_view());
    return h;
  }();
  return id;
}

std::string LockText() {
  const HostId& h = ThisHost();
  return OwnPid() + " " + StartOf(OwnPid()) + " " + h.boot + " " + h.pidSpace + " " + h.machine + " " + h.name +
         "\n";
}

// The lock file's text (at most a line of it), or "" when there is none.
std::string ReadLockFile(const std::string& path, bool* there) {
  *there = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *there = errno != ENOENT;
    return {};
  }
  *there = true;
  char buf[512];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Whether the lock file's text names a holder running now (`holder` then
// says which, for the messages); a text not whole counts as one being
// written for a few seconds.
bool LockFileLive(const std::string& path, const std::string& text, std::string* holder) {
  holder->clear();
  const size_t nl = text.find('\n');
  if (nl == std::string::npos || text.find(' ') > nl) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && ::time(nullptr) - st.st_mtime < 10;
  }
  // its words: pid, start, then the host's four (the last the rest of the line)
  std::vector<std::string_view> words;
  const std::string_view line(text.data(), nl);
  for (size_t at = 0; at <= line.size();) {
    const size_t sp = words.size() == 5 ? std::string_view::npos : line.find(' ', at);
    words.push_back(line.substr(at, sp == std::string_view::npos ? std::string_view::npos : sp - at));
    if (sp == std::string_view::npos) break;
    at = sp + 1;
  }
  if (!Digits(words[0]) || (words.size() != 2 && words.size() != 6)) return false;  // none this program writes
  const std::string pid(words[0]);
  if (words.size() == 6) {
    const HostId& h = ThisHost();
    // (a machine without an id of its own is never taken as this one)
    const bool thisBoot = words[2] == h.boot,
               thisMachine = h.machine != "-" && words[4] == h.machine && words[5] == h.name;
    if (!thisBoot || words[3] != h.pidSpace) {
      // an earlier boot of this machine ended with its holder
      if (thisMachine && !thisBoot) return false;
      *holder = "process " + pid + " of the host '" + Word(words[5]) + "'";
      return true;
    }
  }
  const std::string now = StartOf(pid);
  if (now.empty() || now != words[1]) return false;
  *holder = "process " + pid;
  return true;
}

// Takes the lock file of `folder`: 0, EWOULDBLOCK while another process
// holds it (`holder` names it), or the errno value of making it.
int TakeLockFile(const std::string& folder, std::string* holder) {
  const std::string path = folder + "/" + kLockFile;
  holder->clear();
  for (int tries = 0; tries < 3; ++tries) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const std::string text = LockText();
      const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::close(fd);
      if (whole) return 0;
      ::unlink(path.c_str());
      return EIO;
    }
    if (errno != EEXIST) return errno;
    bool there = false;
    const std::string text = ReadLockFile(path, &there);
    if (!there) continue;
    if (LockFileLive(path, text, holder)) return EWOULDBLOCK;
    // Left by a process that ended: it goes, unless another took it meanwhile.
    bool still = false;
    if (ReadLockFile(path, &still) == text && still) ::unlink(path.c_str());
  }
  return EWOULDBLOCK;
}

// ---- journals ---------------------------------------------------------------

struct JournalLines {
  std::vector<std::pair<std::string, std::string>> entries;  // staged, target: plain names
};

// 0, or EBADMSG with `why` for a journal that is not whole or not one this
// program writes for the process `pid`.
int ParseJournal(const std::string& text, const std::string& pid, JournalLines* j, std::string* why) {
  size_t at = 0;
  bool head = false, end = false;
  std::set<std::string> seen;
  const std::string stagedHead = ".px-" + pid + "-";
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos || end) {
      *why = "it is not whole";
      return EBADMSG;
    }
    const std::string line = text.substr(at, nl - at);
    at = nl + 1;
    if (!head) {
      if (line != kHead) {
        *why = "it is not a save journal";
        return EBADMSG;
      }
      head = true;
      continue;
    }
    if (line.compare(0, 4, "END ") == 0) {
      if (line.substr(4) != std::to_string(j->entries.size())) {
        *why = "its count of files is wrong";
        return EBADMSG;
      }
      end = true;
      continue;
    }
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      *why = "it is not whole";
      return EBADMSG;
    }
    const std::string staged = line.substr(0, tab), target = line.substr(tab + 1);
    if (!PlainName(staged) || !PlainName(target)) {
      *why = "it names a file outside its folder";
      return EBADMSG;
    }
    // A staged file is always one of the journal's own process, and replaces
    // a file that is no file of a save.
    if (StagedPid(staged) != pid || staged.compare(0, stagedHead.size(), stagedHead) != 0 ||
        !JournalPid(target).empty() || !StagedPid(target).empty()) {
      *why = "it names a file that is not one of its staged files";
      return EBADMSG;
    }
    if (!seen.insert(staged).second || !seen.insert(target).second) {
      *why = "it names a file twice";
      return EBADMSG;
    }
    j->entries.emplace_back(staged, target);
  }
  if (!end) {
    *why = "it is not whole";
    return EBADMSG;
  }
  return 0;
}

// The journal `name` of the folder `dir`, read without blocking and without
// following a link: 0, EBADMSG with `why` for a file that is not a regular
// one or too large to be a journal, or the errno value of reading it.
int ReadJournal(int dir, const std::string& name, std::string* out, std::string* why) {
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    if (err == ELOOP) {
      *why = "it is a link, not a regular file";
      return EBADMSG;
    }
    return err;
  }
  struct stat st;
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    *why = "it is not a regular file";
    err = EBADMSG;
  } else if (st.st_size > FileSet::kJournalMax) {
    *why = "it is larger than a journal can be";
    err = EBADMSG;
  } else {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        err = errno;
        break;
      }
      if (n == 0) break;
      out->append(buf, static_cast<size_t>(n));
      if (out->size() > static_cast<size_t>(FileSet::kJournalMax)) {
        *why = "it grew past the size of a journal while it was read";
        err = EBADMSG;
        break;
      }
    }
  }
  ::close(fd);
  return err;
}

// Every staged file of the journal still there is a regular file of its own
// (one name, not a link): 0, or EBADMSG with `why`.
int CheckStaged(int dir, const JournalLines& j, std::string* why) {
  for (const auto& entry : j.entries) {
    struct stat st;
    if (::fstatat(dir, entry.first.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // renamed before
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
      *why = "its staged file '" + entry.first + "' is not a regular file of its own";
      return EBADMSG;
    }
  }
  return 0;
}

// Renames each staged file still there over its file in the folder `dir`,
// then syncs the folder: 0, or the errno value with `failed` naming the
// file not replaced.
int RollForward(int dir, const JournalLines& j, std::string* failed) {
  for (const auto& [staged, target] : j.entries) {
    if (::renameat(dir, staged.c_str(), dir, target.c_str()) != 0) {
      const int err = errno;
      struct stat st;
      if (err == ENOENT && ::fstatat(dir, staged.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        continue;  // renamed before the interruption
      if (failed) *failed = target;
      return err ? err : EIO;
    }
    FileSet::Step();
  }
  (void)::fsync(dir);
  return 0;
}

// The journal's text, written whole beside its name and renamed to it (a
// link of that name is replaced, never written through): 0 or an errno value.
int WriteJournal(int dir, const std::string& name, const std::string& text) {
  // Named as a staged file (numbers of their own), so that a kill before
  // the rename leaves a file the next Recover removes.
  static std::atomic<unsigned> serial{0};
  std::string tmp;
  int fd = -1;
  for (int tries = 0; fd < 0; ++tries) {
    tmp = ".px-" + OwnPid() + "-" + std::to_string(900000000u + serial++ % 99999999u) + ".tmp";
    fd = ::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || tries >= 100)) return errno;
  }
  int err = 0;
  for (size_t done = 0; done < text.size() && err == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : EIO;
    else done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::renameat(dir, tmp.c_str(), dir, name.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlinkat(dir, tmp.c_str(), 0);
    return err;
  }
  (void)::fsync(dir);
  return 0;
}

struct Listing {
  std::vector<std::string> journals, staged;
};

// The journals and staged files of the folder open as `dir`, sorted.
int List(int dir, Listing* out) {
  const int copy = ::dup(dir);
  if (copy < 0) return errno;
  DIR* d = ::fdopendir(copy);
  if (!d) {
    const int err = errno;
    ::close(copy);
    return err;
  }
  ::rewinddir(d);
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!JournalPid(name).empty()) out->journals.push_back(name);
    else if (!StagedPid(name).empty()) out->staged.push_back(name);
  }
  ::closedir(d);
  std::sort(out->journals.begin(), out->journals.end());
  std::sort(out->staged.begin(), out->staged.end());
  return 0;
}

}  // namespace

// ---- FolderLock ---------------------------------------------------------------

void FolderLock::SetWait(int ms) { g_lockWaitMs = ms < 0 ? 0 : ms; }

int FolderLock::Take(const std::string& folder) {
  Release();
  byFile_ = false;
  holder_.clear();
  const int fd = OpenFolder(folder);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return err;
  }
  const auto key = std::make_pair(static_cast<unsigned long long>(st.st_dev),
                                  static_cast<unsigned long long>(st.st_ino));
  // Signals wait while the lock is tried, and come in the pauses only
  // (ppoll unblocks them there at once): one that comes at any moment of the
  // wait ends it.
  struct Blocked {
    sigset_t old;
    Blocked() {
      sigset_t all;
      sigfillset(&all);
      pthread_sigmask(SIG_BLOCK, &all, &old);
    }
    ~Blocked() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
  } blocked;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWaitMs.load());
  for (;;) {
    int err = 0;
    {
      std::lock_guard<std::mutex> guard(g_locksMutex);
      auto it = Locks().find(key);
      if (it != Locks().end()) {
        ++it->second.refs;  // this process holds it already
        byFile_ = !it->second.byFile.empty();
        ::close(fd);
      } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        Locks()[key] = {fd, 1, 0, std::string()};
      } else {
        err = errno;
        // A file system without locks: a lock file of the folder stands for
        // the lock. A folder where none can be made (read-only) takes no
        // save, and is read as a locked one.
        if (err == ENOLCK || err == EINVAL || err == EOPNOTSUPP) {
          err = TakeLockFile(folder, &holder_);
          if (err == 0 || err == EACCES || err == EPERM || err == EROFS) {
            Locks()[key] = {fd, 1, 0, err == 0 ? folder + "/" + kLockFile : std::string()};
            err = 0;
          }
          byFile_ = true;
        }
      }
      if (err == 0) {
        held_ = true;
        dev_ = key.first;
        ino_ = key.second;
        return 0;
      }
    }
    if (err != EWOULDBLOCK && err != EINTR) {
      ::close(fd);
      return err;
    }
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      return EBUSY;
    }
    // ppoll is never restarted after a signal handler: Ctrl-C ends the wait.
    const struct timespec pause = {0, 20 * 1000 * 1000};
    if (::ppoll(nullptr, 0, &pause, &blocked.old) != 0 && errno == EINTR) {
      ::close(fd);
      return EINTR;
    }
  }
}

void FolderLock::Release() {
  if (!held_) return;
  held_ = false;
  const bool forSet = forSet_;
  forSet_ = false;
  std::lock_guard<std::mutex> guard(g_locksMutex);
  auto it = Locks().find({dev_, ino_});
  if (it == Locks().end()) return;
  if (forSet) --it->second.sets;
  if (--it->second.refs > 0) return;
  if (!it->second.byFile.empty()) ::unlink(it->second.byFile.c_str());
  ::close(it->second.fd);  // the lock goes with its descriptor
  Locks().erase(it);
}

// ---- FileSet ------------------------------------------------------------------

FileSet::FileSet(std::string folder) : folder_(Trimmed(Absolute(folder))) {}

FileSet::~FileSet() {
  if (t_active == this) t_active = nullptr;
  Abandon();
}

int FileSet::Lock() {
  if (lock_.Held()) return 0;
  const int err = lock_.Take(folder_);
  if (err == 0) lock_.MarkStaging();
  return err;
}

void FolderLock::MarkStaging() {
  std::lock_guard<std::mutex> guard(g_locksMutex);
  auto it = Locks().find({dev_, ino_});
  if (!held_ || forSet_ || it == Locks().end()) return;
  forSet_ = true;
  ++it->second.sets;
}

bool FolderLock::Staging() const {
  std::lock_guard<std::mutex> guard(g_locksMutex);
  auto it = Locks().find({dev_, ino_});
  return held_ && it != Locks().end() && it->second.sets > 0;
}

std::string FileSet::InFolder(const std::string& path) const {
  const std::string full = Absolute(path);
  const std::string name = NameOf(full);
  if (!PlainName(name)) return {};
  const std::string folder = FolderOf(full);
  if (folder == folder_) return folder_ + "/" + name;
  struct stat a, b;
  if (::stat(folder.c_str(), &a) != 0 || ::stat(folder_.c_str(), &b) != 0 || !SameFile(a, b)) return {};
  return folder_ + "/" + name;
}

std::string FileSet::Journal() const { return folder_ + "/.px-" + OwnPid() + ".set"; }

int FileSet::Add(const std::string& staged, const std::string& target) {
  const std::string full = InFolder(target);
  const std::string stagedFull = InFolder(staged);
  int err = 0;
  if (staged.find_first_of("\t\n") != std::string::npos || target.find_first_of("\t\n") != std::string::npos)
    err = EINVAL;
  else if (full.empty() || !JournalPid(NameOf(full)).empty() || !StagedPid(NameOf(full)).empty())
    err = EXDEV;  // a set is recovered from its folder alone
  else if (stagedFull.empty() || StagedPid(NameOf(stagedFull)) != OwnPid())
    err = EINVAL;
  if (err) {
    ::unlink(staged.c_str());
    return err;
  }
  for (Entry& e : entries_) {
    if (e.target != full) continue;
    ::unlink(e.staged.c_str());
    e.staged = stagedFull;
    Step();
    return 0;
  }
  entries_.push_back({stagedFull, full});
  Step();
  return 0;
}

std::string FileSet::Current(const std::string& path) const {
  const std::string full = InFolder(path);
  for (const Entry& e : entries_)
    if (!full.empty() && e.target == full) return e.staged;
  return path;
}

std::vector<std::string> FileSet::Targets() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.target);
  return out;
}

void FileSet::Clear() { entries_.clear(); }

void FileSet::Abandon() {
  for (const Entry& e : entries_) ::unlink(e.staged.c_str());
  Clear();
  lock_.Release();
}

int FileSet::Commit() {
  failed_.clear();
  pending_ = false;
  if (entries_.empty()) {
    lock_.Release();
    return 0;
  }
  const int dir = OpenFolder(folder_);
  int err = dir < 0 ? errno : Lock();
  if (err) {
    failed_ = folder_;
    if (dir >= 0) ::close(dir);
    Abandon();
    return err;
  }
  // The staged files' names are on disk before the journal names them.
  (void)::fsync(dir);

  std::string text = std::string(kHead) + "\n";
  JournalLines j;
  for (const Entry& e : entries_) {
    j.entries.emplace_back(NameOf(e.staged), NameOf(e.target));
    text += j.entries.back().first + "\t" + j.entries.back().second + "\n";
  }
  text += "END " + std::to_string(entries_.size()) + "\n";
  const std::string journal = NameOf(Journal());
  if ((err = WriteJournal(dir, journal, text)) != 0) {
    failed_ = Journal();
    ::close(dir);
    Abandon();
    return err;
  }
  Step();

  std::string failedName;
  const std::string first = j.entries.front().first;
  if ((err = RollForward(dir, j, &failedName)) != 0) {
    failed_ = folder_ + "/" + failedName;
    struct stat st;
    // Nothing renamed yet: without its journal the set never took effect.
    if (::fstatat(dir, first.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::unlinkat(dir, journal.c_str(), 0) == 0) {
      (void)::fsync(dir);
      ::close(dir);
      Abandon();
    } else {
      ::close(dir);
      Clear();  // the journal finishes the set at the next Recover
      lock_.Release();
      pending_ = true;
    }
    return err;
  }
  Clear();
  ::unlinkat(dir, journal.c_str(), 0);
  (void)::fsync(dir);
  ::close(dir);
  lock_.Release();
  Step();
  return 0;
}

FileSet* FileSet::Active() { return t_active; }

FileSet::Scope::Scope(FileSet& set) : previous_(t_active) { t_active = &set; }
FileSet::Scope::~Scope() { t_active = previous_; }

int FileSet::Recover(const std::string& folderIn, Recovery* done) {
  Recovery local;
  Recovery& r = done ? *done : local;
  const std::string folder = Trimmed(Absolute(folderIn));
  const int dir = OpenFolder(folder);
  if (dir < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{dir};
  // A folder without a journal or a staged file needs no lock.
  Listing seen;
  if (int err = List(dir, &seen)) return err;
  if (seen.journals.empty() && seen.staged.empty()) return 0;
  // Under the lock no save runs here: what a save left is dead, whatever
  // process now bears its number.
  FolderLock lock;
  if (int err = lock.Take(folder)) {
    r.busy = err == EBUSY || err == EINTR;
    return err;
  }
  Listing now;
  if (int err = List(dir, &now)) return err;

  int result = 0;
  bool keepStaged = false;  // a journal not carried out keeps every staged file
  const std::string self = OwnPid();
  for (const std::string& name : now.journals) {
    std::string text, why, failed;
    JournalLines j;
    int err = ReadJournal(dir, name, &text, &why);
    if (err == 0) err = ParseJournal(text, JournalPid(name), &j, &why);
    if (err == 0) err = CheckStaged(dir, j, &why);
    if (err == 0 && (err = RollForward(dir, j, &failed)) == 0) {
      if (::unlinkat(dir, name.c_str(), 0) != 0) {
        err = errno;
      } else {
        (void)::fsync(dir);
        ++r.completed;
        continue;
      }
    }
    keepStaged = true;
    if (result != 0) continue;  // the first one is reported
    result = err;
    r.journal = folder + "/" + name;
    r.refused = err == EBADMSG;
    r.why = why;
    if (!failed.empty()) r.failed = folder + "/" + failed;
  }
  if (!keepStaged) {
    // A staged file of this process's number belongs to a set it is saving
    // only while one of its sets stages files here; else it is a dead
    // save's, of an earlier process that bore the number.
    const bool staging = lock.Staging();
    for (const std::string& name : now.staged) {
      if (staging && StagedPid(name) == self) continue;
      if (::unlinkat(dir, name.c_str(), 0) == 0) ++r.removed;
    }
    if (r.removed) (void)::fsync(dir);
  }
  return result;
}

void FileSet::SetStepHook(StepHook hook) {
  g_step = 0;
  g_hook = hook;
}

void FileSet::Step() {
  const int n = ++g_step;
  if (StepHook h = g_hook.load()) h(n);
}

}  // namespace px
