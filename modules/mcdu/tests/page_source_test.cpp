// Page sources: the cell conversion shared with SetPageLine, the faults that
// stop the generator, the page files it writes, and the sources of data/.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/page_source.h"
#include "pxtest/test_host.h"

namespace {

using mcdu::PageSource;

// The path is used for the messages and the page's name, so the expected errors below start with
// "dir/TEST.page" and the name read is TEST. 142 is the number of pages: 0 to 141 are accepted.
bool Read(const std::string& text, PageSource& out, std::string& err) {
  return mcdu::ReadPageSource(text, "dir/TEST.page", 142, out, err);
}

// A letter takes its font from its own case, a digit from the case of its attribute; 0x80 in the
// text code marks the large font. So 'x' under the capital 'A' stays a plain 'X', while '1' under
// 'B' becomes '1' | 0x80.
TEST(PageSource, CellsConvertByLetterCaseAndAttribute) {
  // Column by column: small letter, large letter, digit under a small and a
  // large attribute, a glyph, an empty cell, a blank, then one cell per colour.
  PageSource p;
  std::string err;
  ASSERT_TRUE(Read("page 7\n"
                   " 3 \"aB11_\xC2\xB7 xxxxxxx··········\" \"bbbB·b·ACJMRVW··········\" \"{17}\"\n",
                   p, err))
      << err;
  EXPECT_EQ(p.lPage, 7);
  EXPECT_EQ(p.name, "TEST");
  const uint8_t text[] = {'A', 'B' | 0x80, '1', '1' | 0x80, 0x17, 0, ' ', 'X', 'X', 'X', 'X', 'X', 'X', 'X'};
  // Column 6 is empty and gets colour 0 in spite of its 'b'. Columns 5 and 7, a glyph and a blank,
  // have the empty mark as their attribute and still get 7.
  const uint8_t colour[] = {7, 7, 7, 7, 7, 0, 7, 8, 3, 6, 5, 4, 2, 7};
  for (int k = 0; k < 14; ++k) {
    EXPECT_EQ(p.cText[2][k], text[k]) << "column " << k + 1;
    EXPECT_EQ(p.cColour[2][k], colour[k]) << "column " << k + 1;
  }
  for (int k = 14; k < 24; ++k) EXPECT_EQ(p.cText[2][k], 0);
  // A screen line the source does not give stays all zero.
  EXPECT_EQ(p.cText[0][0], 0);
}

// No expected codes are written here: the test asks that both paths agree, and the test above pins
// the codes themselves. A change to the conversion has to reach the generator and the pages set in
// code alike.
TEST(PageSource, ConvertsAsSetPageLineDoes) {
  // Every printable character under every attribute letter of interest,
  // through both paths: the generator's and SetPageLine on a page in code.
  const std::string attrs = "aAbBcCjJmMrRvVxX";
  std::string chars;
  // '_' would need a code from the glyph string and '"' would end the quoted text, so both are
  // left out. That leaves 93 of the 95 printable characters.
  for (int c = 0x20; c < 0x7F; ++c)
    if (c != '_' && c != '"') chars.push_back(static_cast<char>(c));
  mcdu::McduState& s = mcdu::State();
  int line = 0;
  for (char a : attrs) {
    for (size_t from = 0; from < chars.size(); from += 24, ++line) {
      std::string t = chars.substr(from, 24);
      // 93 characters make four rows, the last with 21. It is filled up with 'z' because the
      // reader refuses a text that is not 24 characters long.
      t.resize(24, 'z');
      const std::string at(24, a);
      PageSource p;
      std::string err;
      ASSERT_TRUE(Read("page 1\n1 \"" + t + "\" \"" + at + "\"\n", p, err)) << err;
      ASSERT_EQ(mcdu::InitPageStruct(1, 0), 0);
      // SetPageLine counts lines from 0 and the source from 1, so both paths fill row 0.
      mcdu::SetPageLine(1, 0, t.c_str(), at.c_str(), "");
      for (int k = 0; k < 24; ++k) {
        ASSERT_EQ(p.cText[0][k], s.Pages[1].cText[0][k]) << a << " '" << t[k] << "'";
        ASSERT_EQ(p.cColour[0][k], s.Pages[1].cColour[0][k]) << a << " '" << t[k] << "'";
      }
    }
  }
  EXPECT_GT(line, 0);
}

// Lengths are counted in characters: the first case has 18 marks and 5 letters, 23 characters in
// 41 bytes. Blank and comment lines count towards the line number, and a source that ends without
// a page number is reported on the line after its last.
TEST(PageSource, MalformedSourcesNameTheirLine) {
  // A valid pair of 24 characters each, so that a case using it fails for its own fault and not
  // for a length.
  const std::string ok24 = "\"····TITLE···············\" \"····BBBBB···············\"";
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // "dir/TEST.page:<line>: <what>"
  } cases[] = {
      {"text of 23", "page 3\n1 \"···TITLE···············\" \"····BBBBB···············\"\n",
       "dir/TEST.page:2: text of 23 characters, not 24"},
      {"text of 25", "page 3\n\n1 \"·····TITLE···············\" \"····BBBBB···············\"\n",
       "dir/TEST.page:3: text of 25 characters, not 24"},
      {"attributes short", "page 3\n1 \"····TITLE···············\" \"····BBBBB\"\n",
       "dir/TEST.page:2: attributes of 9 characters, not 24"},
      {"glyph missing", "page 3\n1 \"____TITLE···············\" \"····BBBBB···············\" \"{12}{13}{92}\"\n",
       "dir/TEST.page:2: 3 glyphs for 4 '_'"},
      {"glyph too many", "page 3\n1 " + ok24 + " \"{12}\"\n", "dir/TEST.page:2: 1 glyphs for 0 '_'"},
      {"bad glyph code", "page 3\n1 \"_···TITLE···············\" \"····BBBBB···············\" \"{1G}\"\n",
       "dir/TEST.page:2: glyph code not of the form {hh}"},
      {"glyph 00", "page 3\n1 \"_···TITLE···············\" \"····BBBBB···············\" \"{00}\"\n",
       "dir/TEST.page:2: glyph code {00} would end the glyph string"},
      {"line 15", "page 3\n15 " + ok24 + "\n", "dir/TEST.page:2: screen line 15 outside 1..14"},
      {"line 0", "page 3\n0 " + ok24 + "\n", "dir/TEST.page:2: screen line 0 outside 1..14"},
      {"line twice", "page 3\n# title\n4 " + ok24 + "\n4 " + ok24 + "\n",
       "dir/TEST.page:4: screen line 4 given twice"},
      {"no page", "1 " + ok24 + "\n", "dir/TEST.page:1: screen line before the page number"},
      {"page 142", "page 142\n", "dir/TEST.page:1: page number outside 0..141"},
      {"page twice", "page 3\npage 4\n", "dir/TEST.page:2: page number given twice"},
      {"empty", "# nothing\n", "dir/TEST.page:2: no page number"},
      {"unquoted", "page 3\n1 ····\n", "dir/TEST.page:2: string not in double quotes"},
      {"unclosed", "page 3\n1 \"····TITLE\n", "dir/TEST.page:2: string not in double quotes"},
      {"attributes missing", "page 3\n1 \"····TITLE···············\"\n",
       "dir/TEST.page:2: text and attribute strings expected"},
      {"trailing text", "page 3\n1 " + ok24 + " \"\" x\n", "dir/TEST.page:2: text after the glyph string"},
      {"word", "page 3\ntitle " + ok24 + "\n", "dir/TEST.page:2: neither a page number nor a screen line"},
      {"control character", "page 3\n1 \"\t···TITLE···············\" \"····BBBBB···············\"\n",
       "dir/TEST.page:2: column 1: character not printable; use '_' and a glyph"},
  };
  for (const Case& c : cases) {
    PageSource p;
    std::string err;
    EXPECT_FALSE(Read(c.text, p, err)) << c.name;
    // The whole message is compared, so a change of wording, path or line number has to be made in
    // the table too.
    EXPECT_EQ(err, c.expected) << c.name;
  }
}

