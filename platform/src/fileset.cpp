#include "px/fileset.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "px/replace.h"

namespace px {

namespace {

thread_local FileSet* t_active = nullptr;
std::atomic<FileSet::StepHook> g_hook{nullptr};
std::atomic<int> g_step{0};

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

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A process of that number is running (or may be: one we may not signal).
bool Running(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The number of ".px-<digits>" followed by `tail` (e.g. ".set", or "-" and
// more digits then ".tmp"), or -1 for any other name.
long PidOf(const std::string& name, bool journal) {
  if (name.compare(0, 4, ".px-") != 0) return -1;
  size_t i = 4;
  long pid = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i < 14) pid = pid * 10 + (name[i++] - '0');
  if (i == 4) return -1;
  const std::string rest = name.substr(i);
  if (journal) return rest == ".set" ? pid : -1;
  if (rest.size() < 6 || rest[0] != '-' || rest.compare(rest.size() - 4, 4, ".tmp") != 0) return -1;
  for (size_t k = 1; k + 4 < rest.size(); ++k)
    if (rest[k] < '0' || rest[k] > '9') return -1;
  return pid;
}

// A journal name as written: bare in the set's folder, else the full path.
std::string Written(const std::string& folder, const std::string& path) {
  const std::string full = Absolute(path);
  return FolderOf(full) == folder ? full.substr(full.rfind('/') + 1) : full;
}

std::string Read(const std::string& folder, const std::string& name) {
  return name.find('/') == std::string::npos ? folder + "/" + name : name;
}

struct Journal {
  std::vector<std::pair<std::string, std::string>> entries;  // staged, target
};

// 0, or EBADMSG for a journal that is not whole.
int ParseJournal(const std::string& folder, const std::string& text, Journal* j) {
  size_t at = 0;
  bool head = false, end = false;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) return EBADMSG;
    const std::string line = text.substr(at, nl - at);
    at = nl + 1;
    if (end) return EBADMSG;
    if (!head) {
      if (line != kHead) return EBADMSG;
      head = true;
      continue;
    }
    if (line.compare(0, 4, "END ") == 0) {
      if (line.substr(4) != std::to_string(j->entries.size())) return EBADMSG;
      end = true;
      continue;
    }
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) return EBADMSG;
    const std::string staged = Read(folder, line.substr(0, tab));
    const std::string target = Read(folder, line.substr(tab + 1));
    // A staged file is always written beside the file it replaces: a journal
    // naming anything else (a file elsewhere, or one that is not a staged
    // file) is not ours, and is never carried out.
    if (PidOf(staged.substr(staged.rfind('/') + 1), false) < 0 || FolderOf(staged) != FolderOf(target))
      return EBADMSG;
    j->entries.emplace_back(staged, target);
  }
  return end ? 0 : EBADMSG;
}

int ReadWhole(const std::string& path, std::string* out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return errno;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
  const int err = std::ferror(f) ? (errno ? errno : EIO) : 0;
  std::fclose(f);
  return err;
}

// Renames each staged file still there over its file, syncs their folders.
int RollForward(const Journal& j, std::string* failed) {
  std::set<std::string> folders;
  for (const auto& [staged, target] : j.entries) {
    if (!Exists(staged)) continue;  // renamed before the interruption
    if (std::rename(staged.c_str(), target.c_str()) != 0) {
      if (failed) *failed = target;
      return errno ? errno : EIO;
    }
    folders.insert(FolderOf(target));
    FileSet::Step();
  }
  for (const std::string& f : folders) SyncFolder(f);
  return 0;
}

}  // namespace

FileSet::FileSet(std::string folder) : folder_(Trimmed(Absolute(folder))) {}

FileSet::~FileSet() {
  if (t_active == this) t_active = nullptr;
  Abandon();
}

