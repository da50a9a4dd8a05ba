// Relation files (.DB1) and data-base files (.GRD).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tabulon/bdd.h"
#include "pxtest/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// An independent writer of relation-file bytes, field by field.
struct Db1Writer {
  // Every writer below adds at the end, so the order of the calls is the order of the bytes in the
  // file.
  Bytes b;
  void U8(uint8_t v) { b.push_back(v); }
  // Low byte first whatever the machine: 300 (0x012C) goes out as 2C 01.
  void U16(uint16_t v) {
    U8(v & 0xFF);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8((v >> (8 * i)) & 0xFF);
  }
  // The float's bit pattern goes through U32, so it too is written low byte first; 12.5 is
  // 0x41480000 and becomes 00 00 48 41.
  void F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(u);
  }
  void Fill(uint8_t v, size_t n) { b.insert(b.end(), n, v); }
  // Writes the characters and pads with zeros to exactly `field` bytes. The text must be no longer
  // than the field, since the padding length is an unsigned subtraction.
  void Text(const char* s, size_t field) {
    size_t n = std::strlen(s);
    b.insert(b.end(), s, s + n);
    Fill(0, field - n);
  }
  // Lays out 113 bytes: 80 of identification padded with blanks, the 0x1a byte, 4 of magic, the
  // version at 85, the attribute count at 87, the n-uplet count at 89, then 20 zeros. The counts
  // are written as given and not checked against what follows, so the caller must add that many
  // records. `ident` may take at most 80 bytes.
  void Header(const char* ident, uint16_t nAttr, uint32_t nNUplet, uint16_t version = 101) {
    const size_t n = std::strlen(ident);
    b.insert(b.end(), ident, ident + n);
    Fill(' ', 80 - n);
    U8(0x1a);
    U8(0xA5), U8(0x4C), U8(0x3C), U8(0xF2);
    U16(version);
    U16(nAttr);
    U32(nNUplet);
    Fill(0, 20);
  }
  // info: up to 8 bytes already laid out.
  void Attribut(uint16_t type, const char* name, const Bytes& info) {
    // A record is 1 + 2 + 256 + 8 = 267 bytes: the tag, the type at +1, the name at +3 and the
    // info at +259. Record i therefore starts at 113 + 267 * i, which the corruption cases count
    // on.
    U8(0x14);
    U16(type);
    Text(name, 256);
    b.insert(b.end(), info.begin(), info.end());
    Fill(0, 8 - info.size());
  }
};

// Gives two bytes only; Attribut fills the other six of the info with zeros.
Bytes Info16(uint16_t a) { return {uint8_t(a), uint8_t(a >> 8)}; }
// The cast to unsigned before the shift keeps a negative bound's bit pattern: -32768 is 0x8000 and
// gives 00 80.
Bytes InfoShort(int16_t lo, int16_t hi) {
  return {uint8_t(lo), uint8_t(uint16_t(lo) >> 8), uint8_t(hi), uint8_t(uint16_t(hi) >> 8)};
}
// The bounds are copied in the machine's own byte order, unlike F32 and U32, so these bytes agree
// with the rest of the file on a little-endian machine.
Bytes InfoFloat(float lo, float hi) {
  Bytes out(8);
  std::memcpy(out.data(), &lo, 4);
  std::memcpy(out.data() + 4, &hi, 4);
  return out;
}
Bytes InfoLong(int32_t lo, int32_t hi) {
  Bytes out(8);
  std::memcpy(out.data(), &lo, 4);
  std::memcpy(out.data() + 4, &hi, 4);
  return out;
}

// The golden relation: IDENT string(6), LAT float(-5400, 5400), ALT short
// (defaults), K char, TO link, N long(-10, 10); two n-uplets.
Bytes Golden(const char* ident0 = "AB12", const char* ident = "Pilotrix relation\n") {
  // The result is 113 + 6 * 267 + 2 * 283 = 2281 bytes. Each field is a tag, 0x10 with a value or
  // 0x1e without, then its slot at full width even when empty, so both n-uplets take 283 bytes.
  Db1Writer w;
  w.Header(ident, 6, 2);
  w.Attribut(2, "IDENT", Info16(6));
  w.Attribut(3, "LAT", InfoFloat(-5400.f, 5400.f));
  w.Attribut(4, "ALT", InfoShort(-32768, 32767));
  w.Attribut(1, "K", {});
  w.Attribut(5, "TO", {});
  w.Attribut(6, "N", InfoLong(-10, 10));
  // n-uplet 0
  w.U8(0x10);
  // The characters go in without a terminator and zeros fill the rest of the 6-byte slot. An
  // `ident0` of six letters thus leaves no zero at all, which StringSlotWithoutTerminator needs; a
  // longer one would break the fill below.
  w.b.insert(w.b.end(), ident0, ident0 + std::strlen(ident0));
  w.Fill(0, 6 - std::strlen(ident0));
  w.U8(0x10), w.F32(12.5f);
  w.U8(0x10), w.U16(300);
  w.U8(0x10), w.U8('V');
  // A link's slot is a 4-byte number followed by a 256-byte name, 260 bytes after the tag.
  w.U8(0x10), w.U32(1), w.Text("WPT", 256);
  w.U8(0x10), w.U32(7);
  // n-uplet 1: no ident, no altitude, no link
  w.U8(0x1e), w.Fill(0, 6);
  w.U8(0x10), w.F32(-3.25f);
  w.U8(0x1e), w.Fill(0, 2);
  w.U8(0x10), w.U8('X');
  w.U8(0x1e), w.Fill(0, 260);
  // Already the lower bound of N, where BuildGolden asks for -20 and counts on the clamp to reach
  // the same bytes.
  w.U8(0x10), w.U32(uint32_t(-10));
  return w.b;
}
constexpr size_t kGoldenNUplet = 7 + 5 + 3 + 2 + 261 + 5;

