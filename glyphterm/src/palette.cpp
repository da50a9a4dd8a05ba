// Palette files, palette primitives and the palette animation timer.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gt.h"
#include "px/clock.h"

namespace gt {

namespace {

// Changes window palettes from files or from single calls and animates them by moving colours
// between palette entries. A change goes through SetColour to the windows that Targets picks,
// while the animation table is that of the window the call was made on. LoadPaletteFile and
// SetPaletteRun fill the table, UpdateAnimTimer decides from it whether a timer is needed, and
// ServiceTimers, which has to be called regularly, turns elapsed time into AnimatePaletteTick
// calls. A zero timerId suspends the ticks while a palette is being changed.
struct PalRecord {
  int16_t kind, period;
  uint8_t first[3], second[3];
};

bool ReadRecord(FILE* f, PalRecord* r) {
  uint8_t b[16];
  if (std::fread(b, 1, 16, f) != 16) return false;
  auto i16 = [&](int o) { return static_cast<int16_t>(b[o] | (b[o + 1] << 8)); };
  r->kind = i16(0);
  r->period = i16(2);
  for (int c = 0; c < 3; ++c) {
    // A colour component takes two bytes in the file, and the first of them is kept.
    r->first[c] = b[4 + 2 * c];
    r->second[c] = b[10 + 2 * c];
  }
  return true;
}

// Windows whose colours follow a change made on `w`.
std::vector<BoardWindow*> Targets(BoardWindow* w) {
  std::vector<BoardWindow*> out{w};
  // Sharing needs paletteUnits to be nonzero on both sides; a window where it is 0 changes alone.
  if (w->paletteUnits == 0) return out;
  for (BoardWindow* o : Lib().slots)
    if (o && o != w && o->paletteUnits != 0) out.push_back(o);
  return out;
}

void SetColour(const std::vector<BoardWindow*>& targets, int32_t logical, uint8_t r, uint8_t g,
               uint8_t b) {
  for (BoardWindow* t : targets) {
    Rgb& e = t->pal[t->cmap[logical & 255]];
    e.r = r;
    e.g = g;
    e.b = b;
  }
}

void Repaint(const std::vector<BoardWindow*>& targets) {
  for (BoardWindow* t : targets) {
    Front().Invalidate(t, {0, 0, t->physdx - 1, t->physdy - 1});
    Front().Paint(t);
  }
}

// Tests the mapped palette index, whereas Range gives limits for logical colours; the two agree
// only as far as cmap keeps them aligned.
bool Reserved(const BoardWindow* w, int32_t logical) {
  int32_t idx = w->cmap[logical & 255];
  return w->full ? idx < 8 : (idx < 16 || idx >= 246);
}

void Range(const BoardWindow* w, int32_t* lo, int32_t* hi) {
  *lo = w->full ? 8 : 16;
  *hi = w->full ? 255 : 245;
}

}  // namespace

int32_t LoadPaletteFile(const char* name, int32_t first, int32_t last, int32_t to, int32_t,
                        TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w || first < 0 || last < 0 || to < 0) return 0;
  // Wide enough that no argument up to INT32_MAX overflows the range sums.
  int64_t a = first, b = last, c = to;
  std::string shown;
  FILE* f = OpenRuntimeFile(term, name, 198, &shown);
  if (!f) return 0;
  int32_t hi = w->full ? 255 : 245;
  // Without a full palette the first 16 colours stay out of reach, so source and destination
  // advance together. Arguments 0, 255, 0 become a = 16 and c = 16, and n = min(240, 230) = 230
  // records, for colours 16 to 245.
  if (!w->full) {
    if (c < 16) {
      a += 16 - c;
      c = 16;
    }
    if (a < 16) {
      c += 16 - a;
      a = 16;
    }
  }
  const int32_t n = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(b - a + 1, hi - c + 1)));
  bool background = (a == 8 || a == 16) && b == 255;
  int32_t savedTimer = w->timerId;
  w->timerId = 0;
  std::vector<PalRecord> recs(n);
  PalRecord rec0{};
  bool ok = n == 0 || std::fseek(f, static_cast<long>(a * 16), SEEK_SET) == 0;
  // The records are read in full before a colour changes, so a file cut short leaves the palettes
  // and the table as they were.
  for (int32_t i = 0; ok && i < n; ++i) ok = ReadRecord(f, &recs[i]);
  if (ok && background) ok = std::fseek(f, 0, SEEK_SET) == 0 && ReadRecord(f, &rec0);
  std::fclose(f);
  if (!ok) {
    w->timerId = savedTimer;
    FileRefused(term, shown);
    return 0;
  }
  std::vector<BoardWindow*> targets = Targets(w);
  for (int32_t i = 0; i < n; ++i)
    SetColour(targets, c + i, recs[i].first[0], recs[i].first[1], recs[i].first[2]);
  if (background) {
    SetColour(targets, kBackground, rec0.first[0], rec0.first[1], rec0.first[2]);
    for (BoardWindow* t : targets)
      for (auto& plane : t->buf)
        for (Raster& r : plane) {
          r.clear = r.Whole();
          r.clearEmpty = false;
        }
  }
  if (PaletteAnimTable* anim = w->Anim()) {
    // The table is rebuilt whole: colours outside the loaded range get a zero record, which ends
    // their earlier animation, and reserved ones get their creation colour with no animation.
    for (int32_t L = 0; L < 256; ++L) {
      PalRecord r{};
      if (L >= c && L < c + n)
        r = recs[L - c];
      else if (L == kBackground && background)
        r = rec0;
      if (Reserved(w, L)) {
        const Rgb& init = w->initial[w->cmap[L]];
        r = PalRecord{0, 0, {init.r, init.g, init.b}, {0, 0, 0}};
      }
      anim->entry[L] = {r.kind, r.period};
      std::memcpy(anim->first[L], r.first, 3);
      std::memcpy(anim->second[L], r.second, 3);
      anim->first[L][3] = anim->second[L][3] = 0;
    }
  }
  w->timerId = savedTimer;
  UpdateAnimTimer(w);
  Repaint(targets);
  return 1;
}

