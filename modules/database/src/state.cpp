// State file 15: one transfer routine serves the save and the restore over
// the 41 items in file order. The restore reads the whole file into a
// staging copy, checks every count, index, link and block, and only then
// deletes the pilot items, moves the copy in and re-adds the pilot items to
// the relations. A refused file leaves DATABASE as it was.
//
// Version 5.0 layout (items, bytes; a per-side item twice from 3.0 on):
//    1 version 8     2 4 longs 16/side   3 record words 96
//    4 waypoint entry 160/side   5 136/side   6 140/side   7 92/side
//    8 172/side      9 20 waypoints 2720   10 20 navaids 2240
//   11 10 runways 800   12 5 routes 200   13 5 leg blocks (size, bytes)
//   14 50 duplicate names 4400/side (3520 below 4.101)   15 40   16 16
//   17 110/side (105 below 3.0)   18 4   19 43/side   20 137   21 4
//   22 87/side   23 84   24 4   25 56/side   26 44   27 200/side
//   28 96/side   29 4   30 122   31 4   32 78   33 32   34 41   35 14
//   36 30   37 294/side   38 2 blocks   39 376/side   40 23   41 20 (4.1)
//
// A320 edition, version 3.205 (both sides in every version; no items 31
// and 41; bearings one long of whole degrees):
//    1 version 8 (none below 2.02: the file starts with item 2, read as 2.01)
//    2 16/side   3 96   4 waypoint entry 136/side (128 below 3.002)
//    5 120/side   6 140/side   7 92/side   8 172/side   9 20 waypoints 1760
//   10 20 navaids 1920   11 10 runways 720   12 3 routes 120 (108 below 2.1)
//   13 3 leg blocks   14 50 duplicate names 3600/side   15 32   16 16
//   17 74/side (69 below 3.01)   18 4   19 25/side   20 125   21 8 (4 below 3.2)
//   22 75/side   23 72   24 4   25 44/side   26 44   27 200/side   28 46/side
//   29 4   30 122   32 78   33 32   34 41   35 5 (below 2.02 only)
//   36 28 (36 below 2.02)   37 route names 11/side (one of 8 below 2.1),
//   then 270/side   37a 5 + 24 twice   38 2 blocks   39 376/side
//   40 23 (from 2.02)
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "database/core.h"
#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "fmgs/statecheck.h"
#include "px/fileset.h"
#include "px/path.h"

namespace database {

namespace {

constexpr int32_t kLegBytes = 40;      // a route leg
constexpr int32_t kRteLineTexts = 36;  // route line texts saved per side
constexpr int32_t kCodeSeqMax = 99;    // "%02d" sequence texts
static_assert(sizeof(BddCoRteLeg) == kLegBytes);
static_assert(sizeof(BddCoRteEntry) == 20 && sizeof(BddCoRteTexts) == 14);
#ifndef FMGS_EDITION_A320
static_assert(sizeof(BddDupName) == 88);
#endif

// Values the file carries that nothing else reads: kept so that a save
// after a restore writes them back.
struct Carried {
  double dIdentEntry = 0.0;  // the double of the ident entry (item 15)
  char reserved[14] = {};    // item 35
#ifdef FMGS_EDITION_A320
  char szAwyIdent[6] = {};   // item 36's airway ident
  char szRteText[5] = {};    // item 37a's text
  int32_t lNavaidWord = 0;   // item 21's second long (3.2)
#endif
};
Carried g_carried;

// Everything the file holds, as DATABASE holds it.
struct Staged {
  SDatabase rec;
  CurRecords cur;
  WptData wpt;
  PilotNavRwyData nav;
  StoredRte rte[kStoredRteMax];
  std::vector<uint8_t> legs[kStoredRteMax];
  BddDupName dup[2][kDupMax];
  char dupText[2][kDupLines][4][kDupTextSize];
  NavaidPageValues navPage[2];
  RtePageValues rtePage[2];
  CoRteEndsRec ends;
  std::vector<uint8_t> coRoutes, coPairs;
  Carried carried;
  int32_t sides = 2;  // the sides the file holds
};

// The live state into a staging copy (route legs as byte blocks).
void Capture(Staged& st) {
  st.rec = Rec();
  st.cur = Cur();
  st.wpt = Wpts();
  st.nav = PilotNavRwys();
  for (int32_t k = 0; k < kStoredRteMax; ++k) {
    st.rte[k] = StoredRtes().Rte[k];
    const StoredRte& r = st.rte[k];
    const auto* p = reinterpret_cast<const uint8_t*>(r.pLegs);
    st.legs[k].assign(p, p + (p && r.lNbLegs > 0 ? r.lNbLegs * kLegBytes : 0));
    st.rte[k].pLegs = nullptr;
  }
  for (int32_t s = 0; s < 2; ++s) {
    std::memcpy(static_cast<void*>(st.dup[s]), DupList(s), sizeof st.dup[s]);
    std::memcpy(st.dupText[s], DupPageTexts(s), sizeof st.dupText[s]);
    st.navPage[s] = NavaidPage(s);
    st.rtePage[s] = RtePage(s);
  }
  st.ends = CoRteEnds();
  CoRteListBytes(&st.coRoutes, &st.coPairs);
  st.carried = g_carried;
}

// Moves bytes between the staging copy and the file image, either way. A
// read past the end marks the item it was in and stops taking bytes.
class Io {
 public:
  Io(std::vector<uint8_t>* out) : out_(out), save_(true) {}
  Io(const uint8_t* in, size_t size) : in_(in), size_(size), save_(false) {}
  bool Saving() const { return save_; }
  int32_t ShortItem() const { return shortItem_; }
  // Bytes of the file not read yet.
  size_t Left() const { return save_ ? 0 : size_ - pos_; }
  // The first item that brought a double that is not a finite number, 0 none.
  int32_t NanItem() const { return nanItem_; }
  void Item(int32_t n) { item_ = n; }

  void Raw(void* p, size_t n) {
    if (save_) {
      if (n == 0) return;
      const size_t at = out_->size();
      out_->resize(at + n);
      std::memcpy(out_->data() + at, p, n);
      return;
    }
    if (shortItem_ || n > size_ - pos_) {
      if (!shortItem_) shortItem_ = item_;
      return;
    }
    std::memcpy(p, in_ + pos_, n);
    pos_ += n;
  }
  void Zero(size_t n) {
    uint8_t z[16] = {};
    while (n > 0) {
      const size_t k = std::min(n, sizeof z);
      Raw(z, k);
      n -= k;
    }
  }
  void Long(int32_t& v) {
    uint8_t w[4];
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) w[i] = static_cast<uint8_t>(u >> (8 * i));
    Raw(w, 4);
    if (!save_ && !shortItem_)
      v = static_cast<int32_t>(uint32_t{w[0]} | uint32_t{w[1]} << 8 | uint32_t{w[2]} << 16 |
                               uint32_t{w[3]} << 24);
  }
  void Double(double& v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    uint8_t w[8];
    for (int i = 0; i < 8; ++i) w[i] = static_cast<uint8_t>(u >> (8 * i));
    Raw(w, 8);
    if (!save_ && !shortItem_) {
      u = 0;
      for (int i = 0; i < 8; ++i) u |= uint64_t{w[i]} << (8 * i);
      std::memcpy(&v, &u, 8);
      if (!nanItem_ && !fmgs::StateNumberOk(v)) nanItem_ = item_;
    }
  }
  // A text of n bytes into a member of at least n; a text read without a
  // terminator is terminated in its field.
  void Text(char* t, size_t n) {
    Raw(t, n);
    if (!save_ && !shortItem_ && !std::memchr(t, 0, n)) t[n - 1] = 0;
  }
  template <size_t N>
  void Text(char (&t)[N]) {
    Text(t, N);
  }
  void Field(DataField& f) {
    Long(f.lEntered);
    Long(f.lState);
  }
  void Fields(DataField* f, int32_t n) {
    for (int32_t i = 0; i < n; ++i) Field(f[i]);
  }
  void Brg(BddBearing& b) {
    Double(b.dDeg);
    Long(b.lMagnetic);
    int32_t pad = 0;
    Long(pad);
  }
  // A variable-size block: its size word, then its bytes.
  void Block(std::vector<uint8_t>& b) {
    int32_t n = static_cast<int32_t>(b.size());
    Long(n);
    if (save_) {
      Raw(b.data(), b.size());
      return;
    }
    if (shortItem_) return;
    if (n < 0 || static_cast<size_t>(n) > size_ - pos_) {
      shortItem_ = item_;
      return;
    }
    b.assign(in_ + pos_, in_ + pos_ + n);
    pos_ += static_cast<size_t>(n);
  }

