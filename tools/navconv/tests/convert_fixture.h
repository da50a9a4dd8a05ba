// Work files written by hand, column by column, and the values read back
// from the table library, for the section conversion and driver tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "navconv/convert.h"
#include "navconv/listing.h"
#include "pxtest/test_host.h"
#include "tabulon/bdd.h"

namespace convtest {

// A listing line with each text at its 1-based column, blanks between and
// after, up to column `width` (listing lines are printed full width).
inline std::string L(std::initializer_list<std::pair<int, const char*>> fields,
                     size_t width = 132) {
  std::string s(width, ' ');
  for (const auto& [col, text] : fields) {
    size_t at = static_cast<size_t>(col - 1);
    size_t n = std::strlen(text);
    if (s.size() < at + n) s.resize(at + n, ' ');
    s.replace(at, n, text);
  }
  return s + "\n";
}
// A line that ends right after its last text.
inline std::string Short(std::initializer_list<std::pair<int, const char*>> fields) {
  return L(fields, 0);
}

inline bool Has(const char* rel, int32_t n, int16_t a) {
  char buf[BDD_LINK_SIZE];
  return BDD_GetNUplet(rel, n, a, buf) == BDD_OK;
}
inline std::string Text(const char* rel, int32_t n, int16_t a) {
  char buf[BDD_LINK_SIZE] = {};
  return BDD_GetNUplet(rel, n, a, buf) == BDD_OK ? std::string(buf) : std::string("<none>");
}
template <class T>
T Num(const char* rel, int32_t n, int16_t a) {
  unsigned char buf[BDD_LINK_SIZE] = {};
  EXPECT_EQ(BDD_GetNUplet(rel, n, a, buf), BDD_OK) << rel << " " << n << " attribute " << a;
  T v;
  std::memcpy(&v, buf, sizeof v);
  return v;
}
inline float F(const char* rel, int32_t n, int16_t a) { return Num<float>(rel, n, a); }
inline int16_t S(const char* rel, int32_t n, int16_t a) { return Num<int16_t>(rel, n, a); }
inline int32_t I(const char* rel, int32_t n, int16_t a) { return Num<int32_t>(rel, n, a); }
inline uint8_t B(const char* rel, int32_t n, int16_t a) { return Num<uint8_t>(rel, n, a); }
// The n-uplet number a link names, -1 when the field has no value.
inline int32_t LinkTo(const char* rel, int32_t n, int16_t a, std::string* relation = nullptr) {
  char buf[BDD_LINK_SIZE] = {};
  if (BDD_GetNUplet(rel, n, a, buf) != BDD_OK) return -1;
  if (relation) *relation = buf + 4;
  int32_t v;
  std::memcpy(&v, buf, sizeof v);
  return v;
}

class ConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < navconv::kTemplateCount; ++i)
      BDD_DeleteRelation(navconv::SchemaTemplate(i).name);
    EmptyWorkFiles(dir_.Path());
  }
  // As the listing reader leaves them: one (empty) work file per section.
  void EmptyWorkFiles(const std::string& dir) {
    for (int e = 1; e < navconv::kSectionCount; ++e)
      ASSERT_TRUE(pxtest::WriteFile(table_.WorkFilePath(dir, e), ""));
  }
  void TearDown() override {
    for (int i = 0; i < navconv::kTemplateCount; ++i)
      BDD_DeleteRelation(navconv::SchemaTemplate(i).name);
  }
  // Writes a section's work file into `dir` and records its line count.
  void Section(int code, const std::vector<std::string>& lines, const std::string& dir = "") {
    const std::string d = dir.empty() ? dir_.Path() : dir;
    int e = table_.IndexOfCode(code);
    std::string bytes;
    for (const std::string& l : lines) bytes += l;
    ASSERT_TRUE(pxtest::WriteFile(table_.WorkFilePath(d, e), bytes));
    table_[e].lineCount = static_cast<int32_t>(lines.size());
  }
  // Declares every relation (creation) in the library.
  void Create(int target = navconv::kTargetRegionWaypoint) {
    conv_.templates().SetTarget(target);
    ASSERT_EQ(conv_.CreateRelations(dir_.Path(), false, navconv::AllSwitches()), 0);
  }
  int32_t Convert(int code, bool update = false) {
    return conv_.ConvertSection(dir_.Path(), code, update);
  }

  pxtest::TempDir dir_;
  navconv::SectionTable table_;
  navconv::Converter conv_{table_};
};

}  // namespace convtest
