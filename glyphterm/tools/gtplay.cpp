// gtplay: plays a primitive script on headless glyphterm terminals and
// writes PNG files of their buffers.
//
//   gtplay [--qt] SCRIPT [OUTDIR]
//
// --qt plays through Qt windows (offscreen when no display is named) instead
// of the headless front.
//
// One command per line; '#' starts a comment; tokens are split at blanks and
// "..." quotes a token (escapes \r \n \t \\ \" \xHH).
//   profile FILE              runtime profile (relative to the script)
//   data DIR                  folder of palette, image, font and page files
//   start [SYSTEM]            library start (code 1001)
//   open WINDOW [USERMIN]     opens a terminal; it becomes the current one
//   use N                     the N-th opened terminal (from 0) becomes current
//   prim CODE [sub=N] [flags=N] [name=S] [name2=S] K:i=a,b,c K:f=x,y K:s=TEXT K:p=KIND;x,y;x,y
//                             (a slot the primitive reads as a reference takes
//                             raw words 0-1 or float 0 only)
//   zones COUNT               zone count of the current terminal
//   zone I INUSE L T R B      one clip zone
//   refresh [V1 .. V5]        RefreshBoard (default all -1)
//   endimage                  EndImage
//   png FILE [PLANE [SUB]]    palette-indexed PNG (display buffer by default; -2 rotated view)
//   ascii X Y W H             text dump of a region of the display buffer
//   news                      prints the runtime's messages
//   wait [SECONDS]            with --qt: keeps the windows on screen for SECONDS,
//                             or until every window is closed (at once offscreen);
//                             headless: nothing
//   pkg2d CALL [ARG ..]       one call of the 2D package (PKG2D_CALL), below
//   close                     closes the current terminal
//   shutdown                  code 1000
//
// The 2D package's calls take numbers (I integer, F float), points "x,y"
// (P), point lists "x,y;x,y;..." or "@" for the last points a generator or
// proj gave (L), float lists "a,b,c,..." of a fixed count (M9, M16) and a
// text (T). Sprites are named by a number of the script (N).
//   init [I]                  terminal I of TovRun's table (the current one by default)
//   fin | initmodif I I I I | init_transform | push_transform M9 | push_transform4 M16
//   push_anim M9 | push_anim4 M16 | push_null_anim | pop_transform
//   rotate P F | rotate_x P F | rotate_y P F | translate P | scale P F F
//   transform L (prints the count) | proj L (prints the points) | proj_mark P | proj_oeil P I
//   set_clip_rect P P | set_draw_color I | set_fill_color I | set_draw_pattern I
//   draw_points L | draw_lines L | draw_polyline L | fill_polygon L | fill_rect P P
//   draw_circle P F | fill_circle P F | draw_aalines L | draw_aapolyline L
//   draw_aalines2 L | draw_aapolyline2 L
//   circle I F | arc I F F F | bezier I L (the I points become "@")
//   text P T | aatext P T
//   bitmap_text I I P P P T   colour, font as the call takes it (the terminal's
//                             font code less 1020: -9 is 1011), position,
//                             advance, size, text (its length byte put in front)
//   begin_sprite N I I | end_sprite N | free_sprite N | draw_sprite N P P P
//
// The terminal's shared fonts are looked up, after the script's data folder,
// in the build's data/glyphterm folder beside gtplay's own folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board_qt.h"
#include "glyphterm/glyphterm.h"
#include "glyphterm/pkg2d.h"
#include "glyphterm/tools.h"
#include "tovrun/prim.h"
#include "tovrun/tovrun.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Tokens(const std::string& line, bool* ok) {
  std::vector<std::string> out;
  size_t i = 0;
  *ok = true;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string tok;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      char c = line[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '\\' && quoted && i < line.size()) {
        char e = line[i++];
        if (e == 'r') tok += '\r';
        else if (e == 'n') tok += '\n';
        else if (e == 't') tok += '\t';
        else if (e == 'x' && i + 1 < line.size()) {
          tok += static_cast<char>(std::strtol(line.substr(i, 2).c_str(), nullptr, 16));
          i += 2;
        } else tok += e;
      } else {
        tok += c;
      }
    }
    if (quoted) *ok = false;
    out.push_back(tok);
  }
  return out;
}