 private:
  std::vector<uint8_t>* out_ = nullptr;
  const uint8_t* in_ = nullptr;
  size_t size_ = 0;
  bool save_;
  size_t pos_ = 0;
  int32_t item_ = 0;
  int32_t shortItem_ = 0;
  int32_t nanItem_ = 0;
};

#ifndef FMGS_EDITION_A320
// The waypoint entry in its 32-bit image: 4 zero bytes after lClass.
void WptEntryItem(Io& io, BddWptEntry& e) {
  io.Text(e.szIdent);
  io.Text(e.szIcao);
  io.Double(e.dLat);
  io.Double(e.dLong);
  io.Double(e.dMagVar);
  io.Long(e.lClass);
  io.Zero(4);
  io.Long(e.lEltId);
  io.Long(e.lPdEltIdx);
}
#endif

// The pilot tables are images of their entries; their texts are
// terminated after the read.
template <class T>
void Table(Io& io, T* t, int32_t n) {
  io.Raw(t, sizeof(T) * static_cast<size_t>(n));
}
template <size_t N>
void Term(char (&t)[N]) {
  if (!std::memchr(t, 0, N)) t[N - 1] = 0;
}
void TermTables(Staged& st) {
  for (PilotWpt& w : st.wpt.Pilot) {
    Term(w.szIdent); Term(w.szCode); Term(w.szPbdPlace); Term(w.szPbxPlace1);
    Term(w.szPbxPlace2); Term(w.szPdPlace);
  }
  for (PilotNavaid& a : st.nav.Navaid) {
    Term(a.szIdent); Term(a.szCode); Term(a.szClass); Term(a.szRwy);
  }
  for (PilotRwy& w : st.nav.Rwy) {
    Term(w.szIdent); Term(w.szCode); Term(w.szLocIdent);
  }
  for (auto& side : st.dup)
    for (BddDupName& d : side) {
      Term(d.szDist); Term(d.szLine); Term(d.szPos); Term(d.szFreq); Term(d.szIcao);
    }
}

// Items whose layout both editions' files share: the procedure leg (30),
// the deselected navaids (32, 33) and the hold (34).
void ProcLegItem(Io& io, BddProcLeg& l) {
  const bool save = io.Saving();
  io.Text(l.szIdent); io.Text(l.szAirport); io.Text(l.szIcao); io.Text(l.szTrans);
  io.Long(l.lNo); io.Text(l.szFix); io.Text(l.szIcaoFix);
  io.Text(l.szDesc, 5);  // five bytes in the file, the member holds seven
  if (!save) l.szDesc[5] = l.szDesc[6] = 0;
  io.Long(l.lTurn); io.Text(l.szPath, 3);
  if (!save) l.szPath[3] = 0;
  io.Long(l.lTdv); io.Text(l.szVhf); io.Text(l.szIcaoVhf);
  io.Double(l.dTheta); io.Double(l.dRho); io.Double(l.dCrs); io.Double(l.dDistTime);
  io.Long(l.lAltDesc); io.Long(l.lAlt1); io.Long(l.lAlt2); io.Long(l.lTransAlt);
  io.Long(l.lSpeedLimit); io.Double(l.dAngle); io.Long(l.lType);
}

void DeselItem(Io& io, Staged& st) {
  for (auto& t : st.nav.szDesel) io.Text(t);
  io.Fields(st.rec.dfDeselNavaid, kDeselFields);
}

void DeselNavaidItem(Io& io, BddDeselNavaid& d) {
  io.Text(d.szIdent); io.Text(d.szIcao); io.Double(d.dLat); io.Double(d.dLong);
  io.Long(d.lClass); io.Long(d.lField);
}

void HoldItem(Io& io, BddHold& h) {
  io.Text(h.szIdent); io.Text(h.szIcao); io.Text(h.szCode); io.Text(h.szTurnDir, 2);
  if (!io.Saving()) std::memset(h.szTurnDir + 2, 0, sizeof h.szTurnDir - 2);
  io.Long(h.lInbound); io.Double(h.dLegTime); io.Double(h.dLegLength); io.Double(h.dAlt);
}

#ifndef FMGS_EDITION_A320
// A duplicate name of the form before 4.101, widened with an empty distance.
void OldDupName(Io& io, BddDupName& d) {
  d = BddDupName{};
  io.Long(d.lType);
  io.Long(d.lRow);
  io.Text(d.szLine, 10);
  io.Text(d.szPos, 9);
  io.Text(d.szFreq, 13);
  io.Double(d.dLat);
  io.Double(d.dLong);
  io.Double(d.dMagVar);
  io.Text(d.szIcao, 4);
  io.Long(d.lClass);
  io.Double(d.dDist);
}

void Transfer(Io& io, double& version, Staged& st) {
  const bool save = io.Saving();
  auto gate = [&](double v) { return save || version >= v; };
  const int32_t sides = gate(3.0) ? 2 : 1;
  st.sides = sides;
  SDatabase& r = st.rec;
  CurRecords& c = st.cur;
  WptData& w = st.wpt;
  PilotNavRwyData& n = st.nav;

  io.Item(1);
  io.Double(version);
  io.Item(2);
  for (int32_t s = 0; s < sides; ++s) {
    io.Long(r.lIdentFound[s]); io.Long(r.lNewEltComplete[s]); io.Long(r.lNavaidHasDme[s]);
    io.Long(r.lIlsRwyIdx[s]);
  }
  io.Item(3);
  io.Long(r.lPilotData);
  io.Field(r.dfActiveDate); io.Field(r.dfActiveRef); io.Field(r.dfSecondDate);
  io.Field(r.dfSecondRef);
  io.Long(r.lNbStoredRtes); io.Long(r.lNbStoredRwys); io.Long(r.lNbStoredWpts);
  io.Long(r.lNbStoredNavaids);
  io.Field(r.dfNbStoredRtes); io.Field(r.dfNbStoredRwys); io.Field(r.dfNbStoredWpts);
  io.Field(r.dfNbStoredNavaids);
  io.Long(r.lNbCoRteLegs); io.Long(r.lNbCoRteRows); io.Long(r.lNbCoRtes);
  io.Item(4);
  for (int32_t s = 0; s < sides; ++s) {
    WptEntryItem(io, r.WptEntry[s]);
    io.Long(r.lStoreWptEntry[s]); io.Long(r.lWptEntryMode[s]);
    for (int32_t f = 0; f < kEntryFields; ++f) io.Field(r.dfWptEntry[2 * f + s]);
  }
  io.Item(5);
  for (int32_t s = 0; s < sides; ++s) {
    io.Long(r.lWptIdx[s]); io.Long(r.lWptClass[s]);
    for (int32_t f = 0; f < kWptFields; ++f) io.Field(r.dfWpt[2 * f + s]);
  }
  io.Item(6);
  for (int32_t s = 0; s < sides; ++s) {
    io.Long(r.lNavaidIdx[s]); io.Long(r.lNavaidClass[s]); io.Long(r.lNewNavaidClass[s]);
    for (int32_t f = 0; f < kNavaidFields; ++f) io.Field(r.dfNavaid[2 * f + s]);
  }
  io.Item(7);
  for (int32_t s = 0; s < sides; ++s) {
    io.Long(r.lRwyIdx[s]);
    for (int32_t f = 0; f < kRwyFields; ++f) io.Field(r.dfRwy[2 * f + s]);
  }
  io.Item(8);
  for (int32_t s = 0; s < sides; ++s) {
    io.Long(r.lDupFirst[s]); io.Long(r.lNbDup[s]); io.Long(r.lDupClass[s]);
    for (int32_t l = 0; l < kDupLines; ++l) io.Fields(r.dfDupNames[s][l], 4);
  }
  io.Item(9);  Table(io, w.Pilot, kPilotWptMax);
  io.Item(10); Table(io, n.Navaid, kPilotNavaidMax);
  io.Item(11); Table(io, n.Rwy, kPilotRwyMax);
  io.Item(12);
  for (StoredRte& t : st.rte) {
    io.Text(t.szName); io.Text(t.szFrom); io.Text(t.szFromIcao); io.Text(t.szTo);
    io.Text(t.szToIcao);
    io.Zero(1);
    io.Long(t.lNbLegs);
    io.Zero(4);  // the leg block's pointer
    io.Long(t.lLegBytes);
  }
  io.Item(13);
  for (auto& b : st.legs) io.Block(b);
  io.Item(14);
  for (int32_t s = 0; s < sides; ++s) {
    if (gate(4.101)) Table(io, st.dup[s], kDupMax);
    else for (BddDupName& d : st.dup[s]) OldDupName(io, d);
  }
  io.Item(15);
  io.Double(w.Place1Pos.dLat); io.Double(w.Place1Pos.dLong); io.Double(st.carried.dIdentEntry);
  io.Double(w.Place2Pos.dLat); io.Double(w.Place2Pos.dLong);
  io.Item(16);
  io.Text(st.ends.szFrom); io.Text(st.ends.szFromIcao); io.Text(st.ends.szTo);
  io.Text(st.ends.szToIcao);
  io.Item(17);
  for (int32_t s = 0; s < sides; ++s) {
    CurWptRec& cw = c.Wpt[s];
    WptPageValues& p = w.Page[s];
    io.Text(cw.szIdent); io.Text(cw.szIcao); io.Double(cw.dLat); io.Double(cw.dLong);
    if (gate(3.0)) io.Text(cw.szRegion); else cw.szRegion[0] = 0;
    io.Text(p.szPbdPlace); io.Brg(p.PbdBrg); io.Double(p.dPbdDist);
    io.Text(p.szPbxPlace1); io.Brg(p.PbxBrg1); io.Text(p.szPbxPlace2); io.Brg(p.PbxBrg2);
    io.Long(cw.lTuple);
  }
  io.Item(18); io.Long(w.lWptCodeSeq);
  io.Item(19);
  for (int32_t s = 0; s < sides; ++s) {
    WptPageValues& p = w.Page[s];
    io.Text(p.szPdPlace); io.Double(p.dPdDist); io.Text(p.szWptIdent); io.Text(p.szWptCode);
    io.Double(p.dWptLat); io.Double(p.dWptLong);
  }
  io.Item(20);
  {
    CurNavaidRec& a = c.Navaid;
    io.Text(a.szIdent); io.Text(a.szIcao); io.Text(a.szDmeIdent); io.Text(a.szNdbAirport);
    io.Double(a.dLat); io.Double(a.dLong); io.Double(a.dIlsDmeLat); io.Double(a.dIlsDmeLong);
    io.Double(a.dDmeLat); io.Double(a.dDmeLong);
    io.Text(a.szClass); io.Text(a.szIlsAirport); io.Brg(a.Bearing); io.Long(a.lIlsCat);
    io.Double(a.dMagVar); io.Double(a.dFreq);
    io.Long(a.lDmeElev); io.Long(a.lCompDmeElev); io.Long(a.lRangeCode); io.Long(a.lRange);
    io.Long(a.lClass);
  }
  io.Item(21); io.Long(n.lNavaidCodeSeq);
  io.Item(22);
  for (int32_t s = 0; s < sides; ++s) {
    NavaidPageValues& p = st.navPage[s];
    io.Text(p.szNavaidIdent); io.Text(p.szNavaidCode); io.Double(p.dNavaidLat);
    io.Double(p.dNavaidLong); io.Text(p.szNavaidClass); io.Text(p.szNavaidRwy);
    io.Brg(p.NavaidBrg); io.Long(p.lNavaidCat); io.Double(p.dNavaidMagVar);
    io.Double(p.dNavaidFreq); io.Long(p.lNavaidElev); io.Long(p.lNavaidRangeCode);
    io.Long(p.lNavaidRange);
  }
  io.Item(23);
  {
    CurRwyRec& y = c.Rwy;
    io.Text(y.szIdent); io.Text(y.szIcao); io.Double(y.dLat); io.Double(y.dLong);
    io.Text(y.szLocIdent); io.Brg(y.Bearing); io.Long(y.lThreshElev); io.Long(y.lLength);
    io.Long(y.lDispDist); io.Double(y.dLocLat); io.Double(y.dLocLong); io.Double(y.dLocFreq);
  }
  io.Item(24); io.Long(n.lRwyCodeSeq);
  io.Item(25);
  for (int32_t s = 0; s < sides; ++s) {
    RwyPageValues& p = n.RwyPage[s];
    io.Text(p.szRwyIdent); io.Text(p.szRwyCode); io.Double(p.dRwyLat); io.Double(p.dRwyLong);
    io.Text(p.szRwyLocIdent); io.Brg(p.RwyBrg); io.Long(p.lRwyElev); io.Long(p.lRwyLength);
  }
  io.Item(26);
  {
    CurAptRec& a = c.Apt;
    io.Text(a.szIdent); io.Text(a.szIcao); io.Double(a.dLat); io.Double(a.dLong);
    io.Long(a.lElev); io.Long(a.lTransAlt); io.Long(a.lMagVar); io.Long(a.lSpdLimit);
    io.Long(a.lSpdLimitAlt);
  }
  io.Item(27);
  for (int32_t s = 0; s < sides; ++s)
    for (auto& line : st.dupText[s])
      for (auto& t : line) io.Text(t);
  io.Item(28);
  for (int32_t s = 0; s < sides; ++s) {
    WptEntryValues& e = w.Entry[s];
    io.Text(e.szEntryIdent); io.Text(e.szEntryPbdPlace); io.Brg(e.EntryPbdBrg);
    io.Double(e.dEntryPbdDist); io.Text(e.szEntryPbxPlace1); io.Brg(e.EntryPbxBrg1);
    io.Text(e.szEntryPbxPlace2); io.Brg(e.EntryPbxBrg2); io.Text(e.szEntryPdPlace);
    io.Long(e.lEntryPdDist);
  }
  io.Item(29); io.Long(w.lPilotWptNameSeq);
  io.Item(30);
  ProcLegItem(io, c.ProcLeg);
  io.Item(31); io.Long(w.lPdEltIdx);
  io.Item(32); DeselItem(io, st);
  io.Item(33); DeselNavaidItem(io, r.DeselNavaid);
  io.Item(34); HoldItem(io, c.Hold);
  io.Item(35); io.Raw(st.carried.reserved, sizeof st.carried.reserved);
  io.Item(36);
  {
    CurAwyLegRec& a = c.AwyLeg;
    io.Text(a.szFix); io.Text(a.szIcao); io.Double(a.dMagCourse); io.Double(a.dRouteDist);
    io.Text(a.szWptCode);
  }
  io.Item(37);
  for (int32_t s = 0; s < sides; ++s) {
    RtePageValues& p = st.rtePage[s];
    io.Text(p.szRteName); io.Text(p.szFrom); io.Text(p.szTo);
    io.Long(p.lRteNum); io.Long(p.lRteCount);
    for (int32_t t = 0; t < kRteLineTexts; ++t) io.Text(p.szLine[t / 4][t % 4]);
    io.Zero(1);
    io.Long(r.lRteIdx[s]); io.Long(r.lRteNbLines[s]); io.Long(r.lRteFirstLine[s]);
  }
  io.Item(38);
  io.Block(st.coRoutes);
  io.Block(st.coPairs);
  io.Item(39);
  for (int32_t s = 0; s < sides; ++s) {
    for (int32_t f = 0; f < kRteFields; ++f) io.Field(r.dfRte[2 * f + s]);
    for (auto& line : r.dfRteLines[s]) io.Fields(line, 4);
  }
  io.Item(40);
  {
    BddAltn& a = c.Altn;
    io.Text(a.szIdent); io.Text(a.szIcao); io.Text(a.szCoRte, 11);
    if (!save) a.szCoRte[11] = 0;
    io.Long(a.lDist);
  }
  io.Item(41);
  if (gate(4.1)) {
    io.Double(c.Mora.dLat); io.Double(c.Mora.dLong); io.Long(c.Mora.lFl);
  }
}
#endif

#ifdef FMGS_EDITION_A320
// ---- the A320 file (version 3.205 and its older gates) ----

constexpr double kRestoreOnlyVersion = 3.2;  // the newest gate the checker's form knows

// A text of n bytes into a wider member: the member's tail cleared first.
template <size_t N>
void TextN(Io& io, char (&t)[N], size_t n) {
  static_assert(N >= 1);
  if (!io.Saving()) std::memset(t, 0, N);
  io.Text(t, std::min(n, N));
}
// Whole degrees in one long.
int32_t WholeDeg(double d) {
  if (!(d > -1e6 && d < 1e6)) return 0;
  return static_cast<int32_t>(std::lround(d));
}
void Brg4(Io& io, BddBearing& b) {
  int32_t v = WholeDeg(b.dDeg);
  io.Long(v);
  if (!io.Saving()) b = BddBearing{static_cast<double>(v), 0};
}
void LongOfDouble(Io& io, double& d) {
  int32_t v = WholeDeg(d);
  io.Long(v);
  if (!io.Saving()) d = v;
}

template <size_t N, size_t M>
void CopyField(char (&dst)[N], const char (&src)[M]) {
  std::memset(dst, 0, N);
  std::memcpy(dst, src, std::min(N, M) - 1);
}

PilotWptImage320 WptImage(const PilotWpt& w) {
  PilotWptImage320 i;
  std::memset(&i, 0, sizeof i);
  i.lKind = w.lKind;
  CopyField(i.szIdent, w.szIdent); CopyField(i.szCode, w.szCode);
  i.dLat = w.dLat; i.dLong = w.dLong;
  CopyField(i.szPbdPlace, w.szPbdPlace); i.lPbdBrg = WholeDeg(w.PbdBrg.dDeg);
  i.dPbdDist = w.dPbdDist;
  CopyField(i.szPbxPlace1, w.szPbxPlace1); i.lPbxBrg1 = WholeDeg(w.PbxBrg1.dDeg);
  CopyField(i.szPbxPlace2, w.szPbxPlace2); i.lPbxBrg2 = WholeDeg(w.PbxBrg2.dDeg);
  i.lTuple = w.lTuple;
  return i;
}
PilotWpt FromImage(const PilotWptImage320& i) {
  PilotWpt w{};
  w.lKind = i.lKind;
  CopyField(w.szIdent, i.szIdent); CopyField(w.szCode, i.szCode);
  w.dLat = i.dLat; w.dLong = i.dLong;
  CopyField(w.szPbdPlace, i.szPbdPlace); w.PbdBrg = BddBearing{double(i.lPbdBrg), 0};
  w.dPbdDist = i.dPbdDist;
  CopyField(w.szPbxPlace1, i.szPbxPlace1); w.PbxBrg1 = BddBearing{double(i.lPbxBrg1), 0};
  CopyField(w.szPbxPlace2, i.szPbxPlace2); w.PbxBrg2 = BddBearing{double(i.lPbxBrg2), 0};
  w.lTuple = i.lTuple;
  return w;
}
PilotNavaidImage320 NavaidImage(const PilotNavaid& a) {
  PilotNavaidImage320 i;
  std::memset(&i, 0, sizeof i);
  i.lClass = a.lClass;
  CopyField(i.szIdent, a.szIdent); CopyField(i.szCode, a.szCode);
  i.dLat = a.dLat; i.dLong = a.dLong;
  CopyField(i.szClass, a.szClass); i.lBrg = WholeDeg(a.Brg.dDeg); i.lCat = a.lCat;
  CopyField(i.szRwy, a.szRwy); i.dFreq = a.dFreq; i.lElev = a.lElev; i.dMagVar = a.dMagVar;
  i.lRangeCode = a.lRangeCode; i.lRange = a.lRange; i.lRwyLink = a.lRwyLink; i.lTuple = a.lTuple;
  return i;
}
PilotNavaid FromImage(const PilotNavaidImage320& i) {
  PilotNavaid a{};
  a.lClass = i.lClass;
  CopyField(a.szIdent, i.szIdent); CopyField(a.szCode, i.szCode);
  a.dLat = i.dLat; a.dLong = i.dLong;
  CopyField(a.szClass, i.szClass); a.Brg = BddBearing{double(i.lBrg), 0}; a.lCat = i.lCat;
  CopyField(a.szRwy, i.szRwy); a.dFreq = i.dFreq; a.lElev = i.lElev; a.dMagVar = i.dMagVar;
  a.lRangeCode = i.lRangeCode; a.lRange = i.lRange; a.lRwyLink = i.lRwyLink; a.lTuple = i.lTuple;
  return a;
}
PilotRwyImage320 RwyImage(const PilotRwy& w) {
  PilotRwyImage320 i;
  std::memset(&i, 0, sizeof i);
  CopyField(i.szIdent, w.szIdent); CopyField(i.szCode, w.szCode);
  i.dLat = w.dLat; i.dLong = w.dLong; i.lBrg = WholeDeg(w.Brg.dDeg);
  i.lElev = w.lElev; i.lLength = w.lLength; CopyField(i.szLocIdent, w.szLocIdent);
  i.lNavaidLink = w.lNavaidLink; i.lTuple = w.lTuple; i.lNavaidTuple = w.lNavaidTuple;
  i.lAptTuple = w.lAptTuple;
  return i;
}
PilotRwy FromImage(const PilotRwyImage320& i) {
  PilotRwy w{};
  CopyField(w.szIdent, i.szIdent); CopyField(w.szCode, i.szCode);
  w.dLat = i.dLat; w.dLong = i.dLong; w.Brg = BddBearing{double(i.lBrg), 0};
  w.lElev = i.lElev; w.lLength = i.lLength; CopyField(w.szLocIdent, i.szLocIdent);
  w.lNavaidLink = i.lNavaidLink; w.lTuple = i.lTuple; w.lNavaidTuple = i.lNavaidTuple;
  w.lAptTuple = i.lAptTuple;
  return w;
}

// A pilot table as the images of its entries; every image a whole entry.
template <class Image, class T>
void ImageTable(Io& io, T* t, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    Image i = io.Saving() ? [&] {
      if constexpr (std::is_same_v<T, PilotWpt>) return WptImage(t[k]);
      else if constexpr (std::is_same_v<T, PilotNavaid>) return NavaidImage(t[k]);
      else return RwyImage(t[k]);
    }() : Image{};
    io.Raw(&i, sizeof i);
    if (!io.Saving() && !io.ShortItem()) t[k] = FromImage(i);
  }
}

