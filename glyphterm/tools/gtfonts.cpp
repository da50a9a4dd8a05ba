// px-gtfonts OUTDIR FONTDIR: writes the terminal's shared font files (PO0,
// OPTI09NN, ISON09NN and DIGI09NN, with the suffix ".FNT") into OUTDIR from
// the Terminus console fonts of FONTDIR (Debian's /usr/share/consolefonts,
// PC Screen Font files, gzip-compressed or not). Run at build time; exit
// status 0, or 1 with the file at fault on stderr. The converted fonts keep
// the source's licence (glyphterm/fonts/LICENSE.txt, copied beside them) and
// do not bear its reserved name.
//
// Each font takes the glyphs of codes 32 to 127 by their Unicode values
// (the PSF table); a code the source lacks stays blank. The small fonts of
// PO0 (8 x 11, 8 x 9, 8 x 5, 8 x 9) take Terminus 12x6, whose letters' and
// digits' rows are fitted into each box: kept whole when they fit, else
// sampled evenly.
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "glyphterm/tools.h"
#include "psf.h"

namespace {

using gt::psf::BitmapFont;
using gt::psf::ReadPsf;

bool ReadAll(const std::string& path, std::vector<uint8_t>* out) {
  gzFile f = gzopen(path.c_str(), "rb");  // plain files are read as they are
  if (!f) return false;
  uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out->insert(out->end(), buf, buf + n);
  const bool ok = n == 0;
  gzclose(f);
  return ok;
}

// The glyph of an ASCII code (127 shows the house sign, as on the PC).
const std::vector<std::string>* GlyphOf(const BitmapFont& f, int code) {
  return f.Of(code == 127 ? 0x2302u : static_cast<uint32_t>(code));
}

bool Ink(const std::string& row) { return row.find('#') != std::string::npos; }

// The rows the letters and digits ink (from the dot of 'i' to the
// descenders' foot): first and last.
void InkRows(const BitmapFont& f, int32_t* top, int32_t* bottom) {
  *top = f.h;
  *bottom = -1;
  for (int c = 33; c <= 126; ++c)
    if (const auto* g = std::isalnum(c) ? GlyphOf(f, c) : nullptr)
      for (int32_t y = 0; y < f.h; ++y)
        if (Ink((*g)[y])) {
          *top = std::min(*top, y);
          *bottom = std::max(*bottom, y);
        }
  if (*bottom < *top) *top = 0, *bottom = f.h - 1;
}

// A glyph fitted into a box: the font's inked rows kept whole and centred
// when they fit, else sampled evenly; columns centred (or sampled alike).
std::vector<std::string> Fit(const BitmapFont& f, const std::vector<std::string>& g, int32_t bw,
                             int32_t bh, int32_t top, int32_t bottom) {
  const int32_t inked = bottom - top + 1;
  std::vector<std::string> out(static_cast<size_t>(bh), std::string(bw, '.'));
  for (int32_t y = 0; y < bh; ++y) {
    const int32_t sy = inked <= bh ? top - (bh - inked) / 2 + y : top + (2 * y + 1) * inked / (2 * bh);
    if (sy < 0 || sy >= f.h) continue;
    for (int32_t x = 0; x < bw; ++x) {
      const int32_t sx = f.w <= bw ? x - (bw - f.w) / 2 : (2 * x + 1) * f.w / (2 * bw);
      if (sx >= 0 && sx < f.w) out[y][x] = g[sy][sx];
    }
  }
  return out;
}

// Advance of a proportional character: its inked columns and one blank;
// a blank glyph (the space) half the cell.
uint8_t Width(const std::vector<std::string>& g, int32_t w) {
  int32_t last = -1;
  for (const std::string& r : g)
    for (int32_t x = 0; x < static_cast<int32_t>(r.size()); ++x)
      if (r[x] == '#') last = std::max(last, x);
  return static_cast<uint8_t>(last < 0 ? std::max(1, w / 2) : last + 2);
}

gt::tools::FontDesc Describe(const BitmapFont& f, const std::string& name, const std::string& what) {
  gt::tools::FontDesc d;
  d.name = name;
  d.description = what;
  d.w = static_cast<int16_t>(f.w);
  d.h = static_cast<int16_t>(f.h);
  // Accents drawn where the font draws them, over the letter's own cell.
  d.accentDrop = 0;
  d.accentBase = 0;
  d.accentHeight = static_cast<int16_t>(f.h);
  d.widths.assign(128, 0);
  for (int c = 32; c <= 127; ++c)
    if (const auto* g = GlyphOf(f, c)) {
      d.glyphs.push_back({c, *g});
      d.widths[c] = Width(*g, f.w);
    } else {
      d.widths[c] = static_cast<uint8_t>(f.w);
    }
  return d;
}

struct Source {
  const char* file;  // in FONTDIR
  const char* name;  // the terminal's font name
  const char* what;  // its description (15 characters)
};
constexpr Source kNamed[] = {
    {"Lat15-Terminus16.psf.gz", "OPTI09NN", "console 8x16"},
    {"Lat15-TerminusBold16.psf.gz", "ISON09NN", "console bold 16"},
    {"Lat15-Terminus20x10.psf.gz", "DIGI09NN", "console 10x20"},
};
constexpr const char* kSmallSource = "Lat15-Terminus12x6.psf.gz";

bool Load(const std::string& dir, const char* file, BitmapFont* f) {
  const std::string path = dir + "/" + file;
  std::vector<uint8_t> bytes;
  if (!ReadAll(path, &bytes)) {
    std::fprintf(stderr, "px-gtfonts: cannot read %s\n", path.c_str());
    return false;
  }
  if (!ReadPsf(bytes, f)) {
    std::fprintf(stderr, "px-gtfonts: %s is no PC Screen Font with a Unicode table\n", path.c_str());
    return false;
  }
  return true;
}

bool Write(const std::string& out, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = out + "/" + name + ".FNT";
  if (gt::tools::WriteFile(path, bytes)) return true;
  std::fprintf(stderr, "px-gtfonts: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: px-gtfonts OUTDIR FONTDIR\n");
    return 2;
  }
  const std::string out = argv[1], dir = argv[2];
  for (const Source& s : kNamed) {
    BitmapFont f;
    if (!Load(dir, s.file, &f) || !Write(out, s.name, gt::tools::FontFile(Describe(f, s.name, s.what))))
      return 1;
  }
  BitmapFont small;
  if (!Load(dir, kSmallSource, &small)) return 1;
  int32_t top, bottom;
  InkRows(small, &top, &bottom);
  static const struct {
    int font, w, h;
  } kBoxes[] = {{1001, 8, 11}, {1002, 8, 9}, {1003, 8, 5}, {1004, 8, 9}};
  std::vector<gt::tools::SmallGlyph> glyphs;
  for (const auto& box : kBoxes)
    for (int c = 32; c <= 127; ++c)
      if (const auto* g = GlyphOf(small, c))
        glyphs.push_back({box.font, c, Fit(small, *g, box.w, box.h, top, bottom)});
  return Write(out, "PO0", gt::tools::SmallFontFile(glyphs)) ? 0 : 1;
}
