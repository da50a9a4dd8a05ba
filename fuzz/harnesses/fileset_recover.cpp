// Recovery of interrupted sets (px::FileSet::Recover) on any folder: the
// bytes lay out a lesson folder beside a folder "outside" and a file of
// their parent, then Recover runs on the lesson folder. Records, one a file:
//   kind (1 byte), name length (1), name, data length (2, little-endian), data
// kind % 5: 0 a regular file of the data, 1 a link to the data, 2 a pipe,
// 3 a folder, 4 a sparse regular file of the size the data gives (4 bytes,
// under 3 MiB). "@OUT@" in data stands for the outside folder's full path,
// so that a journal can name it. Names lose '/' and NUL; "", "." and ".."
// are skipped.
// Invariant: nothing outside the folder changes, nothing hangs, a refused journal moves nothing, a recovered folder holds no journal and recovers again to itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "px/fileset.h"
#include "pxfuzz/fuzz.h"

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;

// Every entry under `root` (links and pipes never followed or opened): its
// kind, and a regular file's bytes.
Tree Snapshot(const std::string& root) {
  Tree out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = it->path().string().substr(root.size());
    const fs::file_status st = fs::symlink_status(it->path(), ec);
    if (fs::is_symlink(st)) {
      out[rel] = "link " + fs::read_symlink(it->path(), ec).string();
    } else if (fs::is_regular_file(st)) {
      out[rel] = "file " + pxfuzz::Read(it->path().string());
    } else if (fs::is_directory(st)) {
      out[rel] = "folder";
    } else {
      out[rel] = "other";
    }
  }
  return out;
}

std::string Replaced(std::string data, const std::string& outside) {
  for (size_t at = data.find("@OUT@"); at != std::string::npos; at = data.find("@OUT@", at + outside.size()))
    data.replace(at, 5, outside);
  return data;
}

bool IsJournalName(const std::string& name) {
  if (name.size() < 9 || name.compare(0, 4, ".px-") != 0 || name.compare(name.size() - 4, 4, ".set") != 0)
    return false;
  for (size_t i = 4; i + 4 < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return name.size() - 8 <= 10;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string root = pxfuzz::ScratchFile("case");
  std::error_code ec;
  fs::remove_all(root, ec);
  const std::string lesson = root + "/lesson", outside = root + "/outside";
  fs::create_directories(lesson);
  fs::create_directories(outside);
  pxfuzz::Write(root + "/BESIDE", std::string_view("beside"));
  pxfuzz::Write(outside + "/VICTIM", std::string_view("victim"));
  pxfuzz::Write(outside + "/.px-1-0.tmp", std::string_view("staged outside"));
  (void)::symlink("VICTIM", (outside + "/LINK").c_str());

  size_t at = 0;
  for (int count = 0; count < 24 && at + 4 <= size; ++count) {
    const int kind = data[at] % 5;
    const size_t nameLen = data[at + 1];
    at += 2;
    if (at + nameLen + 2 > size) break;
    std::string name;
    for (size_t i = 0; i < nameLen; ++i) {
      const char c = static_cast<char>(data[at + i]);
      if (c != '/' && c != '\0') name += c;
    }
    at += nameLen;
    const size_t dataLen = data[at] | static_cast<size_t>(data[at + 1]) << 8;
    at += 2;
    const std::string bytes(reinterpret_cast<const char*>(data) + at, std::min(dataLen, size - at));
    at += bytes.size();
    if (name.empty() || name == "." || name == "..") continue;
    const std::string path = lesson + "/" + name;
    switch (kind) {
      case 0:
        pxfuzz::Write(path, Replaced(bytes, outside));
        break;
      case 1:
        (void)::symlink(Replaced(bytes, outside).c_str(), path.c_str());
        break;
      case 2:
        (void)::mkfifo(path.c_str(), 0644);
        break;
      case 3:
        (void)::mkdir(path.c_str(), 0755);
        break;
      default: {
        uint32_t n = 0;
        std::memcpy(&n, (bytes + std::string(4, '\0')).data(), 4);
        pxfuzz::Write(path, std::string_view(bytes.data(), std::min<size_t>(bytes.size(), 64)));
        (void)::truncate(path.c_str(), n % (3u << 20));
        break;
      }
    }
  }

  const Tree outsideBefore = Snapshot(outside);
  const std::string besideBefore = pxfuzz::Read(root + "/BESIDE");
  const Tree lessonBefore = Snapshot(lesson);
  px::FileSet::Recovery done;
  const int err = px::FileSet::Recover(lesson, &done);

  PXFUZZ_CHECK(Snapshot(outside) == outsideBefore);
  PXFUZZ_CHECK(pxfuzz::Read(root + "/BESIDE") == besideBefore);
  PXFUZZ_CHECK(fs::is_directory(fs::symlink_status(lesson)));
  const Tree lessonAfter = Snapshot(lesson);
  // A refused journal is refused whole: nothing moves, nothing is removed.
  if (done.refused && done.completed == 0) PXFUZZ_CHECK(lessonAfter == lessonBefore);
  PXFUZZ_CHECK(err != 0 || !done.refused);
  if (err == EBADMSG) PXFUZZ_CHECK(done.refused && !done.journal.empty() && !done.why.empty());
  if (err == 0) {
    for (const auto& [rel, what] : lessonAfter) PXFUZZ_CHECK(rel.rfind('/') != 0 || !IsJournalName(rel.substr(1)));
    // A recovered folder recovers to itself.
    px::FileSet::Recovery again;
    PXFUZZ_CHECK(px::FileSet::Recover(lesson, &again) == 0);
    PXFUZZ_CHECK(again.completed == 0 && again.removed == 0);
    PXFUZZ_CHECK(Snapshot(lesson) == lessonAfter);
  }
  fs::remove_all(root, ec);
  return 0;
}