// The waypoint entry: 48 bytes from 3.002 on (4 zero bytes after lClass),
// 40 before (no variation: the restore computes it).
void WptEntryItem320(Io& io, BddWptEntry& e, bool widened) {
  io.Text(e.szIdent);
  io.Text(e.szIcao);
  io.Double(e.dLat);
  io.Double(e.dLong);
  if (widened) io.Double(e.dMagVar);
  else if (!io.Saving()) e.dMagVar = 0.0;
  io.Long(e.lClass);
  io.Zero(4);
}

void Transfer320(Io& io, double& version, Staged& st) {
  auto gate = [&](double v) { return version >= v; };
  const bool save = io.Saving();
  SDatabase& r = st.rec;
  CurRecords& c = st.cur;
  WptData& w = st.wpt;
  PilotNavRwyData& n = st.nav;

  io.Item(1);
  if (gate(2.02)) io.Double(version);  // older files start at item 2
  io.Item(2);
  for (int32_t s = 0; s < 2; ++s) {
    io.Long(r.lIdentFound[s]); io.Long(r.lNewEltComplete[s]); io.Long(r.lNavaidHasDme[s]);
    io.Long(r.lIlsRwyIdx[s]);
  }
  io.Item(3);
  io.Long(r.lPilotData);
  io.Field(r.dfActiveDate); io.Field(r.dfActiveRef); io.Field(r.dfSecondDate);
  io.Field(r.dfSecondRef);
  io.Long(r.lNbStoredRtes); io.Long(r.lNbStoredRwys); io.Long(r.lNbStoredWpts);
  io.Long(r.lNbStoredNavaids);
  io.Field(r.dfNbStoredRtes); io.Field(r.dfNbStoredRwys); io.Field(r.dfNbStoredWpts);
  io.Field(r.dfNbStoredNavaids);
  io.Long(r.lNbCoRteLegs); io.Long(r.lNbCoRteRows); io.Long(r.lNbCoRtes);
  io.Item(4);
  for (int32_t s = 0; s < 2; ++s) {
    WptEntryItem320(io, r.WptEntry[s], gate(3.002));
    io.Long(r.lStoreWptEntry[s]); io.Long(r.lWptEntryMode[s]);
    for (int32_t f = 0; f < kEntryFields; ++f) io.Field(r.dfWptEntry[2 * f + s]);
  }
  io.Item(5);
  for (int32_t s = 0; s < 2; ++s) {
    io.Long(r.lWptIdx[s]); io.Long(r.lWptClass[s]);
    for (int32_t f = 0; f < kWptFields; ++f) io.Field(r.dfWpt[2 * f + s]);
  }
  io.Item(6);
  for (int32_t s = 0; s < 2; ++s) {
    io.Long(r.lNavaidIdx[s]); io.Long(r.lNavaidClass[s]); io.Long(r.lNewNavaidClass[s]);
    for (int32_t f = 0; f < kNavaidFields; ++f) io.Field(r.dfNavaid[2 * f + s]);
  }
  io.Item(7);
  for (int32_t s = 0; s < 2; ++s) {
    io.Long(r.lRwyIdx[s]);
    for (int32_t f = 0; f < kRwyFields; ++f) io.Field(r.dfRwy[2 * f + s]);
  }
  io.Item(8);
  for (int32_t s = 0; s < 2; ++s) {
    io.Long(r.lDupFirst[s]); io.Long(r.lNbDup[s]); io.Long(r.lDupClass[s]);
    for (int32_t l = 0; l < kDupLines; ++l) io.Fields(r.dfDupNames[s][l], 4);
  }
  io.Item(9);  ImageTable<PilotWptImage320>(io, w.Pilot, kPilotWptMax);
  io.Item(10); ImageTable<PilotNavaidImage320>(io, n.Navaid, kPilotNavaidMax);
  io.Item(11); ImageTable<PilotRwyImage320>(io, n.Rwy, kPilotRwyMax);
  io.Item(12);
  for (StoredRte& t : st.rte) {
    if (gate(2.1)) {
      io.Text(t.szName);
    } else {
      TextN(io, t.szName, 8);
    }
    io.Text(t.szFrom); io.Text(t.szFromIcao); io.Text(t.szTo); io.Text(t.szToIcao);
    if (gate(2.1)) io.Zero(1);
    io.Long(t.lNbLegs);
    io.Zero(4);  // the leg block's pointer
    io.Long(t.lLegBytes);
  }
  io.Item(13);
  for (auto& b : st.legs) io.Block(b);
  io.Item(14);
  for (int32_t s = 0; s < 2; ++s) Table(io, st.dup[s], kDupMax);
  io.Item(15);
  io.Double(w.Place1Pos.dLat); io.Double(w.Place1Pos.dLong);
  io.Double(w.Place2Pos.dLat); io.Double(w.Place2Pos.dLong);
  io.Item(16);
  io.Text(st.ends.szFrom); io.Text(st.ends.szFromIcao); io.Text(st.ends.szTo);
  io.Text(st.ends.szToIcao);
  io.Item(17);
  for (int32_t s = 0; s < 2; ++s) {
    CurWptRec& cw = c.Wpt[s];
    WptPageValues& p = w.Page[s];
    io.Text(cw.szIdent); io.Text(cw.szIcao); io.Double(cw.dLat); io.Double(cw.dLong);
    if (gate(3.01)) io.Text(cw.szRegion);
    else if (!save) std::memset(cw.szRegion, 0, sizeof cw.szRegion);
    io.Text(p.szPbdPlace); Brg4(io, p.PbdBrg); io.Double(p.dPbdDist);
    TextN(io, p.szPbxPlace1, 6); Brg4(io, p.PbxBrg1); TextN(io, p.szPbxPlace2, 6);
    Brg4(io, p.PbxBrg2);
    io.Long(cw.lTuple);
  }
  io.Item(18); io.Long(w.lWptCodeSeq);
  io.Item(19);
  for (int32_t s = 0; s < 2; ++s) {
    WptPageValues& p = w.Page[s];
    TextN(io, p.szWptIdent, 6); io.Text(p.szWptCode); io.Double(p.dWptLat);
    io.Double(p.dWptLong);
  }
  io.Item(20);
  {
    CurNavaidRec& a = c.Navaid;
    io.Text(a.szIdent); io.Text(a.szIcao); io.Text(a.szDmeIdent); io.Text(a.szNdbAirport);
    io.Double(a.dLat); io.Double(a.dLong); io.Double(a.dIlsDmeLat); io.Double(a.dIlsDmeLong);
    io.Double(a.dDmeLat); io.Double(a.dDmeLong);
    io.Text(a.szClass); io.Text(a.szIlsAirport); Brg4(io, a.Bearing); io.Long(a.lIlsCat);
    io.Double(a.dMagVar); io.Double(a.dFreq);
    io.Long(a.lDmeElev); io.Long(a.lCompDmeElev); io.Long(a.lRangeCode); io.Long(a.lRange);
    io.Long(a.lClass);
  }
  io.Item(21);
  io.Long(n.lNavaidCodeSeq);
  if (gate(3.2)) io.Long(st.carried.lNavaidWord);
  io.Item(22);
  for (int32_t s = 0; s < 2; ++s) {
    NavaidPageValues& p = st.navPage[s];
    io.Text(p.szNavaidIdent); io.Text(p.szNavaidCode); io.Double(p.dNavaidLat);
    io.Double(p.dNavaidLong); io.Text(p.szNavaidClass); io.Text(p.szNavaidRwy);
    Brg4(io, p.NavaidBrg); io.Long(p.lNavaidCat); io.Double(p.dNavaidMagVar);
    io.Double(p.dNavaidFreq); io.Long(p.lNavaidElev); io.Long(p.lNavaidRangeCode);
    io.Long(p.lNavaidRange);
  }
  io.Item(23);
  {
    CurRwyRec& y = c.Rwy;
    io.Text(y.szIdent); io.Text(y.szIcao); io.Double(y.dLat); io.Double(y.dLong);
    io.Text(y.szLocIdent); Brg4(io, y.Bearing); io.Long(y.lThreshElev); io.Long(y.lLength);
    io.Long(y.lDispDist); io.Double(y.dLocLat); io.Double(y.dLocLong); io.Double(y.dLocFreq);
  }
  io.Item(24); io.Long(n.lRwyCodeSeq);
  io.Item(25);
  for (int32_t s = 0; s < 2; ++s) {
    RwyPageValues& p = n.RwyPage[s];
    io.Text(p.szRwyIdent); io.Text(p.szRwyCode); io.Double(p.dRwyLat); io.Double(p.dRwyLong);
    io.Text(p.szRwyLocIdent); Brg4(io, p.RwyBrg); io.Long(p.lRwyElev); io.Long(p.lRwyLength);
  }
  io.Item(26);
  {
    CurAptRec& a = c.Apt;
    io.Text(a.szIdent); io.Text(a.szIcao); io.Double(a.dLat); io.Double(a.dLong);
    io.Long(a.lElev); io.Long(a.lTransAlt); io.Long(a.lMagVar); io.Long(a.lSpdLimit);
    io.Long(a.lSpdLimitAlt);
  }
  io.Item(27);
  for (int32_t s = 0; s < 2; ++s)
    for (auto& line : st.dupText[s])
      for (auto& t : line) io.Text(t);
  io.Item(28);
  for (int32_t s = 0; s < 2; ++s) {
    WptEntryValues& e = w.Entry[s];
    TextN(io, e.szEntryIdent, 6); io.Text(e.szEntryPbdPlace); Brg4(io, e.EntryPbdBrg);
    io.Double(e.dEntryPbdDist); io.Text(e.szEntryPbxPlace1); Brg4(io, e.EntryPbxBrg1);
    io.Text(e.szEntryPbxPlace2); Brg4(io, e.EntryPbxBrg2);
  }
  io.Item(29); io.Long(w.lPilotWptNameSeq);
  io.Item(30);
  ProcLegItem(io, c.ProcLeg);
  io.Item(32); DeselItem(io, st);
  io.Item(33); DeselNavaidItem(io, r.DeselNavaid);
  io.Item(34); HoldItem(io, c.Hold);
  io.Item(35);
  if (!gate(2.02)) io.Zero(5);  // read over, nothing uses it
  io.Item(36);
  {
    CurAwyLegRec& a = c.AwyLeg;
    io.Text(st.carried.szAwyIdent);
    if (!gate(2.02)) io.Zero(8);
    io.Text(a.szFix); io.Text(a.szIcao); LongOfDouble(io, a.dMagCourse);
    LongOfDouble(io, a.dRouteDist); io.Text(a.szWptCode);
  }
  io.Item(37);
  if (gate(2.1)) {
    for (int32_t s = 0; s < 2; ++s) io.Text(st.rtePage[s].szRteName);
  } else {
    TextN(io, st.rtePage[0].szRteName, 8);
    if (!save) std::memset(st.rtePage[1].szRteName, 0, sizeof st.rtePage[1].szRteName);
  }
  for (int32_t s = 0; s < 2; ++s) {
    RtePageValues& p = st.rtePage[s];
    io.Text(p.szFrom); io.Text(p.szTo);
    io.Long(p.lRteNum); io.Long(p.lRteCount);
    for (int32_t t = 0; t < kRteLineTexts; ++t) io.Text(p.szLine[t / 4][t % 4]);
  }
  // 37a: a text, then the route words of both sides once per side (the
  // second copy is the one kept).
  io.Text(st.carried.szRteText);
  for (int32_t s = 0; s < 2; ++s) {
    for (int32_t k = 0; k < 2; ++k) io.Long(r.lRteIdx[k]);
    for (int32_t k = 0; k < 2; ++k) io.Long(r.lRteNbLines[k]);
    for (int32_t k = 0; k < 2; ++k) io.Long(r.lRteFirstLine[k]);
  }
  io.Item(38);
  io.Block(st.coRoutes);
  io.Block(st.coPairs);
  io.Item(39);
  for (int32_t s = 0; s < 2; ++s) {
    for (int32_t f = 0; f < kRteFields; ++f) io.Field(r.dfRte[2 * f + s]);
    for (auto& line : r.dfRteLines[s]) io.Fields(line, 4);
  }
  io.Item(40);
  if (gate(2.02)) {
    BddAltn& a = c.Altn;
    io.Text(a.szIdent); io.Text(a.szIcao); io.Text(a.szCoRte, 11);
    if (!save) a.szCoRte[11] = 0;
    io.Long(a.lDist);
  }
}
#endif

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Empty when the staged state is one DATABASE can hold, else what is wrong.
std::string Check(const Staged& st) {
  const SDatabase& r = st.rec;
  const struct {
    const char* name;
    int32_t value, max;
  } counts[] = {
      {"lNbStoredWpts", r.lNbStoredWpts, kPilotWptMax},
      {"lNbStoredNavaids", r.lNbStoredNavaids, kPilotNavaidMax},
      {"lNbStoredRwys", r.lNbStoredRwys, kPilotRwyMax},
      {"lNbStoredRtes", r.lNbStoredRtes, kStoredRteMax},
  };
  for (const auto& c : counts)
    if (!In(c.value, 0, c.max)) return std::string(c.name) + " out of range";
  for (int32_t s = 0; s < 2; ++s) {
    const struct {
      const char* name;
      int32_t value, max;
    } idx[] = {
        {"lWptIdx", r.lWptIdx[s], r.lNbStoredWpts},
        {"lNavaidIdx", r.lNavaidIdx[s], r.lNbStoredNavaids},
        {"lRwyIdx", r.lRwyIdx[s], r.lNbStoredRwys},
        {"lIlsRwyIdx", r.lIlsRwyIdx[s], r.lNbStoredRwys},
        {"lRteIdx", r.lRteIdx[s], r.lNbStoredRtes},
        {"lNbDup", r.lNbDup[s], kDupMax},
        {"lDupFirst", r.lDupFirst[s], kDupMax},
        {"lRteNbLines", r.lRteNbLines[s], INT32_MAX / 4},
        {"lRteFirstLine", r.lRteFirstLine[s], r.lRteNbLines[s]},
        {"lRteCount", st.rtePage[s].lRteCount, INT32_MAX},
    };
    for (const auto& c : idx)
      if (!In(c.value, 0, c.max)) return std::string(c.name) + " out of range";
  }
  for (const auto& [name, v] : {std::pair{"lWptCodeSeq", st.wpt.lWptCodeSeq},
                                std::pair{"lNavaidCodeSeq", st.nav.lNavaidCodeSeq},
                                std::pair{"lRwyCodeSeq", st.nav.lRwyCodeSeq}})
    if (!In(v, -1, kCodeSeqMax)) return std::string(name) + " out of range";
  // the pilot items in use: numbers finite, positions on the globe
  fmgs::StateCheck pos;
  for (int32_t k = 0; k < r.lNbStoredWpts; ++k) {
    const PilotWpt& w = st.wpt.Pilot[k];
    pos.Position(w.dLat, w.dLong, "pilot waypoint position");
    pos.Number(w.dPbdDist, "pilot waypoint distance");
    pos.Number(w.dPdDist, "pilot waypoint distance");
  }
  for (int32_t k = 0; k < r.lNbStoredNavaids; ++k) {
    const PilotNavaid& a = st.nav.Navaid[k];
    pos.Position(a.dLat, a.dLong, "pilot navaid position");
    pos.Number(a.dFreq, "pilot navaid frequency");
    pos.Number(a.dMagVar, "pilot navaid variation");
  }
  // a stored runway's length and elevation are shown and converted to feet:
  // at most five digits, as the pages show them
  constexpr int32_t kMaxShown = 99999;
  for (int32_t k = 0; k < r.lNbStoredRwys; ++k) {
    const PilotRwy& w = st.nav.Rwy[k];
    pos.Position(w.dLat, w.dLong, "pilot runway position");
    pos.Word(w.lLength, 0, kMaxShown, "pilot runway length");
    pos.Word(w.lElev, -kMaxShown, kMaxShown, "pilot runway elevation");
  }
  // the bearings of the items in use, within what an entry takes (0 to 360
  // degrees): the pages show them and a save writes them back
  auto bearing = [&pos](const BddBearing& b, const char* what) {
    if (b.dDeg >= 0.0 && b.dDeg <= 360.0) return;
    char line[96];
    std::snprintf(line, sizeof line, "%s %g out of range", what, b.dDeg);
    pos.Fail(line);
  };
  for (int32_t k = 0; k < r.lNbStoredWpts; ++k) {
    const PilotWpt& w = st.wpt.Pilot[k];
#ifdef FMGS_EDITION_A320
    pos.Word(w.lKind, WPT_KIND_LAT_LONG, WPT_KIND_PBX, "pilot waypoint kind");
#endif
    for (const BddBearing* b : {&w.PbdBrg, &w.PbxBrg1, &w.PbxBrg2}) bearing(*b, "pilot waypoint bearing");
  }
  for (int32_t k = 0; k < r.lNbStoredNavaids; ++k) bearing(st.nav.Navaid[k].Brg, "pilot navaid bearing");
  for (int32_t k = 0; k < r.lNbStoredRwys; ++k) bearing(st.nav.Rwy[k].Brg, "pilot runway bearing");
  if (!pos.Ok()) return pos.Why();
  for (int32_t k = 0; k < r.lNbStoredNavaids; ++k)
    if (!In(st.nav.Navaid[k].lRwyLink, 0, r.lNbStoredRwys)) return "navaid runway link out of range";
  for (int32_t k = 0; k < r.lNbStoredRwys; ++k)
    if (!In(st.nav.Rwy[k].lNavaidLink, 0, r.lNbStoredNavaids))
      return "runway navaid link out of range";
  // a stored route is found by its name: one in use has one (the next
  // restore blanks the company-route rows of that name)
  for (int32_t k = 0; k < r.lNbStoredRtes; ++k)
    if (!st.rte[k].szName[0]) return "stored route without a name";
  for (int32_t k = 0; k < kStoredRteMax; ++k) {
    const StoredRte& t = st.rte[k];
    if (!In(t.lNbLegs, 0, kRteLegMax)) return "route leg count out of range";
    if (st.legs[k].size() != static_cast<size_t>(t.lNbLegs) * kLegBytes)
      return "route leg block of the wrong size";
  }
  if (r.lNbCoRteLegs < 0 || r.lNbCoRteRows < 0 || r.lNbCoRtes < 0)
    return "company-route count out of range";
  const size_t routes = st.coRoutes.size(), pairs = st.coPairs.size();
  if ((routes || pairs) && (routes != sizeof(BddCoRteEntry) * static_cast<size_t>(r.lNbCoRtes) ||
                            pairs != sizeof(BddCoRteTexts) * static_cast<size_t>(r.lNbCoRteRows)))
    return "company-route list blocks do not fit their counts";
  return {};
}

