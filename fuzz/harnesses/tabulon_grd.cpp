// Tabulon data-base files (.GRD) through BDD_OpenFileBDD. The relation files
// they name are taken from the current folder, which holds two good ones
// (A.DB1, B.DB1). Every relation the open leaves behind must be one a line
// of the file names, so deleting those names empties the data base again,
// and a relation held before the open (KEEP) stays as it was unless a line
// names it with a file to load.
// Invariant: relations left are the ones the file names.
#include <unistd.h>

#include <set>
#include <string>

#include "pxfuzz/fuzz.h"
#include "tabulon/bdd.h"

namespace {

void SaveSample(const char* rel, const char* file, int32_t rows) {
  BDD_NewRelation(rel);
  BDD_CreateAttribut(rel, BDD_LAST, BDD_STRING, "IDENT", nullptr);
  BDD_CreateAttribut(rel, BDD_LAST, BDD_FLOAT, "LAT", nullptr);
  for (int32_t n = 0; n < rows; ++n) {
    BDD_CreateNUplet(rel, BDD_LAST);
    bdd::ModifyString(rel, n, 0, "XAB");
    bdd::ModifyFloat(rel, n, 1, 12.5 * n);
  }
  BDD_SaveFileRelation(rel, file);
  BDD_DeleteRelation(rel);
}

// The relation names the lines of a .GRD give ("Relation=FILE,NAME"), read
// line by line as the reader does: a line is at most 298 bytes, its line end
// included, and a name ends at its first NUL. `loaded`: the names given with
// a file name.
std::set<std::string> NamedRelations(const std::string& text, std::set<std::string>* loaded) {
  std::set<std::string> names;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    size_t end = nl == std::string::npos ? text.size() : nl + 1;
    std::string line = text.substr(at, std::min<size_t>(end - at, 298));
    at = end;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t key = line.find("Relation=");
    if (key == std::string::npos) continue;
    size_t comma = line.find(',', key + 9);
    if (comma == std::string::npos) continue;
    std::string name(line.substr(comma + 1).c_str());
    names.insert(name);
    if (comma > key + 9) loaded->insert(name);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::chdir(pxfuzz::Scratch().c_str()) != 0) return 0;
  SaveSample("A", "A.DB1", 3);
  SaveSample("B", "B.DB1", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PXFUZZ_CHECK(pxfuzz::Write("IN.GRD", text));
  BDD_NewRelation("KEEP");
  BDD_CreateAttribut("KEEP", BDD_LAST, BDD_LONG, "N", nullptr);
  BDD_CreateNUplet("KEEP", BDD_LAST);
  bdd::ModifyLong("KEEP", 0, 0, 7);

  BDD_OpenFileBDD("IN.GRD");
  std::set<std::string> loaded;
  const std::set<std::string> named = NamedRelations(text, &loaded);
  if (!loaded.count("KEEP")) {
    int32_t v = 0;
    PXFUZZ_CHECK(BDD_CountNUplet("KEEP") == 1);
    PXFUZZ_CHECK(BDD_GetNUplet("KEEP", 0, 0, &v) == BDD_OK && v == 7);
  }
  BDD_DeleteRelation("KEEP");
  for (const std::string& name : named) BDD_DeleteRelation(name.c_str());
  PXFUZZ_CHECK(BDD_CountRelation() == 0);
  return 0;
}
