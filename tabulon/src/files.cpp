// Relation files (.DB1) and data-base files (.GRD).
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "model.h"
#include "px/fileset.h"
#include "px/path.h"
#include "px/replace.h"

namespace tabulon {

namespace {

constexpr size_t kHeaderSize = 113;
constexpr size_t kAttributSize = 267;
constexpr size_t kIdentSize = 80;
constexpr uint8_t kMagic[4] = {0xA5, 0x4C, 0x3C, 0xF2};
constexpr uint16_t kVersion = 101;
constexpr uint8_t kAttributTag = 0x14;
constexpr size_t kMaxPath = 260;
constexpr size_t kMaxGrdLine = 298;  // line feed included
// Identification, 0x1a, magic, version, two counts, zeros.
static_assert(kIdentSize + 1 + 4 + 2 + 2 + 4 + 20 == kHeaderSize);
// Tag, type, name, info.
static_assert(1 + 2 + BDD_NAME_SIZE + sizeof(AttributInfo) == kAttributSize);

const char kIdent[] = "Pilotrix Tabulon relation file\n";

const char* const kGrdHead[] = {
    "; Ce fichier permet de charger plusieurs relations en une seule operation",
    "; Attention le changement des valeurs indiquees peut perturber le bon",
    "; fonctionnement du chargement des relations",
    "; Pilotrix Tabulon ------------------------------------------ DATA BASE",
    "",
    "",
};

// Closes the file when it goes out of scope.
struct File {
  FILE* f = nullptr;
  explicit File(FILE* file) : f(file) {}
  ~File() {
    if (f) std::fclose(f);
  }
};

// A relation or data-base file saved whole or not at all (px::ReplacingFile:
// a failing save leaves the file saved before as it was), answering
// Tabulon's codes. While a set of files is active on the thread (a
// whole-database save, or a caller's set such as Navconv's), the file is
// staged into it and takes its name with the whole set.
struct ReplacingFile {
  px::ReplacingFile out;
  FILE* f = nullptr;

  uint8_t Open(const std::string& stored) {
    const int err = out.Open(px::NativePath(stored), px::FileSet::Active());
    f = out.File();
    return err ? FileError(err) : uint8_t{BDD_OK};
  }
  uint8_t Commit() {
    if (!f) return BDD_ERR_FILEHANDLE;
    f = nullptr;
    const int err = out.Commit();
    return err ? FileError(err) : uint8_t{BDD_OK};
  }
};

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Writes all of `size` bytes or answers the failure's code.
uint8_t Write(FILE* f, const void* p, size_t size) {
  if (size == 0) return BDD_OK;
  errno = 0;
  if (std::fwrite(p, 1, size, f) != size) return FileError(errno ? errno : EIO);
  return BDD_OK;
}

// Reads all of `size` bytes; a file that ends first gives 12.
uint8_t Read(FILE* f, void* p, size_t size) {
  if (size == 0) return BDD_OK;
  errno = 0;
  if (std::fread(p, 1, size, f) != size) return std::ferror(f) ? FileError(errno ? errno : EIO) : uint8_t{BDD_ERR_FILEIO};
  return BDD_OK;
}

FILE* Open(const std::string& stored, const char* mode) { return std::fopen(px::NativePath(stored).c_str(), mode); }

std::string BaseName(const std::string& path) {
  const size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

uint8_t ReadRelation(CRelation& rel, FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0) return FileError(errno);
  const size_t fileSize = static_cast<size_t>(st.st_size);

  uint8_t head[kHeaderSize];
  if (uint8_t rc = Read(f, head, sizeof head)) return rc;
  if (std::memcmp(head + 81, kMagic, 4) != 0) return BDD_ERR_BADFILE;
  if (Get16(head + 85) != kVersion) return BDD_ERR_VERSION;
  const int16_t nAttr = static_cast<int16_t>(Get16(head + 87));
  const int32_t nNUplet = static_cast<int32_t>(Get32(head + 89));
  if (nAttr < 0 || nNUplet < 0) return BDD_ERR_BADFILE;
  const size_t blockStart = kHeaderSize + static_cast<size_t>(nAttr) * kAttributSize;
  if (blockStart > fileSize) return BDD_ERR_BADFILE;

  for (int16_t i = 0; i < nAttr; ++i) {
    uint8_t rec[kAttributSize];
    if (uint8_t rc = Read(f, rec, sizeof rec)) return rc;
    if (rec[0] != kAttributTag) return BDD_ERR_BADFILE;
    const uint8_t type = rec[1];  // the low byte of the type field
    char name[BDD_NAME_SIZE];
    std::memcpy(name, rec + 3, sizeof name);
    name[sizeof name - 1] = 0;
    AttributInfo info;
    std::memcpy(info.bytes, rec + 259, sizeof info.bytes);
    if (uint8_t rc = rel.CreateAttribut(BDD_LAST, type, name, &info)) return rc;
  }
  if (nNUplet == 0) return BDD_OK;
  if (rel.m_nNUpletSize == 0) return BDD_ERR_BADFILE;
  const size_t n = static_cast<size_t>(nNUplet);
  if (n > (fileSize - blockStart) / rel.m_nNUpletSize) return BDD_ERR_BADFILE;  // the block runs past the file
  const size_t total = n * rel.m_nNUpletSize;
  Bytes block = AllocBytes(total);
  if (!block) return BDD_ERR_MEMORY;
  if (uint8_t rc = Read(f, block.get(), total)) return rc;
  rel.SetBlock(std::move(block), total, nNUplet);
  return BDD_OK;
}

// Reads one line of at most kMaxGrdLine characters (line feed included);
// the rest of a longer line is skipped. False at the end of the file.
bool ReadLine(FILE* f, std::string* line) {
  line->clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (line->size() < kMaxGrdLine) line->push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (!line->empty() && line->back() == '\n') line->pop_back();
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return any;
}

}  // namespace

uint8_t FileError(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
    case ELOOP:
      return BDD_ERR_FILENOTFOUND;
    case EMFILE:
    case ENFILE:
    case EBADF:
      return BDD_ERR_FILEHANDLE;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EAGAIN:
    case EBUSY:
      return BDD_ERR_FILEACCESS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return BDD_ERR_DISKFULL;
    case ENOMEM:
      return BDD_ERR_MEMORY;
    default:
      return BDD_ERR_FILEIO;
  }
}