TEST(PageSource, WritesTheListAndOneTextPagePerPage) {
  PageSource p;
  std::string err;
  // A text string longer than 24 characters is refused. The same p and err then serve the next
  // read, which must succeed whatever this one left in them.
  ASSERT_TRUE(Read("page 14\r\n"
                   "14 \"····························\" \"························\"\r\n",
                   p, err) == false);
  ASSERT_TRUE(Read("page 14\r\n2 \"ab······················\" \"bV······················\"\r\n", p, err))
      << err;
  const std::string file = mcdu::PageFileText(p);
  EXPECT_EQ(file.substr(0, 7), "[TEXT]\n");
  // The line break before the key keeps "2T=" from matching the end of "12T=". Small 'a' and 'b'
  // are written as the capitals' codes 65 and 66, without the 128 of the large font.
  EXPECT_NE(file.find("\n2T=65 66 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\n2C=7 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\n14C=0 0"), std::string::npos);
  // 28 keys, each a line of 24 tokens.
  std::istringstream in(file);
  std::string line;
  int keys = 0;
  while (std::getline(in, line)) {
    if (line[0] == '[') continue;
    ++keys;
    uint8_t row[24];
    mcdu::ParsePageLine(line.substr(line.find('=') + 1).c_str(), row);
    // 23 single blanks separate 24 values, one for each column.
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 23) << line;
  }
  // 14 lines, each with a text key T and a colour key C.
  EXPECT_EQ(keys, 28);
  // The second page has the lower number but is passed last: the list is ordered by number. An
  // order by text would put "14" before "2".
  PageSource q = p;
  q.lPage = 2;
  q.name = "WIND";
  EXPECT_EQ(mcdu::PageListText({p, q}), "[LISTE]\n2=WIND.INI\n14=TEST.INI\n");
}