// A script's bytes shown on the terminal: control and 8-bit bytes written as
// the script's own \xHH escapes, so that a script cannot drive the terminal
// it is played from. A final line end is kept.
std::string Shown(const std::string& s) {
  std::string out;
  const size_t n = !s.empty() && s.back() == '\n' ? s.size() - 1 : s.size();
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (n < s.size()) out += '\n';
  return out;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string part;
  while (std::getline(ss, part, sep)) out.push_back(part);
  return out;
}

// Slots that a primitive reads as a reference (an address at the slot's
// fifth byte). Only s= and p= may fill those bytes: a raw write there would
// hand the primitive an address made of the script's numbers.
struct ReferenceSlots {
  uint16_t code;
  int slots[4];  // 0 ends the list
};
constexpr ReferenceSlots kReferenceSlots[] = {
    {702, {5}},        {708, {5}},           {710, {3, 4}},
    {717, {1, 2, 3, 4}}, {963, {11, 14, 15}},
};

bool IsReferenceSlot(uint16_t code, int k) {
  for (const ReferenceSlots& r : kReferenceSlots)
    if (r.code == code)
      for (int s : r.slots)
        if (s == k) return true;
  return false;
}

// The arguments of one 2D package call, read in order.
class Args {
 public:
  Args(const std::vector<std::string>& t, size_t from, const std::vector<float>& last)
      : t_(t), at_(from), last_(last) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool Done() {
    if (ok() && at_ < t_.size()) error_ = "too many arguments";
    return ok();
  }
  int32_t Int() {
    const std::string* s = Next();
    return s ? std::atoi(s->c_str()) : 0;
  }
  float Float() {
    const std::string* s = Next();
    float v = s ? std::strtof(s->c_str(), nullptr) : 0.0f;
    return std::isfinite(v) ? v : 0.0f;
  }
  // Exactly n floats, comma-separated.
  std::vector<float> Floats(size_t n) {
    const std::string* s = Next();
    std::vector<float> v;
    if (!s) return std::vector<float>(n, 0.0f);
    for (const std::string& c : Split(*s, ',')) v.push_back(std::strtof(c.c_str(), nullptr));
    for (float& f : v)
      if (!std::isfinite(f)) f = 0.0f;
    if (v.size() != n) Fail("expected " + std::to_string(n) + " numbers in '" + *s + "'");
    v.resize(n, 0.0f);
    return v;
  }
  std::vector<float> Point() { return Floats(2); }
  // "x,y;x,y;..." or "@".
  std::vector<float> Points() {
    const std::string* s = Next();
    if (!s) return {};
    if (*s == "@") return last_;
    std::vector<float> v;
    for (const std::string& p : Split(*s, ';')) {
      auto xy = Split(p, ',');
      if (xy.size() != 2) {
        Fail("bad point '" + p + "'");
        return {};
      }
      for (const std::string& c : xy) {
        float f = std::strtof(c.c_str(), nullptr);
        v.push_back(std::isfinite(f) ? f : 0.0f);
      }
    }
    return v;
  }
  std::string Text() {
    const std::string* s = Next();
    return s ? *s : std::string();
  }

 private:
  const std::string* Next() {
    if (!ok()) return nullptr;
    if (at_ >= t_.size()) {
      Fail("missing arguments");
      return nullptr;
    }
    return &t_[at_++];
  }
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  const std::vector<std::string>& t_;
  size_t at_;
  const std::vector<float>& last_;
  std::string error_;
};

int32_t Count(const std::vector<float>& xy) { return static_cast<int32_t>(xy.size() / 2); }

// The folder of the fonts the build ships: data/glyphterm beside gtplay's
// own folder (build/<cfg>/bin/gtplay and build/<cfg>/data/glyphterm).
std::string ShippedFonts() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path dir = exe.parent_path().parent_path() / "data" / "glyphterm";
  return fs::is_directory(dir, ec) ? dir.string() : std::string();
}