// Builds the golden relation through the interface.
void BuildGolden(const char* rel) {
  // Gives the same content as Golden() by another road, so a saved file can be compared with bytes
  // the library did not write. A failed ASSERT leaves only this helper: the calling test goes on.
  // It may be called for a relation that already exists, as the corruption cases do, and then
  // relies on BDD_NewRelation starting it afresh.
  AttributInfo s{}, f{}, l{};
  s.sMaxLen = 6;
  f.Float.fMin = -5400.f;
  f.Float.fMax = 5400.f;
  l.Long.lMin = -10;
  l.Long.lMax = 10;
  ASSERT_EQ(BDD_NewRelation(rel), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_STRING, "IDENT", &s), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_FLOAT, "LAT", &f), BDD_OK);
  // No info given: the defaults must come out as the -32768 to 32767 that Golden() spells out.
  ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_SHORT, "ALT", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_CHAR, "K", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_LINK, "TO", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_LONG, "N", &l), BDD_OK);
  ASSERT_EQ(BDD_xx_CreateMemory(rel, 2), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet(rel, BDD_LAST), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet(rel, BDD_LAST), BDD_OK);
  ASSERT_EQ(bdd::ModifyString(rel, 0, 0, "AB12"), BDD_OK);
  ASSERT_EQ(bdd::ModifyFloat(rel, 0, 1, 12.5), BDD_OK);
  ASSERT_EQ(bdd::ModifyShort(rel, 0, 2, 300), BDD_OK);
  ASSERT_EQ(bdd::ModifyChar(rel, 0, 3, 'V'), BDD_OK);
  ASSERT_EQ(bdd::ModifyLink(rel, 0, 4, "WPT", 1), BDD_OK);
  ASSERT_EQ(bdd::ModifyLong(rel, 0, 5, 7), BDD_OK);
  // IDENT, ALT and TO of n-uplet 1 are never set, so they stay without a value and match the 0x1e
  // slots of Golden().
  ASSERT_EQ(bdd::ModifyFloat(rel, 1, 1, -3.25), BDD_OK);
  ASSERT_EQ(bdd::ModifyChar(rel, 1, 3, 'X'), BDD_OK);
  ASSERT_EQ(bdd::ModifyLong(rel, 1, 5, -20), BDD_OK);  // clamped to -10
}

// Every field of a relation as text, for comparing two relations.
std::string Dump(const char* rel) {
  std::string out;
  const int16_t na = BDD_CountAttribut(rel);
  for (int16_t a = 0; a < na; ++a) {
    uint8_t type;
    char name[256];
    AttributInfo info{};
    BDD_GetAttribut(rel, a, &type, name, &info);
    out += std::to_string(type) + ":" + name + ":";
    for (uint8_t c : info.bytes) out += std::to_string(c) + ",";
    out += "\n";
  }
  const int32_t n = BDD_CountNUplet(rel);
  for (int32_t k = 0; k < n; ++k) {
    for (int16_t a = 0; a < na; ++a) {
      // Cleared for each field, because the whole value buffer is printed and not just the bytes
      // the type uses; leftovers of a longer value would make equal relations differ.
      PackedValue pv{};
      if (BDD_GetNUpletFull(rel, k, a, &pv) != BDD_OK) {
        out += "- ";
        continue;
      }
      for (uint8_t c : pv.value) out += std::to_string(c) + ".";
      out += " ";
    }
    out += "\n";
  }
  return out;
}

