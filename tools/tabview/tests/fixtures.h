// Relation files built with Tabulon for the viewer's tests, a scratch folder
// per test and the Qt application of the test program.
#pragma once
#include <functional>
#include <string>

#include "tabulon/bdd.h"

namespace tvtest {

// A fresh folder removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Builds a relation with `fill` (given the relation name) and writes it as
// dir/fileName with Tabulon's own writer.
std::string SaveRelation(const TempDir& dir, const std::string& fileName,
                         const std::function<void(const char* rel)>& fill);

// The mixed relation: IDENT string(8), FLAG byte, FREQ float, ALT short,
// LNK link, NUM long, with five n-uplets:
//   0 "abc"  TRUE   112.5      1500  APT(3)  70000
//   1 "ABD"  FALSE  108        -20   APT(0)  -5
//   2 "Zed"  -      112.5      7     -       0
//   3 "b"    TRUE   1234567    -     APT(12) 2147483647
//   4 (no value in any field)
std::string SaveMixed(const TempDir& dir, const std::string& fileName);

// `rows` n-uplets of one string attribute "NAME" (maximum length `len` + 1)
// holding `len` characters each.
std::string SaveStrings(const TempDir& dir, const std::string& fileName, int rows, int len);

}  // namespace tvtest