struct Player {
  fs::path base, out;
  std::string profile, data;
  RuntimeRecord* rt = nullptr;
  std::vector<TerminalRecord*> terms;
  TerminalRecord* cur = nullptr;
  StateRecord state{};
  bool qt = false;
  std::vector<float> lastPoints;  // "@": the last generator's or proj's points
  std::map<int32_t, std::unique_ptr<Pkg2dSprite>> sprites;

  ~Player() {
    for (auto& [id, sp] : sprites) PKG2D_free_sprite(sp.get());
    for (TerminalRecord* t : terms) {
      if (rt) Ov01Init(0, 0, rt, t);
      tovrun::FreeTerminal(t);
    }
    tovrun::Destroy(rt);
  }

  bool Slot(tovrun::Prim& p, const std::string& tok, std::string* why) {
    size_t colon = tok.find(':'), eq = tok.find('=');
    if (colon == std::string::npos || eq == std::string::npos || eq < colon) return false;
    int k = std::atoi(tok.substr(0, colon).c_str());
    if (k < 1 || k > kGtParamSlots) return false;
    std::string kind = tok.substr(colon + 1, eq - colon - 1), val = tok.substr(eq + 1);
    // Beyond word 1 (float 0) a raw write would reach a reference's bytes.
    const bool reference = IsReferenceSlot(p.rec.usCode, k);
    auto refused = [&] {
      *why = "slot " + std::to_string(k) + " of primitive " + std::to_string(p.rec.usCode) +
             " is a reference: give it with s= or p=";
      return false;
    };
    if (kind == "i") {
      auto v = Split(val, ',');
      if (reference && v.size() > 2) return refused();
      for (size_t w = 0; w < v.size() && w < 8; ++w) p.I16(k, static_cast<int16_t>(std::atoi(v[w].c_str())), static_cast<int>(w));
    } else if (kind == "f") {
      auto v = Split(val, ',');
      if (reference && v.size() > 1) return refused();
      for (size_t w = 0; w < v.size() && w < 4; ++w) p.F(k, std::strtof(v[w].c_str(), nullptr), static_cast<int>(w));
    } else if (kind == "s") {
      p.Str(k, val);
    } else if (kind == "p") {
      auto parts = Split(val, ';');
      if (parts.empty()) return false;
      std::vector<float> xy;
      for (size_t j = 1; j < parts.size(); ++j)
        for (const std::string& c : Split(parts[j], ',')) xy.push_back(std::strtof(c.c_str(), nullptr));
      if (xy.size() % 2) return false;
      p.Points(k, static_cast<int16_t>(std::atoi(parts[0].c_str())), xy);
    } else {
      return false;
    }
    return true;
  }

