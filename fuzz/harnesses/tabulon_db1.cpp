// Tabulon relation files (.DB1) through BDD_OpenFileRelation, as DATABASE
// and Tabview open them. A refused file leaves the relation without
// n-uplets; an accepted one, saved and opened again, gives the same
// attributes and values, and saving that copy gives the same bytes.
// Invariant: refused leaves no n-uplet; taken saves and reopens the same.
#include <cstring>
#include <string>

#include "pxfuzz/fuzz.h"
#include "tabulon/bdd.h"

namespace {

constexpr const char* kRead = "FUZZREAD";
constexpr const char* kCopy = "FUZZCOPY";

void SameRelations(const char* a, const char* b) {
  const int16_t attrs = BDD_CountAttribut(a);
  PXFUZZ_CHECK(BDD_CountAttribut(b) == attrs);
  for (int16_t i = 0; i < attrs; ++i) {
    uint8_t ta = 0, tb = 0;
    char na[BDD_NAME_SIZE] = {}, nb[BDD_NAME_SIZE] = {};
    AttributInfo ia{}, ib{};
    PXFUZZ_CHECK(BDD_GetAttribut(a, i, &ta, na, &ia) == BDD_OK);
    PXFUZZ_CHECK(BDD_GetAttribut(b, i, &tb, nb, &ib) == BDD_OK);
    PXFUZZ_CHECK(ta == tb && std::strcmp(na, nb) == 0);
    PXFUZZ_CHECK(std::memcmp(ia.bytes, ib.bytes, sizeof ia.bytes) == 0);
  }
  const int32_t rows = BDD_CountNUplet(a);
  PXFUZZ_CHECK(BDD_CountNUplet(b) == rows);
  for (int32_t n = 0; n < rows && n < 64; ++n) {
    for (int16_t i = 0; i < attrs; ++i) {
      PackedValue va, vb;
      std::memset(&va, 0, sizeof va);
      std::memset(&vb, 0, sizeof vb);
      const uint8_t ra = BDD_GetNUpletFull(a, n, i, &va);
      PXFUZZ_CHECK(BDD_GetNUpletFull(b, n, i, &vb) == ra);
      PXFUZZ_CHECK(std::memcmp(&va, &vb, sizeof va) == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = pxfuzz::ScratchFile("IN.DB1");
  const std::string out = pxfuzz::ScratchFile("OUT.DB1");
  const std::string again = pxfuzz::ScratchFile("AGAIN.DB1");
  PXFUZZ_CHECK(pxfuzz::Write(in, data, size));

  const uint8_t rc = BDD_OpenFileRelation(kRead, in.c_str());
  if (rc != BDD_OK) {
    PXFUZZ_CHECK(BDD_CountNUplet(kRead) <= 0);
  } else {
    PXFUZZ_CHECK(BDD_SaveFileRelation(kRead, out.c_str()) == BDD_OK);
    PXFUZZ_CHECK(BDD_OpenFileRelation(kCopy, out.c_str()) == BDD_OK);
    SameRelations(kRead, kCopy);
    PXFUZZ_CHECK(BDD_SaveFileRelation(kCopy, again.c_str()) == BDD_OK);
    PXFUZZ_CHECK(pxfuzz::Read(out) == pxfuzz::Read(again));
  }
  BDD_DeleteRelation(kRead);
  BDD_DeleteRelation(kCopy);
  PXFUZZ_CHECK(BDD_CountRelation() == 0);
  return 0;
}