// A file that cannot be opened gives an empty result and no error, so a comparison with non-empty
// bytes is what reveals it.
Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Replaces what the file held. Binary mode keeps line ends and 0x1a bytes as they are.
void WriteFile(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
void WriteText(const fs::path& p, const std::string& s) { WriteFile(p, Bytes(s.begin(), s.end())); }

using pxtest::FileSizeLimit;

// A relation file's bytes after its identification text.
Bytes PastIdent(const Bytes& b) { return b.size() < 80 ? b : Bytes(b.begin() + 80, b.end()); }

// Sorted, since a directory is listed in no set order; folders are named too. Comparing the whole
// list is how the save tests notice a temporary file left behind.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test a folder of its own, and puts back the two things that outlive a test in the
// process: the current folder and the library's relations.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tabulonXXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    cwd_ = fs::current_path();
  }
  void TearDown() override {
    // Several tests move into dir_; leaving it before it is removed keeps the process from
    // standing in a folder that is gone.
    fs::current_path(cwd_);
    // The names these tests use, whether or not this one made them, so the answers are ignored. A
    // test that makes a relation under another name must delete it itself, as the one with "Kept"
    // does.
    for (const char* r : {"Gold", "Bad", "Alpha", "Bravo", "Charlie", "Gone", "Tail", "Next", "X"})
      BDD_DeleteRelation(r);
    fs::remove_all(dir_);
  }
  std::string P(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_, cwd_;
};

TEST_F(Files, GoldenBytesReadAndWritten) {
  const Bytes gold = Golden();
  WriteFile(dir_ / "GOLD.DB1", gold);
  // Asked for in lower case while the file on disk is GOLD.DB1: the open has to upper-case the
  // name.
  ASSERT_EQ(BDD_OpenFileRelation("Gold", P("gold.db1").c_str()), BDD_OK);
  ASSERT_EQ(BDD_CountNUplet("Gold"), 2);
  // Exactly the attribute's 6 bytes, terminator included, so a longer write would run past the
  // array.
  char ident[6];
  ASSERT_EQ(BDD_GetNUplet("Gold", 0, 0, ident), BDD_OK);
  EXPECT_STREQ(ident, "AB12");
  float lat;
  ASSERT_EQ(BDD_GetNUplet("Gold", 1, 1, &lat), BDD_OK);
  EXPECT_EQ(lat, -3.25f);
  int16_t alt;
  ASSERT_EQ(BDD_GetNUplet("Gold", 0, 2, &alt), BDD_OK);
  EXPECT_EQ(alt, 300);
  EXPECT_EQ(BDD_GetNUplet("Gold", 1, 2, &alt), BDD_ERR_NOVALUE);
  uint8_t link[BDD_LINK_SIZE];
  ASSERT_EQ(BDD_GetNUplet("Gold", 0, 4, link), BDD_OK);
  // The low byte of the 4-byte number; the name starts right after it, at byte 4.
  EXPECT_EQ(link[0], 1);
  EXPECT_STREQ(reinterpret_cast<char*>(link + 4), "WPT");
  int32_t n;
  ASSERT_EQ(BDD_GetNUplet("Gold", 1, 5, &n), BDD_OK);
  EXPECT_EQ(n, -10);
  AttributInfo info{};
  ASSERT_EQ(BDD_GetAttribut("Gold", 1, nullptr, nullptr, &info), BDD_OK);
  EXPECT_EQ(info.Float.fMax, 5400.f);
  EXPECT_EQ(BDD_GetNumLineSelect("Gold", "S"), BDD_INVALID);
  EXPECT_EQ(BDD_GetNextNUplet("Gold"), BDD_ERR_NOVALUE);  // cursor -3 after a load

  // The same relation built through the interface writes the same bytes.
  BuildGolden("Bad");
  ASSERT_EQ(BDD_SaveFileRelation("Bad", P("out").c_str()), BDD_OK);
  const Bytes out = ReadFile(dir_ / "OUT.DB1");
  ASSERT_EQ(out.size(), gold.size());
  // The first 80 bytes are skipped because each writer puts its own identification there; all the
  // rest must be equal.
  EXPECT_TRUE(std::equal(out.begin() + 80, out.end(), gold.begin() + 80));
  // The identification: one line ending with a line feed, then blanks.
  const auto lf = std::find(out.begin(), out.begin() + 80, '\n');
  ASSERT_NE(lf, out.begin() + 80);
  EXPECT_TRUE(std::all_of(lf + 1, out.begin() + 80, [](uint8_t c) { return c == ' '; }));
  EXPECT_EQ(Dump("Bad"), Dump("Gold"));

  // A relation without n-uplets: header and attribute records only.
  ASSERT_EQ(BDD_RazRelation("Bad"), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut("Bad", BDD_LAST, BDD_LONG, "N", nullptr), BDD_OK);
  // A null name stands for the stored one, here from the save to "out" above; it has to survive
  // BDD_RazRelation.
  ASSERT_EQ(BDD_SaveFileRelation("Bad", nullptr), BDD_OK);
  // One header and one attribute record, 380 bytes, and no block after them.
  EXPECT_EQ(fs::file_size(dir_ / "OUT.DB1"), 113u + 267u);
  ASSERT_EQ(BDD_OpenFileRelation("Bad", nullptr), BDD_OK);  // the stored name
  EXPECT_EQ(BDD_CountAttribut("Bad"), 1);
  EXPECT_EQ(BDD_CountNUplet("Bad"), 0);
}