  bool Run(const std::vector<std::string>& t, std::string* err) {
    const std::string& c = t[0];
    auto need = [&](size_t n) {
      if (t.size() < n) *err = "missing arguments";
      return t.size() >= n;
    };
    auto needTerm = [&] {
      if (!cur) *err = "no terminal open";
      return cur != nullptr;
    };
    if (c == "profile" && need(2)) {
      // A profile that is not there would start every board on defaults
      // and refuse its opens: the script is refused at its line instead.
      const fs::path file = base / t[1];
      std::error_code ec;
      if (!fs::is_regular_file(file, ec) || !std::ifstream(file, std::ios::binary)) {
        *err = "cannot read the profile " + file.string();
        return false;
      }
      profile = file.string();
    } else if (c == "data" && need(2)) {
      data = (base / t[1]).string();
    } else if (c == "start") {
      if (!rt) {
        rt = tovrun::Create(profile, data.empty() ? base.string() : data);
        tovrun::AddSearchDir(rt, ShippedFonts());
      }
      rt->sSystem = static_cast<int16_t>(t.size() > 1 ? std::atoi(t[1].c_str()) : 0);
      Ov01Init(1001, 0, rt, nullptr);
    } else if (c == "open" && need(2)) {
      if (!rt) {
        *err = "start first";
        return false;
      }
      TerminalRecord* term = tovrun::NewTerminal(rt, static_cast<int16_t>(std::atoi(t[1].c_str())),
                                                 t.size() > 2 ? std::atoi(t[2].c_str()) : 0);
      terms.push_back(term);
      cur = term;
      int32_t r = Ov01Init(1, 0, rt, term);
      if (r) std::printf("open %s: %d\n", Shown(t[1]).c_str(), r);
      tovrun::SetDefaultClip(term);
    } else if (c == "use" && need(2)) {
      size_t n = static_cast<size_t>(std::atoi(t[1].c_str()));
      if (n >= terms.size()) {
        *err = "no such terminal";
        return false;
      }
      cur = terms[n];
    } else if (c == "prim" && need(2)) {
      if (!needTerm()) return false;
      int sub = 0, flags = 0;
      std::string name, name2;
      std::vector<std::string> slots;
      for (size_t i = 2; i < t.size(); ++i) {
        if (t[i].rfind("sub=", 0) == 0) sub = std::atoi(t[i].c_str() + 4);
        else if (t[i].rfind("flags=", 0) == 0) flags = std::atoi(t[i].c_str() + 6);
        else if (t[i].rfind("name=", 0) == 0) name = t[i].substr(5);
        else if (t[i].rfind("name2=", 0) == 0) name2 = t[i].substr(6);
        else slots.push_back(t[i]);
      }
      tovrun::Prim p(static_cast<uint16_t>(std::atoi(t[1].c_str())), static_cast<int16_t>(sub));
      p.Name(name).Name2(name2);
      for (const std::string& s : slots) {
        std::string why;
        if (!Slot(p, s, &why)) {
          *err = why.empty() ? "bad slot '" + s + "'" : why;
          return false;
        }
      }
      state.sFlags = static_cast<int16_t>(flags);
      Ov01ExePrim(&p.rec, cur, &state);
    } else if (c == "zones" && need(2)) {
      if (!needTerm()) return false;
      cur->sZoneCount = static_cast<int16_t>(std::atoi(t[1].c_str()));
    } else if (c == "zone" && need(7)) {
      if (!needTerm()) return false;
      int i = std::atoi(t[1].c_str());
      if (i < 0 || i >= kGtClipZones) {
        *err = "zone out of range";
        return false;
      }
      cur->aZone[i] = {static_cast<int16_t>(std::atoi(t[2].c_str())), std::atoi(t[3].c_str()),
                       std::atoi(t[4].c_str()), std::atoi(t[5].c_str()), std::atoi(t[6].c_str())};
    } else if (c == "refresh") {
      if (!needTerm() || !cur->pfnRefreshBoard) return false;
      int v[5] = {-1, -1, -1, -1, -1};
      for (size_t i = 1; i < t.size() && i <= 5; ++i) v[i - 1] = std::atoi(t[i].c_str());
      cur->pfnRefreshBoard(cur, v[0], v[1], v[2], v[3], v[4]);
    } else if (c == "endimage") {
      if (!needTerm() || !cur->pfnEndImage) return false;
      cur->pfnEndImage(cur);
    } else if (c == "png" && need(2)) {
      if (!needTerm()) return false;
      int plane = t.size() > 2 ? std::atoi(t[2].c_str()) : -1, sub = t.size() > 3 ? std::atoi(t[3].c_str()) : 0;
      std::string path = (out / t[1]).string();
      if (!gt::tools::DumpPng(cur, path, plane, sub)) {
        *err = "cannot write " + path;
        return false;
      }
      std::printf("wrote %s\n", Shown(path).c_str());
    } else if (c == "ascii" && need(5)) {
      if (!needTerm()) return false;
      std::fputs(gt::tools::Ascii(cur, std::atoi(t[1].c_str()), std::atoi(t[2].c_str()), std::atoi(t[3].c_str()),
                                  std::atoi(t[4].c_str())).c_str(), stdout);
    } else if (c == "news") {
      if (rt)
        for (const auto& n : tovrun::NewsLog(rt)) std::printf("news %d: %s", n.code, Shown(n.text).c_str());
    } else if (c == "wait") {
      Wait(t.size() > 1 ? std::strtod(t[1].c_str(), nullptr) : -1.0);
    } else if (c == "pkg2d" && need(2)) {
      return Pkg2d(t, err);
    } else if (c == "close") {
      if (!needTerm()) return false;
      Ov01Init(0, 0, rt, cur);
    } else if (c == "shutdown") {
      Ov01Init(1000, 0, rt, nullptr);
    } else {
      if (err->empty()) *err = "unknown command '" + c + "'";
      return false;
    }
    return err->empty();
  }