// The sources of data/: one for each page the catalogue reads from a file.
TEST(PageSource, DataHoldsOneSourceForEachPageFilePage) {
  const std::string folder = std::string(PX_SOURCE_DIR) + "/data/mcdu/A330A340";
  std::set<int32_t> fromSources;
  DIR* d = ::opendir(folder.c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // The length is tested first: for a name such as "." the subtraction would wrap round and
    // substr would throw.
    if (name.size() < 5 || name.substr(name.size() - 5) != ".page") continue;
    std::ifstream f(folder + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    PageSource p;
    std::string err;
    EXPECT_TRUE(mcdu::ReadPageSource(ss.str(), name, 142, p, err)) << err;
    // The insertion fails when another source has already claimed the same page number.
    EXPECT_TRUE(fromSources.insert(p.lPage).second) << name << " repeats page " << p.lPage;
    // A title or a caption: no page file is blank.
    bool drawn = false;
    for (auto& row : p.cText)
      for (uint8_t c : row) drawn |= c != 0;
    EXPECT_TRUE(drawn) << name;
  }
  ::closedir(d);
  std::set<int32_t> fromCatalogue;
  for (auto table : {mcdu::DefPagesTable(), mcdu::DefSecPagesTable(), mcdu::DefDataPagesTable(),
                     mcdu::DefBupPagesTable()})
    for (size_t k = 0; k < table.n; ++k)
      if (table.rows[k].eText == mcdu::kFile) fromCatalogue.insert(table.rows[k].lPage);
  // The count is pinned as well, because the comparison of the two sets would still hold if a page
  // vanished from both.
  EXPECT_EQ(fromCatalogue.size(), 93u);
  EXPECT_EQ(fromSources, fromCatalogue);
}

// The generator refuses a malformed source with its file and line, and
// writes nothing then.
TEST(PageSource, GeneratorStopsAtAMalformedSource) {
  pxtest::TempDir dir;
  ASSERT_TRUE(pxtest::WriteFile(dir / "GOOD.page",
                                "page 2\n1 \"·····TITLE··············\" \"·····BBBBB··············\"\n"));
  ASSERT_TRUE(pxtest::WriteFile(dir / "BAD.page",
                                "page 6\n\n1 \"·····TITLE··············\" \"·····BBBBB··············\"\n"
                                "2 \"_······················\" \"b······················\" \"{17}\"\n"));
  ASSERT_TRUE(pxtest::WriteFile(dir / "TWIN.page", "page 2\n"));
  const std::string out = dir / "out";
  // Runs the generator as its own process, the output folder first and then the sources. Each run
  // overwrites err.txt, so the file holds the messages of the last run alone.
  auto run = [&](const std::string& sources) {
    const std::string cmd = std::string(PXT_MCDUPAGES) + " " + out + " " + sources + " 2>" + (dir / "err.txt");
    return std::system(cmd.c_str());
  };
  EXPECT_NE(run(dir / "GOOD.page" + " " + dir / "BAD.page"), 0);
  EXPECT_EQ(pxtest::ReadFile(dir / "err.txt"), dir / "BAD.page" + ":4: text of 23 characters, not 24\n");
  EXPECT_NE(run(dir / "GOOD.page" + " " + dir / "TWIN.page"), 0);
  EXPECT_EQ(pxtest::ReadFile(dir / "err.txt"),
            dir / "TWIN.page" + ":0: page 2 already given by " + dir / "GOOD.page" + "\n");
  struct stat st;
  // GOOD.page was well formed and came first in both runs, so a missing folder shows that nothing
  // is written until all the sources have been accepted.
  EXPECT_NE(::stat(out.c_str(), &st), 0) << "nothing written";

  ASSERT_EQ(run(dir / "GOOD.page"), 0) << pxtest::ReadFile(dir / "err.txt");
  EXPECT_EQ(pxtest::ReadFile(out + "/A330A340.INI"), "[LISTE]\n2=GOOD.INI\n");
  // Large letters carry 128: T is 84 + 128 = 212, I 201, L 204 and E 197, after five empty cells.
  EXPECT_NE(pxtest::ReadFile(out + "/GOOD.INI").find("1T=0 0 0 0 0 212 201 212 204 197 0"), std::string::npos);
}

}  // namespace