// Deletes every pilot item of the live state, n-uplets blanked.
void DeleteAllPilotItems() {
  DelStoredWpts(1);
  DelStoredNavaids(1);
  DelStoredRwys(1);
  // The file replaces every stored route, those a plan uses too.
  StoredRteData& rt = StoredRtes();
  for (int32_t k = 0; k < Rec().lNbStoredRtes && k < kStoredRteMax; ++k)
    BlankCoRteTuples(rt.Rte[k].szName);
  ClearStoredRtes();
  Rec().lNbStoredRtes = 0;
}

// Moves a checked staging copy in (the stored routes' legs copied into
// blocks of their own).
void MoveIn(Staged& st) {
  ClearStoredRtes();
  Rec() = st.rec;
  Cur() = st.cur;
  Wpts() = st.wpt;
  PilotNavRwys() = st.nav;
  StoredRteData& rt = StoredRtes();
  for (int32_t k = 0; k < kStoredRteMax; ++k) {
    StoredRte t = st.rte[k];
    t.pLegs = nullptr;
    if (k >= st.rec.lNbStoredRtes) t = StoredRte{};
    else if (t.lNbLegs > 0) {
      t.pLegs = new (std::nothrow) BddCoRteLeg[t.lNbLegs];
      if (t.pLegs) {
        std::memcpy(static_cast<void*>(t.pLegs), st.legs[k].data(), st.legs[k].size());
        for (int32_t i = 0; i < t.lNbLegs; ++i) {
          BddCoRteLeg& l = t.pLegs[i];
          Term(l.szVia); Term(l.szAwy); Term(l.szTrans); Term(l.szFix); Term(l.szIcaoFix);
          Term(l.szSec);
        }
      } else {
        t.lNbLegs = 0;
      }
    }
    t.lLegBytes = t.lNbLegs * kLegBytes;
    rt.Rte[k] = t;
  }
  for (int32_t s = 0; s < 2; ++s) {
    std::memcpy(static_cast<void*>(DupList(s)), st.dup[s], sizeof st.dup[s]);
    std::memcpy(DupPageTexts(s), st.dupText[s], sizeof st.dupText[s]);
    NavaidPage(s) = st.navPage[s];
    RtePage(s) = st.rtePage[s];
  }
  CoRteEnds() = st.ends;
  if (!TakeCoRteList(st.coRoutes, st.coPairs)) TakeCoRteList({}, {});
  for (int32_t s = 0; s < st.sides; ++s) RestoreLastRteLine(s);
  g_carried = st.carried;
}