  // Keeps the Qt windows on screen: `seconds`, or (below 0) until no window
  // is left open; offscreen nobody can close one, so that wait ends at once.
  void Wait(double seconds) {
    if (!qt || !QApplication::instance()) return;
    if (seconds < 0 && QGuiApplication::platformName() == "offscreen") return;
    auto open = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
      return false;
    };
    QElapsedTimer clock;
    clock.start();
    while (open() && (seconds < 0 || clock.elapsed() < static_cast<qint64>(seconds * 1000.0))) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
  }

  bool Pkg2d(const std::vector<std::string>& t, std::string* err) {
    const std::string& call = t[1];
    Args a(t, 2, lastPoints);
    auto pts = [](const std::vector<float>& v) { return v.empty() ? nullptr : v.data(); };
    auto sprite = [&](int32_t id) -> Pkg2dSprite* {
      auto it = sprites.find(id);
      return it == sprites.end() ? nullptr : it->second.get();
    };
    using Fn = std::function<void()>;
    const std::map<std::string, Fn> calls = {
        {"init",
         [&] {
           int32_t index = -1;
           if (t.size() > 2) {
             index = a.Int();
           } else {
             auto** table = static_cast<TerminalRecord**>(Ov00GetPointers(100));
             for (int32_t i = 0; table && i < tovrun::kTerminals; ++i)
               if (table[i] && table[i] == cur) index = i;
           }
           if (a.Done() && !PKG2D_init(index)) std::printf("pkg2d init %d: nothing to draw on\n", index);
         }},
        {"fin", [&] { if (a.Done()) PKG2D_FinImage(); }},
        {"initmodif",
         [&] {
           int32_t x1 = a.Int(), x2 = a.Int(), y2 = a.Int(), y1 = a.Int();
           if (a.Done()) PKG2D_InitModif(x1, x2, y2, y1);
         }},
        {"init_transform", [&] { if (a.Done()) PKG2D_init_transform(); }},
        {"push_transform", [&] { auto m = a.Floats(9); if (a.Done()) PKG2D_push_transform(m.data()); }},
        {"push_transform4", [&] { auto m = a.Floats(16); if (a.Done()) PKG2D_push_transform4(m.data()); }},
        {"push_anim", [&] { auto m = a.Floats(9); if (a.Done()) PKG2D_push_anim(m.data()); }},
        {"push_anim4", [&] { auto m = a.Floats(16); if (a.Done()) PKG2D_push_anim4(m.data()); }},
        {"push_null_anim", [&] { if (a.Done()) PKG2D_push_null_anim(); }},
        {"pop_transform", [&] { if (a.Done()) PKG2D_pop_transform(); }},
        {"rotate", [&] { auto c = a.Point(); float d = a.Float(); if (a.Done()) PKG2D_rotate(c.data(), d); }},
        {"rotate_x", [&] { auto c = a.Point(); float d = a.Float(); if (a.Done()) PKG2D_rotate_x(c.data(), d); }},
        {"rotate_y", [&] { auto c = a.Point(); float d = a.Float(); if (a.Done()) PKG2D_rotate_y(c.data(), d); }},
        {"translate", [&] { auto v = a.Point(); if (a.Done()) PKG2D_translate(v.data()); }},
        {"scale",
         [&] {
           auto c = a.Point();
           float kx = a.Float(), ky = a.Float();
           if (a.Done()) PKG2D_scale(c.data(), kx, ky);
         }},
        {"transform",
         [&] {
           auto l = a.Points();
           if (a.Done()) std::printf("pkg2d transform: %d\n", PKG2D_transform(Count(l), pts(l)));
         }},
        {"proj",
         [&] {
           auto l = a.Points();
           if (!a.Done()) return;
           PKG2D_proj(Count(l), l.empty() ? nullptr : l.data());
           lastPoints = l;
           std::printf("pkg2d proj:");
           for (size_t i = 0; i + 1 < l.size(); i += 2) std::printf(" %g,%g", l[i], l[i + 1]);
           std::printf("\n");
         }},
        {"proj_mark",
         [&] {
           auto p = a.Point();
           float out[2] = {0, 0};
           if (a.Done() && PKG2D_proj_mark(p.data(), out) == 0)
             std::printf("pkg2d proj_mark: %g,%g\n", out[0], out[1]);
         }},
        {"proj_oeil", [&] { auto e = a.Point(); int32_t on = a.Int(); if (a.Done()) PKG2D_proj_oeil(e.data(), on); }},
        {"set_clip_rect", [&] { auto c1 = a.Point(), c2 = a.Point(); if (a.Done()) PKG2D_set_clip_rect(c1.data(), c2.data()); }},
        {"set_draw_color", [&] { int32_t c = a.Int(); if (a.Done()) PKG2D_set_draw_color(c); }},
        {"set_fill_color", [&] { int32_t c = a.Int(); if (a.Done()) PKG2D_set_fill_color(c); }},
        {"set_draw_pattern", [&] { int32_t c = a.Int(); if (a.Done()) PKG2D_set_draw_pattern(c); }},
        {"draw_points", [&] { auto l = a.Points(); if (a.Done()) PKG2D_draw_points(Count(l), pts(l)); }},
        {"draw_lines", [&] { auto l = a.Points(); if (a.Done()) PKG2D_draw_lines(Count(l), pts(l)); }},
        {"draw_polyline", [&] { auto l = a.Points(); if (a.Done()) PKG2D_draw_polyline(Count(l), pts(l)); }},
        {"fill_polygon", [&] { auto l = a.Points(); if (a.Done()) PKG2D_fill_polygon(Count(l), pts(l)); }},
        {"fill_rect", [&] { auto c1 = a.Point(), c2 = a.Point(); if (a.Done()) PKG2D_fill_rect(c1.data(), c2.data()); }},
        {"draw_circle", [&] { auto c = a.Point(); float r = a.Float(); if (a.Done()) PKG2D_draw_circle(c.data(), r); }},
        {"fill_circle", [&] { auto c = a.Point(); float r = a.Float(); if (a.Done()) PKG2D_fill_circle(c.data(), r); }},
        {"draw_aalines", [&] { auto l = a.Points(); if (a.Done()) PKG2D_draw_aalines(Count(l), pts(l)); }},
        {"draw_aapolyline", [&] { auto l = a.Points(); if (a.Done()) PKG2D_draw_aapolyline(Count(l), pts(l)); }},
        {"draw_aalines2", [&] { auto l = a.Points(); if (a.Done()) PKG2D_draw_aalines2(Count(l), pts(l)); }},
        {"draw_aapolyline2", [&] { auto l = a.Points(); if (a.Done()) PKG2D_draw_aapolyline2(Count(l), pts(l)); }},
        {"circle",
         [&] {
           int32_t n = a.Int();
           float r = a.Float();
           if (a.Done() && Generated(n, err)) {
             lastPoints.assign(2 * static_cast<size_t>(n), 0.0f);
             PKG2D_circle(n, lastPoints.data(), r);
           }
         }},
        {"arc",
         [&] {
           int32_t n = a.Int();
           float r = a.Float(), from = a.Float(), to = a.Float();
           if (a.Done() && Generated(n, err)) {
             lastPoints.assign(2 * static_cast<size_t>(n), 0.0f);
             PKG2D_arc(n, lastPoints.data(), r, from, to);
           }
         }},
        {"bezier",
         [&] {
           int32_t n = a.Int();
           auto control = a.Points();
           if (a.ok() && control.size() != 8) {
             *err = "bezier takes four control points";
             return;
           }
           if (a.Done() && Generated(n, err)) {
             lastPoints.assign(2 * static_cast<size_t>(n), 0.0f);
             PKG2D_bezier(n, lastPoints.data(), control.data());
           }
         }},
        {"text", [&] { auto adv = a.Point(); auto s = a.Text(); if (a.Done()) PKG2D_text(adv.data(), s.c_str()); }},
        {"aatext", [&] { auto adv = a.Point(); auto s = a.Text(); if (a.Done()) PKG2D_aatext(adv.data(), s.c_str()); }},
        {"bitmap_text",
         [&] {
           int32_t colour = a.Int(), font = a.Int();
           auto pos = a.Point(), adv = a.Point(), size = a.Point();
           // The call reads its text behind a length byte.
           auto s = a.Text();
           s.insert(s.begin(), static_cast<char>(std::min<size_t>(s.size(), 255)));
           if (a.Done()) PKG2D_bitmap_text(colour, font, pos.data(), adv.data(), size.data(), s.c_str());
         }},
        {"begin_sprite",
         [&] {
           int32_t id = a.Int(), w = a.Int(), h = a.Int();
           if (!a.Done()) return;
           if (Pkg2dSprite* old = sprite(id)) PKG2D_free_sprite(old);
           auto sp = std::make_unique<Pkg2dSprite>();
           sp->lWidth = w;
           sp->lHeight = h;
           PKG2D_begin_sprite(sp.get());
           sprites[id] = std::move(sp);
         }},
        {"end_sprite", [&] { int32_t id = a.Int(); if (a.Done()) PKG2D_end_sprite(sprite(id)); }},
        {"free_sprite", [&] { int32_t id = a.Int(); if (a.Done()) PKG2D_free_sprite(sprite(id)); }},
        {"draw_sprite",
         [&] {
           int32_t id = a.Int();
           auto s1 = a.Point(), s2 = a.Point(), d = a.Point();
           if (a.Done()) PKG2D_draw_sprite(s1.data(), s2.data(), d.data(), sprite(id));
         }},
    };
    auto it = calls.find(call);
    if (it == calls.end()) {
      *err = "unknown 2D package call '" + call + "'";
      return false;
    }
    it->second();
    if (!a.ok() && err->empty()) *err = "pkg2d " + call + ": " + a.error();
    return err->empty();
  }

  // A generator's point count: 1 to 2000, the package's point buffer.
  static bool Generated(int32_t n, std::string* err) {
    if (n >= 1 && n <= 2000) return true;
    *err = "point count " + std::to_string(n) + " outside 1 to 2000";
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool qt = argc > 1 && std::string(argv[1]) == "--qt";
  if (qt) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: gtplay [--qt] SCRIPT [OUTDIR]\n");
    return 2;
  }
  // The platform named, else the native one with a display, else offscreen.
  if (qt && !std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  std::unique_ptr<QApplication> app(qt ? new QApplication(qtArgc, argv) : nullptr);
  std::unique_ptr<gt::QtBoardFront> front(qt ? new gt::QtBoardFront : nullptr);
  if (front) gt::SetFront(front.get());
  struct Restore {
    ~Restore() { gt::SetFront(nullptr); }
  } restore;
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "gtplay: cannot read %s\n", argv[1]);
    return 2;
  }
  Player p;
  p.qt = qt;
  p.base = fs::path(argv[1]).parent_path();
  if (p.base.empty()) p.base = ".";
  p.out = argc > 2 ? fs::path(argv[2]) : p.base;
  std::error_code ec;
  fs::create_directories(p.out, ec);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool ok;
    std::vector<std::string> t = Tokens(line, &ok);
    std::string err;
    if (!ok) err = "unclosed quote";
    if (t.empty() && ok) continue;
    if (!ok || !p.Run(t, &err)) {
      std::fprintf(stderr, "gtplay: %s:%d: %s\n", Shown(argv[1]).c_str(), lineNo,
                   err.empty() ? "failed" : Shown(err).c_str());
      return 1;
    }
  }
  return 0;
}
