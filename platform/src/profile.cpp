#include "px/profile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "path_forms.h"
#include "px/path.h"
#include "px/replace.h"

namespace px::profile {

namespace {

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Reads the whole file; false when it is missing, not a regular file or a
// read fails, so that a write never starts from a half-read text. `seen`
// gets the file's status as it was before the read.
bool ReadFile(const std::string& file, std::string* out, struct stat* seen = nullptr) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (seen) *seen = st;
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  *out = std::move(bytes);
  return true;
}

// A file's text as read, shared by the reads that find it unchanged.
using Bytes = std::shared_ptr<const std::string>;

// The texts of files read lately, so that a file asked for key after key is
// read once. An entry serves only while the file's status is the one seen
// when it was read (device, inode, size, change and modification times),
// and only once those times lie before the clock tick of that read: a change
// later in the same tick would keep every one of them. An entry also keeps
// whether this process may read and write the file: a change of its mode,
// owner or access list changes its change time (the process's own user and
// groups are taken as fixed).
class ReadCache {
 public:
  Bytes Read(const std::string& file) {
    struct stat now;
    if (::stat(file.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) {
      Forget(file);
      std::string bytes;
      if (!ReadFile(file, &bytes)) return nullptr;
      return std::make_shared<const std::string>(std::move(bytes));
    }
    return Read(file, now);
  }

  // The same for a regular file whose status was just taken.
  Bytes Read(const std::string& file, const struct stat& now) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = entries_.find(file);
      if (it != entries_.end() && Same(it->second.seen, now)) return it->second.bytes;
    }
    const timespec tick = Tick();
    struct stat seen;
    std::string read;
    if (!ReadFile(file, &read, &seen)) {
      Forget(file);
      return nullptr;
    }
    Bytes bytes = std::make_shared<const std::string>(std::move(read));
    std::lock_guard<std::mutex> lock(mutex_);
    // A text read in the tick its file last changed in is not kept.
    if (bytes->size() <= kMaxBytes && Before(seen.st_mtim, tick) && Before(seen.st_ctim, tick)) {
      if (entries_.size() >= kMaxEntries && !entries_.count(file)) entries_.clear();
      entries_[file] = Entry{seen, bytes, kUnknown};
    } else {
      entries_.erase(file);
    }
    return bytes;
  }

  // Whether this process may read and write the regular file whose status
  // `now` was just taken, as faccessat tells; when it may and `bytes` is
  // given, the file's text as Read gives it (null when the read fails).
  bool ReadWrite(const std::string& file, const struct stat& now, Bytes* bytes) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = entries_.find(file);
      if (it != entries_.end() && Same(it->second.seen, now) && it->second.access != kUnknown) {
        if (it->second.access == kDenied) return false;
        if (bytes) *bytes = it->second.bytes;
        return true;
      }
    }
    const bool ok = ::faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
    if (ok && bytes) *bytes = Read(file, now);
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept for the status taken before the check only: a file changed since
    // has another status and misses the entry.
    auto it = entries_.find(file);
    if (it != entries_.end() && Same(it->second.seen, now))
      it->second.access = ok ? kGranted : kDenied;
    return ok;
  }

  void Forget(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(file);
  }

 private:
  static constexpr size_t kMaxEntries = 64;
  static constexpr size_t kMaxBytes = 256 * 1024;
  enum Access : int8_t { kUnknown, kGranted, kDenied };

  struct Entry {
    struct stat seen;  // before the read, the file's times older than the clock
    Bytes bytes;
    Access access;  // reading and writing, once asked
  };

  // The clock file times are taken from, rounded down to its tick.
  static timespec Tick() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
    return t;
  }
  // A file system keeping whole seconds may round a later change down to
  // the second it already shows: such times settle only two seconds later.
  static bool Before(const timespec& a, const timespec& tick) {
    if (a.tv_nsec == 0) return a.tv_sec + 2 < tick.tv_sec;
    return a.tv_sec < tick.tv_sec || (a.tv_sec == tick.tv_sec && a.tv_nsec < tick.tv_nsec);
  }
  static bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  }
  static bool Same(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mode == b.st_mode && a.st_uid == b.st_uid && a.st_gid == b.st_gid &&
           SameTime(a.st_mtim, b.st_mtim) && SameTime(a.st_ctim, b.st_ctim);
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

// Never destroyed: a profile read from another object's destructor at exit
// still finds it.
ReadCache& Cache() {
  static ReadCache* const cache = new ReadCache;
  return *cache;
}

// A path in the native form (no '\\', no doubled or final slash, no ".dll")
// that names a regular file as written is its own native path: its status
// answers both questions at once.
Bytes ReadProfile(const std::string& file) {
  const std::string_view f(file);
  const bool plain = PlainPath(f) && f.find('\\') == f.npos &&
                     !(f.size() >= 4 && EqualNoCase(f.substr(f.size() - 4), ".dll"));
  struct stat st;
  if (plain && ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return Cache().Read(file, st);
  return Cache().Read(NativePath(file));
}

// A section header "[name]" gives its trimmed name.
bool SectionName(std::string_view line, std::string_view* name) {
  std::string_view t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  *name = Trim(t.substr(1, close - 1));
  return true;
}

bool KeyOf(std::string_view line, std::string_view* key, std::string_view* value) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  *key = Trim(line.substr(0, eq));
  if (value) *value = Trim(line.substr(eq + 1));
  return true;
}

// The line that begins at `pos`: where it ends (before its line break and a
// carriage return before that) and where the next one begins.
void LineAt(std::string_view bytes, size_t pos, size_t* end, size_t* next) {
  const size_t nl = bytes.find('\n', pos);
  *next = nl == std::string_view::npos ? bytes.size() : nl + 1;
  *end = nl == std::string_view::npos ? bytes.size() : nl;
  if (*end > pos && bytes[*end - 1] == '\r') --*end;
}

// The value of `key` in the first section named `section`, the text read
// line by line in place.
std::optional<std::string> ValueIn(std::string_view bytes, std::string_view section,
                                   std::string_view key) {
  bool in = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = 0, next = 0;
    LineAt(bytes, pos, &end, &next);
    std::string_view line = bytes.substr(pos, end - pos);
    pos = next;
    std::string_view name;
    if (SectionName(line, &name)) {
      if (in) break;  // only the first section of that name counts
      in = EqualNoCase(name, section);
      continue;
    }
    if (!in) continue;
    std::string_view k, v;
    if (KeyOf(line, &k, &v) && EqualNoCase(k, key)) {
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return std::string(v);
    }
  }
  return std::nullopt;
}

}  // namespace