void SetPaletteEntry(BoardWindow* w, int32_t mode, int32_t logical, int32_t r, int32_t g, int32_t b) {
  int32_t lo, hi;
  Range(w, &lo, &hi);
  if (!(logical == 0 || (logical >= lo && logical <= hi))) return;
  PaletteAnimTable* anim = w->Anim();
  int32_t saved = w->timerId;
  w->timerId = 0;
  uint8_t rgb[3] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
  if (mode == 2) {
    if (anim) std::memcpy(anim->second[logical], rgb, 3);
  } else {
    Rgb& e = w->pal[w->cmap[logical]];
    // An unchanged colour skips both the sharing windows and the table. No repaint happens here,
    // so the caller has to ask for one.
    if (e.r != rgb[0] || e.g != rgb[1] || e.b != rgb[2]) {
      SetColour(Targets(w), logical, rgb[0], rgb[1], rgb[2]);
      if (anim) std::memcpy(anim->first[logical], rgb, 3);
    }
  }
  w->timerId = saved;
}

void SetPaletteRun(BoardWindow* w, int32_t p, int32_t period, int32_t mode) {
  int32_t lo, hi;
  Range(w, &lo, &hi);
  if (p < lo || p > hi) return;
  PaletteAnimTable* anim = w->Anim();
  if (mode < -1) {
    // The ramp spans n steps and fills the entries strictly between its ends. Mode -5 at p = 20
    // gives n = 4; with red 0 at entry 20 and 100 at entry 24, entries 21 to 23 get 25, 50 and 75.
    // Fewer than two steps leave nothing between.
    int32_t n = -mode - 1;
    if (p + n > hi) n = hi - p;
    if (n < 2) return;
    int32_t saved = w->timerId;
    w->timerId = 0;
    Rgb a = w->pal[w->cmap[p]], z = w->pal[w->cmap[p + n]];
    std::vector<BoardWindow*> targets = Targets(w);
    for (int32_t k = 1; k < n; ++k) {
      uint8_t rgb[3] = {static_cast<uint8_t>(a.r + k * (z.r - a.r) / n),
                        static_cast<uint8_t>(a.g + k * (z.g - a.g) / n),
                        static_cast<uint8_t>(a.b + k * (z.b - a.b) / n)};
      SetColour(targets, p + k, rgb[0], rgb[1], rgb[2]);
      if (anim) std::memcpy(anim->first[p + k], rgb, 3);
    }
    w->timerId = saved;
  } else if (mode >= 1) {
    if (!anim) return;
    // Holds the cycle inside the 256 entries: p = 200 with mode 100 becomes 56.
    anim->entry[p].kind = static_cast<int16_t>(p + mode > 256 ? 256 - p : mode);
    anim->entry[p].period = static_cast<int16_t>(period);
    UpdateAnimTimer(w);
  }
}