// Moves a checked staging copy in; the pilot items then get new n-uplets.
void Take(Staged& st) {
  DeleteAllPilotItems();
  MoveIn(st);
  // Step by step in the order the items were stored; each keeps what it could add.
  ReAddStoredWpts();
  ReAddStoredNavaids();
  ReAddStoredRwys();
  ReAddStoredRtes();
  Rec().lPilotData = NoPilotData() ? 0 : 1;
}

void Refuse(const std::string& why) {
  Fmgs00NewsSend(fmgs::kModDatabase, ERR_STATE_FILE, "DATABASE state file refused: %s.\n",
                 why.c_str());
}

}  // namespace

#ifdef FMGS_EDITION_A320
std::vector<uint8_t> StateBytesAt(double version) {
  auto st = std::make_unique<Staged>();
  Capture(*st);
  std::vector<uint8_t> out;
  out.reserve(64 * 1024);  // a whole file, in one allocation
  Io io(&out);
  Transfer320(io, version, *st);
  return out;
}

std::vector<uint8_t> StateBytes() { return StateBytesAt(kStateVersion); }

namespace {

// Reads and checks an A320 file into a staging copy, with the gates of
// its version up to `newestGate`: empty when good, else why not.
std::string Stage320(const uint8_t* bytes, size_t size, double newestGate, Staged& st) {
  double version = 0.0;
  if (size >= 8) std::memcpy(&version, bytes, 8);  // little-endian hosts only, as the file
  if (!std::isfinite(version)) return "version not a number";
  // Files before 2.02 have no version: they start with item 2, read as 2.01.
  if (version < 2.02) version = 2.01;
  // A newer file, or one of the A330/A340 edition (5.0), is not read.
  if (version > kStateVersion) return "version above 3.205";
  static_assert(kStateVersion == 3.205);
  double gates = std::min(version, newestGate);
  Capture(st);
  Io io(bytes, size);
  Transfer320(io, gates, st);
  if (io.ShortItem()) return "item " + std::to_string(io.ShortItem()) + " missing";
  // The module takes a file only as it was written; the lesson-plan
  // checker reads the first items of files of any later layout.
  if (newestGate >= kStateVersion && io.Left() != 0)
    return std::to_string(io.Left()) + " bytes after the last item";
  if (io.NanItem()) return "item " + std::to_string(io.NanItem()) + " holds a number that is not finite";
  TermTables(st);
  for (BddWptEntry& e : st.rec.WptEntry) {
    Term(e.szIdent);
    Term(e.szIcao);
  }
  if (std::string why = Check(st); !why.empty()) return why;
  // The older waypoint entry gets the variation at its point.
  if (version < 3.002) {
    const SCompute* c = Ctx().compute;
    for (BddWptEntry& e : st.rec.WptEntry)
      e.dMagVar = c && c->CalcMagVar ? c->CalcMagVar(e.dLat, e.dLong) : 0.0;
  }
  return {};
}

}  // namespace