TEST_F(Files, CorruptRelationFiles) {
  const Bytes gold = Golden();
  // `at` follows the layout of Db1Writer: 81 the magic, 85 the version, 87 and 89 the two counts,
  // 113 the first attribute record. `attrs` tells how far the open gets: a wrong third tag, at 113
  // + 534 = 647, leaves the two attributes read before it, and a wrong block length leaves all
  // six. Too few bytes for the records leaves none, even when the first record is whole, so that
  // length must be checked before any record is taken in.
  struct Case {
    const char* what;
    size_t at;        // byte to change (or the size to cut to, with cut)
    Bytes with;       // bytes written at `at`
    bool cut;
    uint8_t rc;
    int16_t attrs;    // attributes left
  } cases[] = {
      {"wrong magic", 81, {0xF2, 0x3C, 0x4C, 0xA5}, false, BDD_ERR_BADFILE, 0},
      {"version 100", 85, {100, 0}, false, BDD_ERR_VERSION, 0},
      {"version 102", 85, {102, 0}, false, BDD_ERR_VERSION, 0},
      {"bad first tag", 113, {0x15}, false, BDD_ERR_BADFILE, 0},
      {"bad third tag", 113 + 2 * 267, {0x00}, false, BDD_ERR_BADFILE, 2},
      {"negative attribute count", 87, {0xFF, 0xFF}, false, BDD_ERR_BADFILE, 0},
      {"negative n-uplet count", 89, {0xFE, 0xFF, 0xFF, 0xFF}, false, BDD_ERR_BADFILE, 0},
      {"block longer than the file", 89, {3, 0, 0, 0}, false, BDD_ERR_BADFILE, 6},
      {"huge n-uplet count", 89, {0xFF, 0xFF, 0xFF, 0x7F}, false, BDD_ERR_BADFILE, 6},
      {"attribute count past the file", 87, {0x00, 0x10}, false, BDD_ERR_BADFILE, 0},
      {"attribute type 9", 113 + 1, {9, 0}, false, BDD_ERR_TYPE, 0},
      {"string of length 0", 113 + 259, {0, 0}, false, BDD_ERR_TYPE, 0},
      {"duplicate attribute", 113 + 267 + 1, {2, 0, 'I', 'D', 'E', 'N', 'T', 0}, false, BDD_ERR_DUPLICATE, 1},
      {"header cut short", 60, {}, true, BDD_ERR_FILEIO, 0},
      {"empty file", 0, {}, true, BDD_ERR_FILEIO, 0},
      {"block cut short", gold.size() - 1, {}, true, BDD_ERR_BADFILE, 6},
      {"attribute records cut short", 113 + 267 + 100, {}, true, BDD_ERR_BADFILE, 0},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one change never adds to another.
    Bytes b = gold;
    // A cut shortens the file; the other cases overwrite in place and keep its 2281 bytes. Three
    // n-uplets claimed would need 849 bytes of block where 566 are there, and 0x7FFFFFFF of them a
    // length beyond 32 bits.
    if (c.cut) b.resize(c.at);
    else std::copy(c.with.begin(), c.with.end(), b.begin() + static_cast<std::ptrdiff_t>(c.at));
    WriteFile(dir_ / "BAD.DB1", b);
    // A relation that had n-uplets is emptied first.
    BuildGolden("Bad");
    // The relation holds six attributes and two n-uplets at this point, so the counts checked next
    // show that even a refused file empties it.
    EXPECT_EQ(BDD_OpenFileRelation("Bad", P("BAD.DB1").c_str()), c.rc) << c.what;
    EXPECT_EQ(BDD_CountNUplet("Bad"), 0) << c.what;
    EXPECT_EQ(BDD_CountAttribut("Bad"), c.attrs) << c.what;
    EXPECT_EQ(BDD_GetFirstNUplet("Bad"), BDD_ERR_NOVALUE) << c.what;
  }
  // A missing folder answers the same code as a missing file, for a save as for an open.
  EXPECT_EQ(BDD_OpenFileRelation("Bad", P("MISSING").c_str()), BDD_ERR_FILENOTFOUND);
  EXPECT_EQ(BDD_OpenFileRelation("Bad", P("NOFOLDER/X").c_str()), BDD_ERR_FILENOTFOUND);
  EXPECT_EQ(BDD_SaveFileRelation("Bad", P("NOFOLDER/X").c_str()), BDD_ERR_FILENOTFOUND);
  ASSERT_EQ(BDD_NewRelation("X"), BDD_OK);
  // This relation was never given a file name, so null has nothing to fall back on.
  EXPECT_EQ(BDD_SaveFileRelation("X", nullptr), BDD_ERR_NOFILENAME);
  EXPECT_EQ(BDD_OpenFileRelation("X", nullptr), BDD_ERR_NOFILENAME);

  // Another identification text reads normally.
  WriteFile(dir_ / "ID.DB1", Golden("AB12", "Some other writer\n"));
  ASSERT_EQ(BDD_OpenFileRelation("Bad", P("ID.DB1").c_str()), BDD_OK);
  EXPECT_EQ(BDD_CountNUplet("Bad"), 2);
}