void UpdateAnimTimer(BoardWindow* w) {
  PaletteAnimTable* anim = w->Anim();
  if (!anim) return;
  int32_t lo, hi, animated = 0;
  Range(w, &lo, &hi);
  for (int32_t L = lo; L <= hi; ++L) {
    AnimEntry& e = anim->entry[L];
    if (e.kind > 0 && e.period != 0)
      ++animated;
    else
      e.kind = 0;
  }
  if (animated) {
    // A timer already running keeps its timerLast, so editing the table does not restart the
    // current period.
    if (!w->timerRunning) {
      w->timerRunning = true;
      w->timerLast = px::TickMs();
    }
    // The added one keeps slot 0 apart from the value 0, which means no timer.
    w->timerId = w->slot + 1;
  } else {
    w->timerRunning = false;
    w->timerId = 0;
  }
}

void AnimatePaletteTick(BoardWindow* w) {
  PaletteAnimTable* anim = w->Anim();
  if (!anim) return;
  int32_t t = ++w->ticks;
  int32_t lo, hi;
  Range(w, &lo, &hi);
  std::vector<BoardWindow*> targets = Targets(w);
  bool any = false, changed = false, pending = false;
  // A blink's change waits in pending until a flush; the one after the loop catches a blink on the
  // last entry.
  auto flush = [&] {
    if (pending) changed = true;
    pending = false;
  };
  for (int32_t L = lo; L <= hi;) {
    AnimEntry e = anim->entry[L];
    if (e.kind == 1) {
      any = true;
      if (e.period != 0 && t % e.period == 0) {
        uint8_t tmp[4];
        std::memcpy(tmp, anim->first[L], 4);
        std::memcpy(anim->first[L], anim->second[L], 4);
        std::memcpy(anim->second[L], tmp, 4);
        SetColour(targets, L, anim->first[L][0], anim->first[L][1], anim->first[L][2]);
        pending = true;
      }
      ++L;
    } else if (e.kind > 1) {
      any = true;
      flush();
      // The cycle owns the entries up to end, so their own kinds are passed over when L jumps past
      // it.
      int32_t end = std::min(L + e.kind - 1, hi);
      int32_t per = std::abs(static_cast<int32_t>(e.period));
      if (per != 0 && t % per == 0 && end > L) {
        uint8_t tmp[4];
        // A negative period moves colours up, a positive one down: A B C becomes C A B or B C A.
        if (e.period <= 0) {
          std::memcpy(tmp, anim->first[end], 4);
          for (int32_t j = end; j > L; --j) std::memcpy(anim->first[j], anim->first[j - 1], 4);
          std::memcpy(anim->first[L], tmp, 4);
        } else {
          std::memcpy(tmp, anim->first[L], 4);
          for (int32_t j = L; j < end; ++j) std::memcpy(anim->first[j], anim->first[j + 1], 4);
          std::memcpy(anim->first[end], tmp, 4);
        }
        for (int32_t j = L; j <= end; ++j)
          SetColour(targets, j, anim->first[j][0], anim->first[j][1], anim->first[j][2]);
        changed = true;
      }
      L = end + 1;
    } else {
      flush();
      ++L;
    }
  }
  flush();
  if (!any) {
    w->timerRunning = false;
    w->timerId = 0;
  }
  w->realise = true;
  if (changed) Repaint(targets);
}

void ServiceTimers() {
  uint32_t now = px::TickMs();
  for (BoardWindow* w : Lib().slots) {
    if (!w || !w->timerRunning) continue;
    uint32_t period = static_cast<uint32_t>(std::max(w->timerMs, 1));
    // Unsigned subtraction stays right when the millisecond counter wraps. Adding whole periods to
    // timerLast avoids drift, and timerRunning is tested again because a tick can stop the timer.
    // At 70 ms the guard allows 70 seconds of catching up.
    for (int guard = 0; w->timerRunning && now - w->timerLast >= period; ++guard) {
      if (guard == 1000) {  // far behind: catch up without replaying every tick
        w->timerLast = now;
        break;
      }
      w->timerLast += period;
      if (w->timerId != 0) AnimatePaletteTick(w);
    }
  }
}

}  // namespace gt