std::string RestoreFromBytes(const uint8_t* bytes, size_t size) {
  auto st = std::make_unique<Staged>();
  if (std::string why = Stage320(bytes, size, kStateVersion, *st); !why.empty()) return why;
  Take(*st);
  return {};
}

std::string RestoreOnlyFromBytes(const uint8_t* bytes, size_t size) {
  auto st = std::make_unique<Staged>();
  if (std::string why = Stage320(bytes, size, kRestoreOnlyVersion, *st); !why.empty())
    return why;
  MoveIn(*st);
  return {};
}

int32_t RestoreOnlyFile(const char* path) {
  if (!path) return 1;
  FILE* f = std::fopen(px::NativePath(path).c_str(), "rb");
  if (!f) return 1;
  constexpr size_t kReadMax = 64 << 20;
  std::vector<uint8_t> bytes;
  uint8_t buf[16384];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (bytes.size() + got > kReadMax) {
      std::fclose(f);
      return 1;
    }
    bytes.insert(bytes.end(), buf, buf + got);
  }
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return 1;
  return RestoreOnlyFromBytes(bytes.data(), bytes.size()).empty() ? 0 : 1;
}

void PilotWptImages320(PilotWptImage320 (&out)[kPilotWptMax]) {
  for (int32_t k = 0; k < kPilotWptMax; ++k) out[k] = WptImage(Wpts().Pilot[k]);
}
#else
std::vector<uint8_t> StateBytes() {
  auto st = std::make_unique<Staged>();
  Capture(*st);
  std::vector<uint8_t> out;
  out.reserve(64 * 1024);  // a whole file, in one allocation
  Io io(&out);
  double version = kStateVersion;
  Transfer(io, version, *st);
  return out;
}