TEST_F(Files, StringSlotWithoutTerminator) {
  // Six letters fill the slot to its last byte, leaving no room for a terminator in the file.
  WriteFile(dir_ / "GOLD.DB1", Golden("ABCDEF"));
  ASSERT_EQ(BDD_OpenFileRelation("Gold", P("GOLD.DB1").c_str()), BDD_OK);
  char plain[7];
  // The extra byte and the 'x' filling make a write past the attribute's size visible.
  std::memset(plain, 'x', sizeof plain);
  ASSERT_EQ(BDD_GetNUplet("Gold", 0, 0, plain), BDD_OK);
  // The sixth letter gives way to the terminator, so the reader's 6-byte buffer is enough.
  EXPECT_STREQ(plain, "ABCDE");
  EXPECT_EQ(plain[6], 'x');  // nothing past the 6 bytes of the attribute
  PackedValue pv;
  std::memset(&pv, 'x', sizeof pv);
  ASSERT_EQ(BDD_GetNUpletFull("Gold", 0, 0, &pv), BDD_OK);
  EXPECT_STREQ(reinterpret_cast<char*>(pv.value), "ABCDE");
  // The comparison uses all six stored letters, though a read gives five: "ABCDEF" is above
  // "ABCDE", while the shortened text would be equal and select nothing. N-uplet 1 has no ident
  // and is not counted.
  ASSERT_EQ(bdd::SelectString("Gold", nullptr, "S", 0, BDD_GT, "ABCDE"), BDD_OK);
  EXPECT_EQ(BDD_CountSelect("Gold", "S"), 1);
}

TEST_F(Files, PathsKeepTheirFolders) {
  fs::create_directories(dir_ / "sub" / "lower");
  BuildGolden("Gold");
  // The extension is replaced and only the file name is upper-cased.
  ASSERT_EQ(BDD_SetNameFileRelation("Gold", P("sub/lower/name.txt").c_str()), BDD_OK);
  ASSERT_EQ(BDD_SaveFileRelation("Gold", nullptr), BDD_OK);
  EXPECT_TRUE(fs::exists(dir_ / "sub" / "lower" / "NAME.DB1"));
  // Windows-form folders in another case find the same file.
  ASSERT_EQ(BDD_OpenFileRelation("Bad", (dir_.string() + "\\SUB\\Lower\\name").c_str()), BDD_OK);
  EXPECT_EQ(Dump("Bad"), Dump("Gold"));
  // Only the last extension is replaced; the earlier dot belongs to the name.
  ASSERT_EQ(BDD_SaveFileRelation("Gold", P("sub/lower/other.name.db1").c_str()), BDD_OK);
  EXPECT_TRUE(fs::exists(dir_ / "sub" / "lower" / "OTHER.NAME.DB1"));
}

TEST_F(Files, DataBaseOfThreeRelations) {
  BuildGolden("Alpha");
  ASSERT_EQ(BDD_NewRelation("Bravo"), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut("Bravo", BDD_LAST, BDD_LINK, "to", nullptr), BDD_OK);
  // The links carry the numbers 0, 1, 0, so the rows differ and a mixed-up order would show in the
  // dump.
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(BDD_CreateNUplet("Bravo", BDD_LAST), BDD_OK);
    ASSERT_EQ(bdd::ModifyLink("Bravo", i, 0, "Alpha", i % 2), BDD_OK);
  }
  ASSERT_EQ(BDD_NewRelation("Charlie"), BDD_OK);  // attributes and no n-uplets
  ASSERT_EQ(BDD_CreateAttribut("Charlie", BDD_LAST, BDD_STRING, "s", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut("Charlie", BDD_LAST, BDD_FLOAT, "f", nullptr), BDD_OK);
  // Taken before the save, as the relations are deleted before the data base is opened again.
  const std::string dumps[] = {Dump("Alpha"), Dump("Bravo"), Dump("Charlie")};
  ASSERT_EQ(BDD_SetNameFileRelation("Alpha", P("alpha").c_str()), BDD_OK);
  ASSERT_EQ(BDD_SetNameFileRelation("Bravo", P("Bravo.x").c_str()), BDD_OK);
  // One relation without a file name stops the save with 7.
  EXPECT_EQ(BDD_SaveFileBDD(P("nav").c_str()), BDD_ERR_NOFILENAME);
  ASSERT_EQ(BDD_SetNameFileRelation("Charlie", P("charlie.db1").c_str()), BDD_OK);
  ASSERT_EQ(BDD_SaveFileBDD(P("nav").c_str()), BDD_OK);

  const Bytes grd = ReadFile(dir_ / "NAV.GRD");
  const std::string text(grd.begin(), grd.end());
  // rfind with position 0 can match only at the start, so an answer of 0 means the text begins
  // with this line.
  EXPECT_EQ(text.rfind("; Ce fichier permet de charger plusieurs relations en une seule operation\r\n", 0), 0u);
  EXPECT_NE(text.find("DATA BASE\r\n\r\n\r\nRelation="), std::string::npos);
  EXPECT_NE(text.find("Relation=ALPHA.DB1,Alpha\r\n"), std::string::npos);
  EXPECT_NE(text.find("Relation=BRAVO.DB1,Bravo\r\n"), std::string::npos);
  EXPECT_NE(text.find("Relation=CHARLIE.DB1,Charlie\r\n"), std::string::npos);

  for (const char* r : {"Alpha", "Bravo", "Charlie"}) ASSERT_EQ(BDD_DeleteRelation(r), BDD_OK);
  // The lines of the data-base file name the relation files without a folder, so they are looked
  // for in the current one.
  fs::current_path(dir_);
  ASSERT_EQ(BDD_OpenFileBDD("nav"), BDD_OK);
  EXPECT_EQ(Dump("Alpha"), dumps[0]);
  EXPECT_EQ(Dump("Bravo"), dumps[1]);
  EXPECT_EQ(Dump("Charlie"), dumps[2]);
}

