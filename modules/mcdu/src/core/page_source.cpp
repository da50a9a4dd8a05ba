// Page sources read and written as page files (grammar in page_source.h).
#include "mcdu/page_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mcdu/page_cell.h"

namespace mcdu {
namespace {

constexpr uint8_t kEmptyMark = 0xB7;  // '·' in the 8-bit text

// Always returns false, so a caller can set the error and leave in one statement. The text reads
// like "file:12: page number given twice".
bool Fail(std::string& err, const std::string& file, int32_t line, const std::string& what) {
  err = file + ":" + std::to_string(line) + ": " + what;
  return false;
}

// Reads a quoted string starting at s[i] ('"'); '·' written in UTF-8 becomes
// the byte B7. False when the string does not close on the line.
bool Quoted(const std::string& s, size_t& i, std::string& out) {
  out.clear();
  // On success i stands just past the closing quote, ready for the next SkipBlanks. There is no
  // escape sign, so a string cannot contain a double quote.
  if (i >= s.size() || s[i] != '"') return false;
  for (++i; i < s.size(); ++i) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (c == '"') {
      ++i;
      return true;
    }
    // The two UTF-8 bytes C2 B7 shrink to one, so that the later length check counts screen
    // columns and not bytes. A single B7 byte passes through unchanged.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<uint8_t>(s[i + 1]) == kEmptyMark) {
      out.push_back(static_cast<char>(kEmptyMark));
      ++i;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return false;
}

void SkipBlanks(const std::string& s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

// Takes either letter case; -1 marks a character that is no hex digit.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The glyph string's bytes: {hh} codes and printable characters; empty on a
// fault, with its text in what.
bool Glyphs(const std::string& g, std::string& out, std::string& what) {
  out.clear();
  for (size_t k = 0; k < g.size();) {
    if (g[k] == '{') {
      // A code needs four characters. When fewer remain, both digits become -1 and the test below
      // stops before it reads g[k + 3].
      const int hi = k + 3 < g.size() ? Hex(g[k + 1]) : -1;
      const int lo = k + 3 < g.size() ? Hex(g[k + 2]) : -1;
      if (hi < 0 || lo < 0 || g[k + 3] != '}') {
        what = "glyph code not of the form {hh}";
        return false;
      }
      // The glyphs are handed on as a C string, where a zero byte would hide those after it.
      if (hi == 0 && lo == 0) {
        what = "glyph code {00} would end the glyph string";
        return false;
      }
      // For example {1B} gives 1 * 16 + 11 = 27 as one byte.
      out.push_back(static_cast<char>(hi * 16 + lo));
      // A blank is refused here, and an opening brace always starts a code, so the brace itself
      // has to be written {7B}.
      k += 4;
    } else if (g[k] > ' ' && g[k] < 0x7F) {
      out.push_back(g[k++]);
    } else {
      what = "glyph neither {hh} nor a printable character";
      return false;
    }
  }
  return true;
}

}  // namespace

// Goes through the text line by line and stops at the first fault, with file and line number in
// err. The page number must come before any screen line; screen lines may follow in any order,
// each at most once, and need not all be given. After a false result out may be partly filled.
bool ReadPageSource(const std::string& text, const std::string& file, int32_t lPages,
                    PageSource& out, std::string& err) {
  out = PageSource{};
  const size_t slash = file.find_last_of('/');
  // The page name is the file name without folder, cut at its first dot and put in capitals:
  // "pages/acstatus.txt" gives ACSTATUS.
  std::string base = file.substr(slash == std::string::npos ? 0 : slash + 1);
  base = base.substr(0, base.find('.'));
  std::transform(base.begin(), base.end(), base.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  out.name = base;
  bool seen[MCDU_LINES] = {};
  int32_t lineNo = 0;
  size_t pos = 0;
  // The test is <= so that a text without a final line end, or an empty one, still gets its last
  // pass. The checks of end against text.size() leave the loop after that pass.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string s = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Drops the carriage return of CRLF files, which would otherwise count as text after the last
    // string.
    if (!s.empty() && s.back() == '\r') s.pop_back();
    size_t i = 0;
    SkipBlanks(s, i);
    if (i == s.size() || s[i] == '#') {
      if (end == text.size()) break;
      continue;
    }
    if (s.compare(i, 5, "page ") == 0) {
      if (out.lPage >= 0) return Fail(err, file, lineNo, "page number given twice");
      int32_t n = -1, used = 0;
      // %n stores how many characters were read and is not counted in sscanf's result, so 1 means
      // the number was found. used then locates the rest of the line.
      if (std::sscanf(s.c_str() + i + 5, "%d%n", &n, &used) != 1 || n < 0 || n >= lPages)
        return Fail(err, file, lineNo, "page number outside 0.." + std::to_string(lPages - 1));
      size_t j = i + 5 + static_cast<size_t>(used);
      SkipBlanks(s, j);
      if (j != s.size()) return Fail(err, file, lineNo, "text after the page number");
      out.lPage = n;
      continue;
    }
    int32_t l = 0, used = 0;
    if (std::sscanf(s.c_str() + i, "%d%n", &l, &used) != 1)
      return Fail(err, file, lineNo, "neither a page number nor a screen line");
    if (out.lPage < 0) return Fail(err, file, lineNo, "screen line before the page number");
    if (l < 1 || l > MCDU_LINES)
      return Fail(err, file, lineNo, "screen line " + std::to_string(l) + " outside 1..14");
    if (seen[l - 1]) return Fail(err, file, lineNo, "screen line " + std::to_string(l) + " given twice");
    seen[l - 1] = true;
    i += static_cast<size_t>(used);
    std::string parts[3];
    int32_t nParts = 0;
    // The third string, the glyphs, may be left out; parts[2] then stays empty, which is right for
    // a line without '_'.
    for (; nParts < 3; ++nParts) {
      SkipBlanks(s, i);
      if (i == s.size()) break;
      if (!Quoted(s, i, parts[nParts])) return Fail(err, file, lineNo, "string not in double quotes");
    }
    SkipBlanks(s, i);
    if (i != s.size()) return Fail(err, file, lineNo, "text after the glyph string");
    if (nParts < 2) return Fail(err, file, lineNo, "text and attribute strings expected");
    const std::string& t = parts[0];
    const std::string& a = parts[1];
    if (t.size() != MCDU_COLUMNS)
      return Fail(err, file, lineNo, "text of " + std::to_string(t.size()) + " characters, not 24");
    if (a.size() != MCDU_COLUMNS)
      return Fail(err, file, lineNo,
                  "attributes of " + std::to_string(a.size()) + " characters, not 24");
    std::string glyphs, what;
    if (!Glyphs(parts[2], glyphs, what)) return Fail(err, file, lineNo, what);
    // Each '_' in the text stands for one glyph, so the counts must be equal, or cells would run
    // out of glyphs or leave some unused.
    const auto marks = static_cast<size_t>(std::count(t.begin(), t.end(), '_'));
    if (glyphs.size() != marks)
      return Fail(err, file, lineNo,
                  std::to_string(glyphs.size()) + " glyphs for " + std::to_string(marks) + " '_'");
    // Declared outside the loop because the whole line shares one glyph string; it points into
    // glyphs, which must not change meanwhile.
    const char* g = glyphs.c_str();
    for (int32_t k = 0; k < MCDU_COLUMNS; ++k) {
      const auto c = static_cast<uint8_t>(t[static_cast<size_t>(k)]);
      // The attribute given for an empty cell is ignored.
      if (c == kEmptyMark) continue;  // an empty cell: character 0, colour 0
      if (c < 0x20 || c >= 0x7F)
        return Fail(err, file, lineNo,
                    "column " + std::to_string(k + 1) + ": character not printable; use '_' and a glyph");
      const PageCell cell = ConvertPageCell(c, a[static_cast<size_t>(k)], g);
      out.cText[l - 1][k] = cell.cText;
      out.cColour[l - 1][k] = cell.cColour;
    }
    if (end == text.size()) break;
  }
  if (out.lPage < 0) return Fail(err, file, lineNo, "no page number");
  return true;
}

std::string PageFileText(const PageSource& page) {
  std::string out = "[TEXT]\n";
  for (int32_t plane = 0; plane < 2; ++plane) {
    for (int32_t l = 0; l < MCDU_LINES; ++l) {
      out += std::to_string(l + 1) + (plane == 0 ? "T=" : "C=");
      const uint8_t* row = plane == 0 ? page.cText[l] : page.cColour[l];
      for (int32_t k = 0; k < MCDU_COLUMNS; ++k) {
        if (k) out += ' ';
        out += std::to_string(row[k]);
      }
      out += '\n';
    }
  }
  return out;
}

std::string PageListText(const std::vector<PageSource>& pages) {
  // Sorting pointers leaves the caller's vector in its order and copies no page. They stay valid
  // because pages is not changed here.
  std::vector<const PageSource*> sorted;
  for (const PageSource& p : pages) sorted.push_back(&p);
  std::sort(sorted.begin(), sorted.end(),
            [](const PageSource* x, const PageSource* y) { return x->lPage < y->lPage; });
  std::string out = "[LISTE]\n";
  // The .INI ending matters: LectPage converts a page with that ending and reads any other name as
  // a binary page.
  for (const PageSource* p : sorted) out += std::to_string(p->lPage) + "=" + p->name + ".INI\n";
  return out;
}

}  // namespace mcdu