std::string NormalizePath(const char* path, const char* ext) {
  std::string p = CutText(path, kMaxPath);
  if (p.empty()) return p;  // no file name
  const size_t sep = p.find_last_of("/\\");
  const size_t nameAt = sep == std::string::npos ? 0 : sep + 1;
  const size_t dot = p.rfind('.');
  std::string base = p.substr(nameAt, (dot != std::string::npos && dot >= nameAt ? dot : p.size()) - nameAt);
  std::string name = base + ext;
  // Only the file's own name is upper-cased: the folders are kept as given,
  // since a case-sensitive file system would not find them otherwise.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return p.substr(0, nameAt) + name;
}

uint8_t SaveFileRelation(CRelation& rel, const char* path) {
  if (path) rel.m_strFileName = NormalizePath(path, ".DB1");
  if (rel.m_strFileName.empty()) return BDD_ERR_NOFILENAME;
  ReplacingFile file;
  if (uint8_t rc = file.Open(rel.m_strFileName)) return rc;

  uint8_t head[kHeaderSize] = {};
  std::memset(head, ' ', kIdentSize);
  std::memcpy(head, kIdent, sizeof kIdent - 1);
  head[80] = 0x1a;
  std::memcpy(head + 81, kMagic, 4);
  Put16(head + 85, kVersion);
  Put16(head + 87, static_cast<uint16_t>(rel.AttributCount()));
  Put32(head + 89, static_cast<uint32_t>(rel.m_lNbNUplet));
  if (uint8_t rc = Write(file.f, head, sizeof head)) return rc;

  for (const auto& attr : rel.m_arrAttributs) {
    uint8_t rec[kAttributSize] = {};
    rec[0] = kAttributTag;
    Put16(rec + 1, attr->m_cType);
    std::memcpy(rec + 3, attr->m_pszName.data(), std::min(attr->m_pszName.size(), kMaxName));
    const AttributInfo info = TypedInfo(attr->m_cType, attr->m_info);
    std::memcpy(rec + 259, info.bytes, sizeof info.bytes);
    if (uint8_t rc = Write(file.f, rec, sizeof rec)) return rc;
  }
  if (rel.m_lNbNUplet > 0 && rel.m_pBlock) {
    if (uint8_t rc = Write(file.f, rel.m_pBlock.get(), rel.m_nNUpletSize * static_cast<size_t>(rel.m_lNbNUplet)))
      return rc;
  }
  return file.Commit();
}

uint8_t OpenFileRelation(CBDD& bdd, const char* name, const char* path) {
  CRelation* rel = bdd.CreateOrEmpty(name);
  if (path) rel->m_strFileName = NormalizePath(path, ".DB1");
  if (rel->m_strFileName.empty()) return BDD_ERR_NOFILENAME;
  File file(Open(rel->m_strFileName, "rb"));
  if (!file.f) return FileError(errno);
  const uint8_t rc = ReadRelation(*rel, file.f);
  if (rc != BDD_OK) rel->SetBlock(Bytes(), 0, 0);  // keep the attributes read so far, no n-uplets
  return rc;
}

