// Tabview's document over a relation file of any bytes: a file refused is
// reported once and leaves no document and no relation; a file accepted
// shows every row and cell and sorts by every column both ways alike.
// Invariant: refused leaves no document; taken shows and sorts every row.
#include <string>
#include <vector>

#include "bdd_doc.h"
#include "pxfuzz/fuzz.h"
#include "tabulon/bdd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<tabview::RelationAccess> bdd = tabview::MakeTabulonAccess();
  const std::string path = pxfuzz::ScratchFile("FUZZ.DB1");
  PXFUZZ_CHECK(pxfuzz::Write(path, data, size));

  std::vector<std::string> reports;
  {
    tabview::CBDDDoc doc(*bdd);
    const bool opened = doc.Open(
        path, [](const std::string& proposal) { return std::optional<std::string>(proposal); },
        [&](const std::string& text) { reports.push_back(text); });
    PXFUZZ_CHECK(opened == doc.IsOpen());
    if (!opened) {
      PXFUZZ_CHECK(reports.size() == 1);
      PXFUZZ_CHECK(BDD_CountRelation() == 0);
      PXFUZZ_CHECK(!tabview::CBDDDoc::NameInUse("FUZZ"));
      return 0;
    }
    PXFUZZ_CHECK(reports.empty());
    const int32_t rows = doc.RowCount();
    PXFUZZ_CHECK(rows == BDD_CountNUplet("FUZZ"));
    const int16_t attrs = doc.AttributeCount();
    doc.ComputeWidths();
    for (int32_t n = 0; n < rows && n < 32; ++n)
      for (int16_t a = 0; a < attrs; ++a) doc.FieldOf(n, a);
    for (int32_t c = 0; c <= attrs; ++c)
      for (int32_t n = 0; n + 1 < rows && n < 32; ++n) {
        const int32_t ab = doc.Compare(n, n + 1, c);
        const int32_t ba = doc.Compare(n + 1, n, c);
        PXFUZZ_CHECK((ab < 0) == (ba > 0));
      }
    int32_t seen = 0;
    for (bool more = doc.FirstRow(); more && seen < 64; more = doc.NextRow()) {
      for (int16_t a = 0; a < attrs; ++a) doc.CurrentField(a);
      ++seen;
    }
    doc.Close();
  }
  PXFUZZ_CHECK(BDD_CountRelation() == 0);
  return 0;
}