int FileSet::Add(const std::string& staged, const std::string& target) {
  if (staged.find_first_of("\t\n") != std::string::npos ||
      target.find_first_of("\t\n") != std::string::npos) {
    ::unlink(staged.c_str());
    return EINVAL;
  }
  const std::string full = Absolute(target);
  for (Entry& e : entries_) {
    if (e.target != full) continue;
    ::unlink(e.staged.c_str());
    e.staged = Absolute(staged);
    Step();
    return 0;
  }
  entries_.push_back({Absolute(staged), full});
  Step();
  return 0;
}

std::string FileSet::Current(const std::string& path) const {
  const std::string full = Absolute(ReplacedPath(path));
  for (const Entry& e : entries_)
    if (e.target == full) return e.staged;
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
}

int FileSet::Commit() {
  failed_.clear();
  pending_ = false;
  if (entries_.empty()) return 0;
  // The staged files' names are on disk before the journal names them.
  std::set<std::string> folders;
  for (const Entry& e : entries_) folders.insert(FolderOf(e.staged));
  for (const std::string& f : folders) SyncFolder(f);

  std::string text = std::string(kHead) + "\n";
  for (const Entry& e : entries_)
    text += Written(folder_, e.staged) + "\t" + Written(folder_, e.target) + "\n";
  text += "END " + std::to_string(entries_.size()) + "\n";
  const std::string journal = folder_ + "/.px-" + std::to_string(::getpid()) + ".set";
  if (int err = ReplaceFile(journal, text)) {
    failed_ = journal;
    Abandon();
    return err;
  }
  Step();

  Journal j;
  for (const Entry& e : entries_) j.entries.emplace_back(e.staged, e.target);
  const std::string first = entries_.front().staged;
  if (int err = RollForward(j, &failed_)) {
    // Nothing renamed yet: without its journal the set never took effect.
    if (Exists(first) && ::unlink(journal.c_str()) == 0) {
      SyncFolder(folder_);
      Abandon();
    } else {
      Clear();  // the journal finishes the set at the next Recover
      pending_ = true;
    }
    return err;
  }
  Clear();
  ::unlink(journal.c_str());
  SyncFolder(folder_);
  Step();
  return 0;
}

FileSet* FileSet::Active() { return t_active; }

FileSet::Scope::Scope(FileSet& set) : previous_(t_active) { t_active = &set; }
FileSet::Scope::~Scope() { t_active = previous_; }

int FileSet::Recover(const std::string& folderIn, Recovery* done) {
  const std::string folder = Trimmed(Absolute(folderIn));
  DIR* d = ::opendir(folder.c_str());
  if (!d) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
  std::vector<std::string> journals, staged;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (PidOf(name, true) >= 0) journals.push_back(name);
    else if (PidOf(name, false) >= 0) staged.push_back(name);
  }
  ::closedir(d);

  int result = 0;
  std::set<std::string> kept;  // staged files a journal still needs
  const long self = ::getpid();
  for (const std::string& name : journals) {
    const long pid = PidOf(name, true);
    const std::string path = folder + "/" + name;
    std::string text;
    Journal j;
    int err = 0;
    if (pid != self && Running(pid)) {
      err = EBUSY;  // another program is putting its set in place
    } else if ((err = ReadWhole(path, &text)) == 0 && (err = ParseJournal(folder, text, &j)) == 0 &&
               (err = RollForward(j, nullptr)) == 0) {
      if (::unlink(path.c_str()) != 0) err = errno;
      SyncFolder(folder);
      if (done) ++done->completed;
    }
    if (err == 0) continue;
    if (err == EBUSY) continue;
    if (result == 0) result = err;
    // A journal that cannot be carried out keeps every staged file of the
    // folder, for a later run to finish it.
    for (const auto& entry : j.entries) kept.insert(entry.first);
    for (const std::string& s : staged) kept.insert(folder + "/" + s);
  }
  for (const std::string& name : staged) {
    const long pid = PidOf(name, false);
    const std::string path = folder + "/" + name;
    if (pid == self || Running(pid) || kept.count(path) || !Exists(path)) continue;
    if (::unlink(path.c_str()) == 0 && done) ++done->removed;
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