// The relation files and the data-base file, each into the active set.
static uint8_t WriteBDD(CBDD& bdd);

uint8_t SaveFileBDD(CBDD& bdd, const char* path) {
  if (path && *path) bdd.m_strFileName = NormalizePath(path, ".GRD");
  if (bdd.m_strFileName.empty()) return BDD_ERR_NOFILENAME;
  // Every relation file and the data-base file are replaced as one set: all
  // new, or (a failure, a kill) all as they were. A set the caller made
  // active takes them instead, and is committed by the caller.
  const std::string grd = px::NativePath(bdd.m_strFileName);
  const size_t sep = grd.rfind('/');
  px::FileSet own(sep == std::string::npos ? std::string(".") : grd.substr(0, sep + 1));
  std::optional<px::FileSet::Scope> scope;
  if (!px::FileSet::Active()) scope.emplace(own);
  if (uint8_t rc = WriteBDD(bdd)) return rc;
  if (!scope) return BDD_OK;
  const int err = own.Commit();
  return err ? FileError(err) : uint8_t{BDD_OK};
}

static uint8_t WriteBDD(CBDD& bdd) {
  ReplacingFile file;
  if (uint8_t rc = file.Open(bdd.m_strFileName)) return rc;
  for (const char* line : kGrdHead) {
    const std::string text = std::string(line) + "\r\n";
    if (uint8_t rc = Write(file.f, text.data(), text.size())) return rc;
  }
  for (auto& [name, rel] : bdd.m_mapRelations) {
    if (rel->m_strFileName.empty()) return BDD_ERR_NOFILENAME;
    if (uint8_t rc = SaveFileRelation(*rel, nullptr)) return rc;
    const std::string text = "Relation=" + BaseName(rel->m_strFileName) + "," + name + "\r\n";
    if (uint8_t rc = Write(file.f, text.data(), text.size())) return rc;
  }
  return file.Commit();
}

uint8_t OpenFileBDD(CBDD& bdd, const char* path) {
  if (path && *path) bdd.m_strFileName = NormalizePath(path, ".GRD");
  if (bdd.m_strFileName.empty()) return BDD_ERR_NOFILENAME;
  File file(Open(bdd.m_strFileName, "rb"));
  if (!file.f) return FileError(errno);
  static const char kKey[] = "Relation=";
  std::string line;
  while (ReadLine(file.f, &line)) {
    const size_t key = line.find(kKey);
    if (key == std::string::npos) continue;
    const size_t from = key + sizeof kKey - 1;
    const size_t comma = line.find(',', from);
    if (comma == std::string::npos) continue;
    // Names end at a NUL byte as the C strings they become; an empty one is
    // refused before any relation is created or emptied.
    std::string fileName = line.substr(from, comma - from);
    std::string relName = line.substr(comma + 1);
    fileName.resize(std::strlen(fileName.c_str()));
    relName.resize(std::strlen(relName.c_str()));
    if (relName.empty()) return BDD_ERR_NAME;
    if (fileName.empty()) return BDD_ERR_NOFILENAME;
    // A relative file name is taken from the current folder.
    if (uint8_t rc = OpenFileRelation(bdd, relName.c_str(), fileName.c_str())) return rc;
  }
  if (std::ferror(file.f)) return FileError(errno ? errno : EIO);
  return BDD_OK;
}

uint8_t UpdateGRD(CBDD& bdd, const char* path, const char* rel) {
  if (path && *path) bdd.m_strFileName = NormalizePath(path, ".GRD");
  if (bdd.m_strFileName.empty()) return BDD_ERR_NOFILENAME;
  if (!rel || !*rel) return BDD_ERR_NAME;
  // The file is written again whole with its new line, so that a failing
  // append cannot leave half a line at its end.
  std::string text;
  {
    // Within a set, the file as the set holds it.
    const std::string native = px::NativePath(bdd.m_strFileName);
    px::FileSet* set = px::FileSet::Active();
    File old(std::fopen((set ? set->Current(native) : native).c_str(), "rb"));
    if (!old.f) return FileError(errno);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, old.f)) > 0) text.append(buf, n);
    if (std::ferror(old.f)) return FileError(errno ? errno : EIO);
  }
  text += std::string("Relation=") + rel + ".DB1," + rel + "\r\n";
  ReplacingFile file;
  if (uint8_t rc = file.Open(bdd.m_strFileName)) return rc;
  if (uint8_t rc = Write(file.f, text.data(), text.size())) return rc;
  return file.Commit();
}

}  // namespace tabulon