Text::Text(std::string bytes) : bytes_(std::move(bytes)) {}

std::vector<Text::Line> Text::Lines() const {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < bytes_.size()) {
    size_t end = 0, next = 0;
    LineAt(bytes_, pos, &end, &next);
    lines.push_back({pos, end, next});
    pos = next;
  }
  return lines;
}

std::string Text::eol() const {
  size_t nl = bytes_.find('\n');
  if (nl == std::string::npos) return "\r\n";  // a new file gets the Windows line end
  return (nl > 0 && bytes_[nl - 1] == '\r') ? "\r\n" : "\n";
}

std::optional<std::string> Text::Get(std::string_view section, std::string_view key) const {
  return ValueIn(bytes_, section, key);
}

void Text::Write(std::string_view section, const char* key, const char* value) {
  const std::string nl = eol();
  std::vector<Line> lines = Lines();
  // Find the first section of that name and where it ends.
  size_t secLine = lines.size(), secEnd = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line(bytes_.data() + lines[i].begin, lines[i].end - lines[i].begin);
    std::string_view name;
    if (SectionName(line, &name)) {
      if (secLine != lines.size()) {
        secEnd = i;
        break;
      }
      if (EqualNoCase(name, section)) secLine = i;
    }
  }

  if (!key) {  // remove the whole section
    if (secLine == lines.size()) return;
    size_t b = lines[secLine].begin;
    size_t e = secEnd < lines.size() ? lines[secEnd].begin : bytes_.size();
    bytes_.erase(b, e - b);
    return;
  }

  if (secLine == lines.size()) {
    if (!value) return;
    bytes_ += LastLineEnd(nl) + "[" + std::string(section) + "]" + nl + key + "=" + value + nl;
    return;
  }

  size_t lastContent = secLine;  // last non-blank line of the section
  for (size_t i = secLine + 1; i < secEnd; ++i) {
    std::string_view line(bytes_.data() + lines[i].begin, lines[i].end - lines[i].begin);
    std::string_view k;
    if (!Trim(line).empty()) lastContent = i;
    if (KeyOf(line, &k, nullptr) && EqualNoCase(k, key)) {
      if (!value) {
        bytes_.erase(lines[i].begin, lines[i].next - lines[i].begin);
      } else {
        std::string repl = std::string(k) + "=" + value;
        bytes_.replace(lines[i].begin, lines[i].end - lines[i].begin, repl);
      }
      return;
    }
  }
  if (!value) return;
  // A new key goes after the section's last non-blank line.
  const Line& after = lines[lastContent];
  std::string add = std::string(key) + "=" + value + nl;
  if (after.next == bytes_.size() && bytes_.back() != '\n') {
    // The file's last line has no line feed (a lone CR counts as none): end
    // it first, or the new key would join it.
    const bool bare = after.next == after.end;
    bytes_ += LastLineEnd(nl) + (bare ? add.substr(0, add.size() - nl.size()) : add);
  } else {
    bytes_.insert(after.next, add);
  }
}