TEST_F(Files, DataBaseFileLines) {
  WriteFile(dir_ / "G1.DB1", Golden());
  // Puts "Relation=" 400 characters into a line that starts with a semicolon. A reader taking long
  // lines in pieces could meet it as if it began a line and load Tail.
  const std::string longHead(400, ';');
  struct Case {
    const char* what;
    std::string text;
    uint8_t rc;
    std::vector<const char*> loaded, absent;
  } cases[] = {
      {"LF", "; c\nRelation=G1.DB1,Gone\n", BDD_OK, {"Gone"}, {}},
      {"CRLF", "; c\r\nRelation=G1.DB1,Gone\r\n", BDD_OK, {"Gone"}, {"Gone\r"}},
      {"no final line end", "Relation=G1.DB1,Next\nRelation=G1.DB1,Gone", BDD_OK, {"Next", "Gone"}, {}},
      {"no comma", "Relation=G1.DB1 Gone\nRelation=G1.DB1,Next\n", BDD_OK, {"Next"}, {"Gone", "G1.DB1 Gone"}},
      {"over-long line", longHead + "Relation=G1.DB1,Tail\r\nRelation=G1.DB1,Next\r\n", BDD_OK, {"Next"}, {"Tail"}},
      {"missing relation file", "Relation=NOPE.DB1,Gone\r\n", BDD_ERR_FILENOTFOUND, {}, {}},
      {"lower-case file name", "Relation=g1.db1,Gone\n", BDD_OK, {"Gone"}, {}},
  };
  fs::current_path(dir_);
  for (const Case& c : cases) {
    // A relation left by the case before would satisfy `loaded` or spoil `absent`. "Gone\r" is the
    // name that a CRLF line would give if its carriage return were kept.
    for (const char* r : {"Gone", "Gone\r", "Tail", "Next"}) BDD_DeleteRelation(r);
    WriteText(dir_ / "DB.GRD", c.text);
    EXPECT_EQ(BDD_OpenFileBDD("DB.GRD"), c.rc) << c.what;
    // Every line that loads reads G1.DB1, the golden relation with its two n-uplets.
    for (const char* r : c.loaded) EXPECT_EQ(BDD_CountNUplet(r), 2) << c.what << " " << r;
    // An attribute count of 0 is taken as the sign that no such relation was loaded.
    for (const char* r : c.absent) EXPECT_EQ(BDD_CountAttribut(r), 0) << c.what << " " << r;
  }
  EXPECT_EQ(BDD_OpenFileBDD("NONE.GRD"), BDD_ERR_FILENOTFOUND);
}

TEST_F(Files, EmptyNamesAreRefusedBeforeAnyRelationIsTouched) {
  WriteFile(dir_ / "G1.DB1", Golden());
  fs::current_path(dir_);
  // Loaded first so that two of the cases can name it as their target: a reader that emptied the
  // relation before checking the file name would lose its n-uplets.
  ASSERT_EQ(BDD_OpenFileRelation("Kept", "G1.DB1"), BDD_OK);
  const int16_t relations = BDD_CountRelation();
  // Built by length, since a zero inside a literal would end the text there. A name that begins
  // with this byte counts as empty, whatever follows it.
  const std::string nul(1, '\0');
  struct Case {
    const char* what;
    std::string text;
    uint8_t rc;
  } cases[] = {
      {"NUL after the comma", "Relation=G1.DB1," + nul + "W\r\n", BDD_ERR_NAME},
      {"empty file name", "Relation=,Kept\r\n", BDD_ERR_NOFILENAME},
      {"NUL file name", "Relation=" + nul + "G1.DB1,Kept\r\n", BDD_ERR_NOFILENAME},
  };
  for (const Case& c : cases) {
    WriteText(dir_ / "DB.GRD", c.text);
    EXPECT_EQ(BDD_OpenFileBDD("DB.GRD"), c.rc) << c.what;
    // A refused line may neither add a relation nor remove one.
    EXPECT_EQ(BDD_CountRelation(), relations) << c.what;
    EXPECT_EQ(BDD_CountNUplet("Kept"), 2) << c.what;
  }
  BDD_DeleteRelation("Kept");
}

