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
//   close                     closes the current terminal
//   shutdown                  code 1000
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "board_qt.h"
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "glyphterm/glyphterm.h"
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

struct Player {
  fs::path base, out;
  std::string profile, data;
  RuntimeRecord* rt = nullptr;
  std::vector<TerminalRecord*> terms;
  TerminalRecord* cur = nullptr;
  StateRecord state{};

  ~Player() {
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
      profile = (base / t[1]).string();
    } else if (c == "data" && need(2)) {
      data = (base / t[1]).string();
    } else if (c == "start") {
      if (!rt) rt = tovrun::Create(profile, data.empty() ? base.string() : data);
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
      if (r) std::printf("open %s: %d\n", t[1].c_str(), r);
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
      std::printf("wrote %s\n", path.c_str());
    } else if (c == "ascii" && need(5)) {
      if (!needTerm()) return false;
      std::fputs(gt::tools::Ascii(cur, std::atoi(t[1].c_str()), std::atoi(t[2].c_str()), std::atoi(t[3].c_str()),
                                  std::atoi(t[4].c_str())).c_str(), stdout);
    } else if (c == "news") {
      if (rt)
        for (const auto& n : tovrun::NewsLog(rt)) std::printf("news %d: %s", n.code, n.text.c_str());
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
      std::fprintf(stderr, "gtplay: %s:%d: %s\n", argv[1], lineNo, err.empty() ? "failed" : err.c_str());
      return 1;
    }
  }
  return 0;
}