std::string Text::LastLineEnd(const std::string& nl) const {
  if (bytes_.empty() || bytes_.back() == '\n') return "";
  return bytes_.back() == '\r' ? "\n" : nl;
}

std::vector<std::string> Text::Sections() const {
  std::vector<std::string> out;
  for (const Line& l : Lines()) {
    std::string_view name;
    if (SectionName(std::string_view(bytes_.data() + l.begin, l.end - l.begin), &name))
      out.emplace_back(name);
  }
  return out;
}

std::vector<std::string> Text::Keys(std::string_view section) const {
  std::vector<std::string> out;
  bool in = false;
  for (const Line& l : Lines()) {
    std::string_view line(bytes_.data() + l.begin, l.end - l.begin);
    std::string_view name, k;
    if (SectionName(line, &name)) {
      if (in) break;
      in = EqualNoCase(name, section);
      continue;
    }
    if (in && KeyOf(line, &k, nullptr)) out.emplace_back(k);
  }
  return out;
}

std::optional<std::string> Get(const std::string& file, std::string_view section,
                               std::string_view key) {
  Bytes bytes = ReadProfile(file);
  if (!bytes) return std::nullopt;
  return ValueIn(*bytes, section, key);
}

bool GetIfWritable(std::string_view file, std::string_view section, std::string_view key,
                   std::optional<std::string>* value) {
  // A path that names a regular file as written is its own native path:
  // one status tells that, and whether the kept text and rights still hold.
  const std::string slashed = SlashedPath(file);
  struct stat st;
  if (PlainPath(slashed) && ::stat(slashed.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    Bytes bytes;
    if (!Cache().ReadWrite(slashed, st, value ? &bytes : nullptr)) return false;
    if (value) *value = bytes ? ValueIn(*bytes, section, key) : std::nullopt;
    return true;
  }
  const std::string native = NativePath(file);
  const bool ok = ::stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
                  ::faccessat(AT_FDCWD, native.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
  if (!ok) return false;
  if (value) *value = Get(native, section, key);
  return true;
}

std::string GetString(const std::string& file, std::string_view section, std::string_view key,
                      std::string_view def) {
  auto v = Get(file, section, key);
  return v ? *v : std::string(def);
}

int32_t ParseInt(std::string_view text) {
  std::string_view t = Trim(text);
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  int64_t v = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    v = v * 10 + (t[i++] - '0');
    if (v > 0xFFFFFFFFLL) v = 0xFFFFFFFFLL;  // saturate, then wrap like a 32-bit unsigned
  }
  uint32_t u = static_cast<uint32_t>(v);
  if (neg) u = 0u - u;
  return static_cast<int32_t>(u);
}

int32_t GetInt(const std::string& file, std::string_view section, std::string_view key,
               int32_t def) {
  auto v = Get(file, section, key);
  return v ? ParseInt(*v) : def;
}

namespace {

// Reads the file, applies `edit` to its text and replaces the file with the
// result, or answers false and leaves it as it was.
template <class Edit>
bool Rewrite(const std::string& file, Edit edit) {
  std::string path = NativePath(file);
  std::string bytes;
  // A file that exists but cannot be read is left alone: writing from an
  // empty text would throw the rest of it away.
  if (!ReadFile(path, &bytes) && ::access(path.c_str(), F_OK) == 0) return false;
  // A read-only file stays as it is: the write beside it and the rename would
  // replace it all the same. A file without any write permission counts as
  // read-only for root too, as a read-only file does on Windows.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 &&
      ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
    return false;
  Text t(std::move(bytes));
  edit(t);
  // Saved whole or not at all: a failed write keeps the file as it was.
  if (ReplaceFile(path, t.Bytes()) != 0) return false;
  Cache().Forget(path);
  return true;
}

}  // namespace

bool Write(const std::string& file, std::string_view section, const char* key,
           const char* value) {
  return Rewrite(file, [&](Text& t) { t.Write(section, key, value); });
}

bool WriteKeys(const std::string& file, std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& keys) {
  return Rewrite(file, [&](Text& t) {
    for (const auto& [key, value] : keys) t.Write(section, key.c_str(), value.c_str());
  });
}

std::string UserProfilePath(std::string_view program) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string dir;
  if (xdg && *xdg) {
    dir = xdg;
  } else {
    const char* home = std::getenv("HOME");
    dir = std::string(home && *home ? home : ".") + "/.config";
  }
  return dir + "/" + std::string(program) + ".ini";
}

std::vector<std::string> Sections(const std::string& file) {
  Bytes bytes = ReadProfile(file);
  if (!bytes) return {};
  return Text(*bytes).Sections();
}

std::vector<std::string> Keys(const std::string& file, std::string_view section) {
  Bytes bytes = ReadProfile(file);
  if (!bytes) return {};
  return Text(*bytes).Keys(section);
}

}  // namespace px::profile