TEST_F(Files, UpdateGRDAppendsALine) {
  WriteFile(dir_ / "GONE.DB1", Golden());
  WriteText(dir_ / "UP.GRD", "; head\r\n");
  // A missing data-base file is refused and not created.
  EXPECT_EQ(BDD_UpdateGRD(P("missing").c_str(), "Gone"), BDD_ERR_FILENOTFOUND);
  EXPECT_EQ(BDD_UpdateGRD(nullptr, "Gone"), BDD_ERR_FILENOTFOUND);  // the stored name
  ASSERT_EQ(BDD_SetNameFileBDD(P("up").c_str()), BDD_OK);
  ASSERT_EQ(BDD_UpdateGRD(nullptr, "Gone"), BDD_OK);
  ASSERT_EQ(BDD_UpdateGRD(P("up").c_str(), "Tail"), BDD_OK);
  // Refused without writing: the comparison below finds only the two lines added before it.
  EXPECT_EQ(BDD_UpdateGRD(nullptr, ""), BDD_ERR_NAME);
  const Bytes b = ReadFile(dir_ / "UP.GRD");
  // The file name is the relation's name with .DB1, its case kept, whereas BDD_SaveFileBDD writes
  // the upper-cased file name. The open still reaches GONE.DB1, as it upper-cases the name.
  EXPECT_EQ(std::string(b.begin(), b.end()), "; head\r\nRelation=Gone.DB1,Gone\r\nRelation=Tail.DB1,Tail\r\n");
  fs::current_path(dir_);
  // Gone loads; Tail has no relation file.
  EXPECT_EQ(BDD_OpenFileBDD("UP"), BDD_ERR_FILENOTFOUND);
  // Lines are carried out in turn: the relation loaded before the failing line stays.
  EXPECT_EQ(BDD_CountNUplet("Gone"), 2);
}