std::string RestoreFromBytes(const uint8_t* bytes, size_t size) {
  if (size < 8) return "item 1 missing";
  double version = 0.0;
  std::memcpy(&version, bytes, 8);  // little-endian hosts only, as the file
  if (!std::isfinite(version)) return "version not a number";
  // Before 1.01 the stored-waypoint table has a layout that is not known.
  if (version < 1.01) return "version below 1.01";
  auto st = std::make_unique<Staged>();
  Capture(*st);
  Io io(bytes, size);
  Transfer(io, version, *st);
  if (io.ShortItem()) return "item " + std::to_string(io.ShortItem()) + " missing";
  // a file is taken only as it was written: nothing after its last item
  if (io.Left() != 0) return std::to_string(io.Left()) + " bytes after the last item";
  if (io.NanItem()) return "item " + std::to_string(io.NanItem()) + " holds a number that is not finite";
  TermTables(*st);
  if (std::string why = Check(*st); !why.empty()) return why;
  // A file of one side leaves side 1 as it was.
  Take(*st);
  return {};
}
#endif

int32_t SaveState() {
  if (Fmgs00SaveLoad(SL_OPEN_WRITE, fmgs::kModDatabase, nullptr, 0) != 0) return 0;
  std::vector<uint8_t> bytes = StateBytes();
  Fmgs00SaveLoad(SL_WRITE, fmgs::kModDatabase, bytes.data(), static_cast<int32_t>(bytes.size()));
  Fmgs00SaveLoad(SL_CLOSE_WRITE, fmgs::kModDatabase, nullptr, 0);
  return 0;
}