// A save that cannot complete leaves every file saved before as it was,
// byte for byte, and answers the failure's code (11, the disk is full).
TEST_F(Files, FailedSavesKeepTheFilesSavedBefore) {
  // Its ident differs from the AB12 of BuildGolden, so a file replaced by mistake would not
  // compare equal.
  const Bytes old = Golden("ZZ99");  // 2281 bytes
  WriteFile(dir_ / "GOLD.DB1", old);
  // An explicit mode, checked after the later save: a new file put in the old one's place would
  // not have it by itself.
  fs::permissions(dir_ / "GOLD.DB1", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string oldGrd = "; old\r\nRelation=GOLD.DB1,Gold\r\n";
  WriteText(dir_ / "NAV.GRD", oldGrd);
  const std::vector<std::string> files = {"GOLD.DB1", "NAV.GRD"};
  BuildGolden("Gold");
  ASSERT_EQ(BDD_SetNameFileRelation("Gold", P("gold").c_str()), BDD_OK);
  {
    // Less than half of the 2281 bytes the relation needs. The limit lasts to the end of the
    // block; reading the files back is not affected by it.
    FileSizeLimit limit(1000);
    EXPECT_EQ(BDD_SaveFileRelation("Gold", nullptr), BDD_ERR_DISKFULL);
    EXPECT_EQ(ReadFile(dir_ / "GOLD.DB1"), old);
    // The data-base file is not replaced when a relation file fails.
    EXPECT_EQ(BDD_SaveFileBDD(P("nav").c_str()), BDD_ERR_DISKFULL);
    EXPECT_EQ(ReadFile(dir_ / "GOLD.DB1"), old);
    const Bytes grd = ReadFile(dir_ / "NAV.GRD");
    EXPECT_EQ(std::string(grd.begin(), grd.end()), oldGrd);
  }
  {
    // Room for the old text and half of the new line.
    FileSizeLimit limit(oldGrd.size() + 10);
    EXPECT_EQ(BDD_UpdateGRD(P("nav").c_str(), "Gone"), BDD_ERR_DISKFULL);
    const Bytes grd = ReadFile(dir_ / "NAV.GRD");
    EXPECT_EQ(std::string(grd.begin(), grd.end()), oldGrd);
  }
  EXPECT_EQ(Names(dir_), files);  // no temporary file left behind

  // With room again the same saves replace the files whole, and the relation
  // file keeps its permissions.
  ASSERT_EQ(BDD_SaveFileRelation("Gold", nullptr), BDD_OK);
  // Now the AB12 content; the identification is skipped because the library writes its own.
  EXPECT_EQ(PastIdent(ReadFile(dir_ / "GOLD.DB1")), PastIdent(Golden()));
  EXPECT_EQ(fs::status(dir_ / "GOLD.DB1").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(BDD_SaveFileBDD(P("nav").c_str()), BDD_OK);
  ASSERT_EQ(BDD_UpdateGRD(P("nav").c_str(), "Gone"), BDD_OK);
  const Bytes grd = ReadFile(dir_ / "NAV.GRD");
  const std::string text(grd.begin(), grd.end());
  EXPECT_EQ(text.rfind("; Ce fichier", 0), 0u);
  // The first line comes from the whole save and the second from the update, which explains the
  // different case of the two file names.
  EXPECT_NE(text.find("DATA BASE\r\n\r\n\r\nRelation=GOLD.DB1,Gold\r\nRelation=Gone.DB1,Gone\r\n"), std::string::npos);
  EXPECT_EQ(Names(dir_), files);
}

// A whole data base is saved as one set: when one relation file does not
// fit (a full disk, no file past 1000 bytes), the relation file saved before
// it (Alpha, which fits) and the data-base file keep their old bytes too.
TEST_F(Files, AWholeDataBaseSaveReplacesEveryFileOrNone) {
  BuildGolden("Gold");  // six attributes: past 1000 bytes
  ASSERT_EQ(BDD_NewRelation("Alpha"), BDD_OK);
  // One attribute and no n-uplets make 113 + 267 = 380 bytes, well under the limit set below.
  ASSERT_EQ(BDD_CreateAttribut("Alpha", BDD_LAST, BDD_CHAR, "K", nullptr), BDD_OK);
  ASSERT_EQ(BDD_SetNameFileRelation("Alpha", P("alpha").c_str()), BDD_OK);
  ASSERT_EQ(BDD_SetNameFileRelation("Gold", P("gold").c_str()), BDD_OK);
  ASSERT_EQ(BDD_SaveFileBDD(P("nav").c_str()), BDD_OK);
  const Bytes alpha = ReadFile(dir_ / "ALPHA.DB1"), gold = ReadFile(dir_ / "GOLD.DB1");
  const Bytes grd = ReadFile(dir_ / "NAV.GRD");
  const std::vector<std::string> files = {"ALPHA.DB1", "GOLD.DB1", "NAV.GRD"};
  ASSERT_EQ(Names(dir_), files);
  // Makes Alpha's next file 647 bytes: it still fits under 1000, but differs from the one on disk.
  // Without this change an early replacement of ALPHA.DB1 could not be seen.
  ASSERT_EQ(BDD_CreateAttribut("Alpha", BDD_LAST, BDD_CHAR, "L", nullptr), BDD_OK);
  {
    FileSizeLimit limit(1000);
    EXPECT_EQ(BDD_SaveFileBDD(P("nav").c_str()), BDD_ERR_DISKFULL);
  }
  EXPECT_EQ(ReadFile(dir_ / "ALPHA.DB1"), alpha);
  EXPECT_EQ(ReadFile(dir_ / "GOLD.DB1"), gold);
  EXPECT_EQ(ReadFile(dir_ / "NAV.GRD"), grd);
  EXPECT_EQ(Names(dir_), files);  // nothing left beside them
  // The same call with the limit gone: Alpha's file grows by its second attribute record, which
  // shows that the refused save had not dropped the change in memory.
  ASSERT_EQ(BDD_SaveFileBDD(P("nav").c_str()), BDD_OK);
  EXPECT_GT(ReadFile(dir_ / "ALPHA.DB1").size(), alpha.size());
  EXPECT_EQ(Names(dir_), files);
}

// A relation file reached through a link is replaced at the link's target;
// the link stays.
TEST_F(Files, SaveThroughALinkKeepsTheLink) {
  fs::create_directories(dir_ / "real");
  WriteFile(dir_ / "real" / "GOLD.DB1", Golden("ZZ99"));
  // The link's own name is in upper case because the save below turns "link" into LINK.DB1.
  fs::create_symlink(dir_ / "real" / "GOLD.DB1", dir_ / "LINK.DB1");
  BuildGolden("Gold");
  ASSERT_EQ(BDD_SaveFileRelation("Gold", P("link").c_str()), BDD_OK);
  // Renaming a new file over the link's path would have put a plain file here and left the target
  // with its old bytes.
  EXPECT_TRUE(fs::is_symlink(dir_ / "LINK.DB1"));
  EXPECT_EQ(PastIdent(ReadFile(dir_ / "real" / "GOLD.DB1")), PastIdent(Golden()));
  // The target's folder is looked at too, since a temporary file could have been made beside the
  // target and not beside the link.
  EXPECT_EQ(Names(dir_ / "real"), std::vector<std::string>{"GOLD.DB1"});
}

}  // namespace