int32_t RestoreState() {
  // A file that cannot be opened changes nothing (the host services said so).
  if (Fmgs00SaveLoad(SL_OPEN_READ, fmgs::kModDatabase, nullptr, 0) != 0) return 0;
  int32_t size = 0;
  Fmgs00SaveLoad(SL_SIZE, fmgs::kModDatabase, &size, sizeof size);
  // Far above what the items can fill (the route-list blocks follow the
  // company routes of one city pair): no read of such a file is tried.
  constexpr int32_t kReadMax = 64 << 20;
  if (size > kReadMax) {
    Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModDatabase, nullptr, 0);
    Refuse("file too large");
    return 0;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size > 0 ? size : 0));
  int32_t r = bytes.empty() ? 0
                            : Fmgs00SaveLoad(SL_READ, fmgs::kModDatabase, bytes.data(),
                                             static_cast<int32_t>(bytes.size()));
  Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModDatabase, nullptr, 0);
  if (r != 0) return 0;  // refused, and reported, by the host services
  if (std::string why = RestoreFromBytes(bytes.data(), bytes.size()); !why.empty()) Refuse(why);
  return 0;
}

int32_t OpenDbFolder(const HostRecord& host, const char* folder) {
  // A conversion killed while putting the new database in place is finished
  // first (or, when a conversion is doing so now, was undone by it), so that
  // the relations opened are all of one database; one that cannot be
  // finished is refused rather than opened half old, half new.
  px::FileSet::Recovery done;
  if (const int err = px::FileSet::Recover(px::NativePath(folder), &done)) {
    if (done.busy)
      Fmgs00NewsSend(fmgs::kModDatabase, INIT_START,
                     "Data base '%s' is in use by another program updating it: wait for it to end, "
                     "then start again.\n",
                     folder);
    else if (done.journal.empty() && done.failed.empty() && !done.refused)
      // Nothing a conversion left stood in the way: the folder itself could
      // not be opened (a link that loops, a part of the path not readable).
      Fmgs00NewsSend(fmgs::kModDatabase, INIT_START,
                     "Data base '%s' cannot be opened: %s.\n", folder,
                     std::strerror(err));
    else
      Fmgs00NewsSend(fmgs::kModDatabase, INIT_START,
                     "Data base '%s' was left half updated by an interrupted conversion, which "
                     "cannot be finished (%s): convert the listing into it again.\n",
                     folder, std::strerror(err));
    return kDbHalfUpdated;
  }
  char root[fmgs::kPathMax];
  CopyText(root, sizeof root, host.szRootDir);
  int32_t r = BDD_ERR_FILENOTFOUND;
  if (::chdir(px::NativePath(folder).c_str()) == 0) {
    r = Ctx().bdd.OpenFileBDD ? Ctx().bdd.OpenFileBDD("FMGS") : int32_t{BDD_ERR_FILENOTFOUND};
    if (r == BDD_OK) r = CheckSchema();
    if (r == BDD_OK) BuildFieldIndexes();
  }
  if (::chdir(px::NativePath(root).c_str()) != 0)
    Fmgs00DebugSend(fmgs::kModDatabase, "Cannot return to the root folder '%s'\n", root);
  return r;
}

void ForgetPilotRows() {
  for (PilotWpt& w : Wpts().Pilot) w.lTuple = -1;
  for (PilotNavaid& a : PilotNavRwys().Navaid) a.lTuple = -1;
  for (PilotRwy& w : PilotNavRwys().Rwy) w.lTuple = w.lAptTuple = w.lNavaidTuple = -1;
}

int32_t SwapBdd() {
  Context& c = Ctx();
  SDatabase& r = Rec();
  if (!c.host) return DB_NOT_FOUND;
  DatabaseBlock& d = c.host->Database;
  const int32_t active = d.lActiveDb == 1 ? 0 : 1;
  d.lActiveDb = active;
  r.dfActiveDate.pValue = d.szDbDate[active];
  r.dfActiveRef.pValue = d.szDbRef[active];
  r.dfSecondDate.pValue = d.szDbDate[1 - active];
  r.dfSecondRef.pValue = d.szDbRef[1 - active];
  char folder[fmgs::kPathMax];
  CopyText(folder, sizeof folder, d.szDbDir[active]);
  if (folder[0] == 0) {
    // Nothing opened: the relations stay, and with them the items' n-uplets.
    DelStoredRtes();
    DelStoredWpts(0);
    DelStoredNavaids(0);
    DelStoredRwys(0);
  } else {
    if (const int32_t opened = OpenDbFolder(*c.host, folder)) {
      if (opened != kDbHalfUpdated)
        Fmgs00NewsSend(fmgs::kModDatabase, INIT_START, "Data base '%s\\%s' not found.\n", folder,
                       "FMGS");
      return DB_NOT_FOUND;
    }
    // The new database holds none of the items' n-uplets: the unused items
    // go without blanking its rows, the kept ones get n-uplets in it.
    ForgetPilotRows();
    DelStoredRtesKeepRows();
    DelStoredWpts(0);
    DelStoredNavaids(0);
    DelStoredRwys(0);
    ReAddStoredWpts();
    ReAddStoredNavaids();
    ReAddStoredRwys();
    ReAddStoredRtes();
  }
  r.lPilotData = NoPilotData() ? 0 : 1;
  return DB_OK;
}

}  // namespace database
