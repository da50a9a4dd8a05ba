// A fictitious region generated from a seed: idents are letters counted in
// base 26 behind a prefix per kind (X airports, V VOR, I ILS, N NDB, W
// waypoints; over the world also Y airports and J ILS), so no ILS ident is
// a VOR's; positions are quarter minutes of arc, which single precision
// holds exactly.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "navconv/schema.h"
#include "navlisting/navlisting.h"

namespace navlisting {

namespace {

using namespace navconv;
using navdb::Field;
using navdb::Link;
using navdb::NV;
using navdb::Row;

struct Rng {
  uint32_t s;
  uint32_t Next() {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  }
  int32_t Below(int32_t n) {
    return n <= 0 ? 0 : static_cast<int32_t>(Next() % static_cast<uint32_t>(n));
  }
  bool OneIn(int32_t n) { return Below(n) == 0; }
  template <size_t N>
  char Pick(const char (&letters)[N]) {
    return letters[Below(static_cast<int32_t>(N - 1))];
  }
};

std::string B26(int32_t i, int n) {
  std::string s(static_cast<size_t>(n), 'A');
  for (int k = n - 1; k >= 0; --k) {
    s[static_cast<size_t>(k)] = static_cast<char>('A' + i % 26);
    i /= 26;
  }
  return s;
}

std::string Two(int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// A decimal as printed with two decimals and read back.
double Dec2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return std::strtod(b, nullptr);
}

const char* const kIcao[] = {"XA", "XB", "XC", "XD", "XE", "XF"};

struct Place {
  double lat, lon;
};
// N40 to N50, W002 to E012, in quarter minutes.
Place RandomPlace(Rng& r) { return {2400.0 + r.Below(2400) * 0.25, -120.0 + r.Below(3360) * 0.25}; }

// The world's inhabited latitudes, S60 to N72, evenly by area (the sine of
// the latitude uniform), every longitude; in quarter minutes.
constexpr double kWorldSouth = -60.0, kWorldNorth = 72.0;  // degrees
constexpr double kPi = 3.14159265358979323846;
Place WorldPlace(Rng& r) {
  const double lo = std::sin(kWorldSouth * kPi / 180.0), hi = std::sin(kWorldNorth * kPi / 180.0);
  const double u = lo + (hi - lo) * (r.Next() / 16777216.0);
  // + 0.0: the equator is 0, never -0 (which the listing prints as 0)
  const double lat = std::round(std::asin(u) * 180.0 / kPi * 60.0 * 4.0) / 4.0 + 0.0;
  return {lat, -10800.0 + r.Below(86400) * 0.25};
}

// The dense region, N30 to N70 and W040 to E090, evenly by area: at 1 000 000
// records its 300 000 waypoints put about 2 600 in a 320 NM box, the
// density of the busiest real regions; in quarter minutes.
constexpr double kDenseSouth = 30.0, kDenseNorth = 70.0, kDenseWest = -40.0, kDenseEast = 90.0;  // degrees
Place DensePlace(Rng& r) {
  const double lo = std::sin(kDenseSouth * kPi / 180.0), hi = std::sin(kDenseNorth * kPi / 180.0);
  const double u = lo + (hi - lo) * (r.Next() / 16777216.0);
  const double lat = std::round(std::asin(u) * 180.0 / kPi * 60.0 * 4.0) / 4.0;
  const int32_t quarters = static_cast<int32_t>((kDenseEast - kDenseWest) * 60.0 * 4.0);
  return {lat, kDenseWest * 60.0 + r.Below(quarters) * 0.25};
}

// Terminal areas of the dense region: every kHubEvery-th airport a busy
// one, the next kHubAirports airports within kHubAirportNm of it and every
// tenth waypoint (its terminal fixes) within kHubFixNm, as the approach
// and departure fixes of a real region crowd around its busiest airports.
// The first hubs are the sample's origin and destination, so that the
// sample's flight crosses the busiest boxes.
constexpr int32_t kHubEvery = 300, kHubAirports = 12;
constexpr double kHubAirportNm = 50.0, kHubFixNm = 35.0;

// A point within `nm` of `c` (a square box, minutes of arc, longitude
// widened by 1 / cos), in quarter minutes, kept inside the dense region.
Place Near(Rng& r, const Place& c, double nm) {
  const double dLat = (r.Below(2001) - 1000) / 1000.0 * nm;
  const double dLon = (r.Below(2001) - 1000) / 1000.0 * nm / std::cos(c.lat / 60.0 * kPi / 180.0);
  const double lat = std::clamp(std::round((c.lat + dLat) * 4.0) / 4.0, kDenseSouth * 60.0, kDenseNorth * 60.0);
  const double lon = std::clamp(std::round((c.lon + dLon) * 4.0) / 4.0, kDenseWest * 60.0, kDenseEast * 60.0 - 0.25);
  return {lat, lon};
}

// Idents of a kind: `prefix`, then the letter after it, with three letters
// counted in base 26 behind (the first 35 152 distinct, where a region's
// repeat past 17 576), the idents in `taken` skipped.
std::vector<std::string> Idents(char prefix, int32_t n, const std::set<std::string>& taken) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(n));
  for (int32_t j = 0; static_cast<int32_t>(out.size()) < n; ++j) {
    std::string id = std::string(1, static_cast<char>(prefix + (j / 17576) % 2)) + B26(j % 17576, 3);
    if (!taken.count(id)) out.push_back(id);
  }
  return out;
}

// Class letters by position: every letter of every position appears.
constexpr char kVor1[] = "VVVV ", kVor2[] = "TDOM ", kVor3[] = "HULTM ", kVor4[] = " WABD";
constexpr char kIls1[] = "0123", kIls2[] = " IT", kIls3[] = " HULTM";
constexpr char kNdb1[] = "H", kNdb3[] = "HULM";
// Over the world and the dense region, only the classes a real database
// holds: VOR, VOR/DME, VORTAC, some DME and TACAN alone in the VOR section;
// an ILS whose DME is a companion row carries no DME letter of its own.
constexpr char kRealVor2[] = "TDD ";

// The class of a VOR-section row whose first letter was drawn (`c1`; over
// the world and the dense region, `real`, drawn here).
int32_t VorClass(Rng& r, bool real, bool cont, char c1) {
  if (!real) {
    return NavaidClassBits(std::string{c1, r.Pick(kVor2), r.Pick(kVor3), r.Pick(kVor4), cont ? 'N' : ' '});
  }
  char c2 = r.Pick(kRealVor2);
  if (!cont && r.OneIn(8)) {
    c1 = ' ';
    c2 = r.OneIn(3) ? 'T' : 'D';
  }
  return NavaidClassBits(std::string{c1, c2, r.Pick(kVor3), r.Pick(kVor4), cont ? 'N' : ' '});
}

int32_t ClassOf(char a, char b, char c, char d, char e) {
  const char t[6] = {a, b, c, d, e, 0};
  return NavaidClassBits(t);
}

const std::string& TextOf(const Field& f) { return std::get<std::string>(*f); }

}  // namespace

Options OptionsForSeed(uint32_t seed) {
  Options o;
  o.procLayout = static_cast<int>(seed % 2);
  o.coRouteLayout = static_cast<int>((seed / 2) % 2);
  return o;
}

Generated Generate(uint32_t seed, int32_t records, Spread spread) {
  Rng r{seed * 2654435761u + 12345u};
  Generated g;
  navdb::NavDb& db = g.db;
  // Over the world and the dense region, the sample's rows after the
  // generated ones, and the first layouts: its rows print whole only in those.
  const bool world = spread != Spread::kRegion;
  const Options o = world ? Options{} : OptionsForSeed(seed);
  const navdb::NavDb sample = world ? navdb::SampleNavDb() : navdb::NavDb();
  auto place = [&r, spread] {
    return spread == Spread::kWorld ? WorldPlace(r) : spread == Spread::kDense ? DensePlace(r) : RandomPlace(r);
  };
  const int32_t n = std::max<int32_t>(records, 200);
  const int32_t nApt = std::max<int32_t>(4, n * 3 / 100);
  const int32_t nVor = std::max<int32_t>(6, n * 4 / 100);
  const int32_t nNdb = std::max<int32_t>(4, n * 3 / 100);
  const int32_t nWpt = std::max<int32_t>(40, n * 30 / 100);
  const int32_t nHold = std::max<int32_t>(3, n * 2 / 100);
  const int32_t nMora = std::max<int32_t>(6, n * 2 / 100);
  const int32_t nAwy = std::max<int32_t>(2, n * 15 / 1000);   // 10 legs each
  const int32_t nRte = std::max<int32_t>(2, n * 8 / 800);     // 8 legs each
  const int32_t nProc = std::max<int32_t>(4, n * 20 / 500);   // 5 legs each

  // Airport and ILS idents; over the world, none of them the sample's, and
  // none twice.
  std::vector<std::string> aptId, ilsId;
  if (world) {
    std::set<std::string> apts, ils;
    for (const Row& row : sample[kAirport].rows) apts.insert(TextOf(row[0]));
    for (const Row& row : sample[kIls].rows)
      if (row[0]) ils.insert(TextOf(row[0]));
    aptId = Idents('X', nApt, apts);
    ilsId = Idents('I', nApt, ils);
  } else {
    for (int32_t i = 0; i < nApt; ++i) {
      aptId.push_back("X" + B26(i, 3));
      ilsId.push_back("I" + B26(i, 3));
    }
  }

  // The dense region's airports placed first: its terminal fixes gather
  // around them.
  const bool dense = spread == Spread::kDense;
  std::vector<Place> aptPlace;
  if (dense) {
    Rng hubs{seed * 2246822519u + 99u};  // the other rows keep their draws
    for (int32_t i = 0; i < nApt; ++i) {
      const int32_t hub = i / kHubEvery;
      const size_t own = static_cast<size_t>(hub);
      if (i % kHubEvery == 0)
        aptPlace.push_back(own < 2 && own < sample[kAirport].rows.size()
                               ? Place{std::get<double>(*sample[kAirport].rows[own][2]),
                                       std::get<double>(*sample[kAirport].rows[own][3])}
                               : DensePlace(hubs));
      else if (i % kHubEvery <= kHubAirports)
        aptPlace.push_back(Near(hubs, aptPlace[static_cast<size_t>(hub * kHubEvery)], kHubAirportNm));
      else
        aptPlace.push_back(DensePlace(hubs));
    }
  }
  const int32_t nHub = (nApt + kHubEvery - 1) / kHubEvery;

  // Waypoints: REGION "ENRT" or the airport of a terminal fix; every 40th
  // takes the ident of the one before, in another area. In the dense
  // region every tenth is a terminal fix of a busy airport, near it.
  for (int32_t i = 0; i < nWpt; ++i) {
    Place p = place();
    if (dense && i % 10 == 0) {
      const size_t hubApt = static_cast<size_t>(((i / 10) % nHub) * kHubEvery);
      p = Near(r, aptPlace[hubApt], kHubFixNm);
      std::string ident = "W" + B26(i, 4);
      db.Add(kWaypoint, {ident, kIcao[i % 6], p.lat, p.lon, Field(aptId[hubApt])});
      continue;
    }
    std::string ident = "W" + B26(i, 4);
    const char* icao = kIcao[i % 6];
    if (i % 40 == 39) {
      ident = TextOf(db[kWaypoint].rows.back()[0]);
      icao = kIcao[(i + 3) % 6];
    }
    Field region = i % 5 == 0 ? Field(aptId[static_cast<size_t>((i / 5) % nApt)]) : Field("ENRT");
    db.Add(kWaypoint, {ident, icao, p.lat, p.lon, region});
  }
  auto wpt = [&](int32_t k) -> const Row& { return db[kWaypoint].rows[static_cast<size_t>(k % nWpt)]; };

  // Airports with two runways; the first runway has an ILS (every fourth
  // with a companion DME row, every third with its own DME).
  static const char kSuffix[] = " LRC";
  for (int32_t i = 0; i < nApt; ++i) {
    Place p = place();
    if (dense) p = aptPlace[static_cast<size_t>(i)];
    const std::string& id = aptId[static_cast<size_t>(i)];
    const char* icao = kIcao[i % 6];
    const int32_t mag = r.OneIn(10) ? int32_t{kMagVarTrue} : r.Below(301) - 150;
    Field spd = r.OneIn(4) ? Field(NV) : Field(250);
    Field spdAlt = spd ? Field(10000) : Field(NV);
    Field trans = r.OneIn(5) ? Field(NV) : Field(1000 * (3 + r.Below(16)));
    db.Add(kAirport, {id, icao, p.lat, p.lon, r.Below(9000) - 100, mag, spd, spdAlt, trans});

    const int32_t d = 1 + r.Below(18);
    const int sfx = r.Below(4);
    const char s2 = sfx == 1 ? 'R' : sfx == 2 ? 'L' : kSuffix[sfx];
    const std::string des[2] = {Two(d) + (sfx ? std::string(1, kSuffix[sfx]) : ""),
                                Two(d + 18) + (sfx ? std::string(1, s2) : "")};
    Field loc = NV;
    const int32_t ilsIdx = static_cast<int32_t>(db[kIls].rows.size());
    {
      const int32_t k = i;
      const std::string& ident = ilsId[static_cast<size_t>(k)];
      const bool ownDme = k % 3 == 0;
      const bool companion = !ownDme && k % 4 == 1;
      const double freq = Dec2(108.0 + r.Below(80) * 0.05);
      const char c1 = r.Pick(kIls1), c2 = r.Pick(kIls2), c3 = r.Pick(kIls3);
      db.Add(kIls, {ident, icao, p.lat + 0.5, p.lon, freq,
                    mag == kMagVarTrue ? 0 : mag,
                    ClassOf(c1, world && companion ? ' ' : c2, c3, ' ', ' '),
                    ownDme ? Field(r.Below(3000)) : Field(NV), ownDme ? Field(ident) : Field(NV),
                    ownDme ? Field(p.lat + 0.5) : Field(NV), ownDme ? Field(p.lon) : Field(NV),
                    d * 100, id + des[0]});
      if (companion)
        db.Add(kIls, {NV, icao, NV, NV, Dec2(108.0 + r.Below(80) * 0.05), NV,
                      ClassOf(' ', 'D', ' ', ' ', ' '), r.Below(3000), "D" + B26(k, 3),
                      p.lat + 0.25, p.lon});
      loc = Link{"ILS", ilsIdx};
    }
    for (int k = 0; k < 2; ++k) {
      db.Add(kRunway, {id + des[k], icao, p.lat + (k ? 0.75 : -0.75), p.lon, 2000 + r.Below(11000),
                       (k ? (d + 18) : d) * 100 * (r.OneIn(8) ? -1 : 1), r.Below(9000) - 100,
                       r.OneIn(3) ? Field(NV) : Field(r.Below(900)), 50, k == 0 ? loc : Field(NV)});
    }
  }

  // VOR and NDB.
  for (int32_t i = 0; i < nVor; ++i) {
    Place p = place();
    const std::string id = "V" + B26(i, 3);
    const bool dme = !r.OneIn(3);
    const bool cont = i % 7 == 3;  // a continuation line follows
    // Drawn in the order the region's listing always drew them.
    const char c1 = cont || world ? 'V' : r.Pick(kVor1);
    const double freq = Dec2(108.0 + r.Below(200) * 0.05);
    const int32_t mag = r.Below(301) - 150;
    const int32_t cls = VorClass(r, world, cont, c1);
    db.Add(kVor, {id, kIcao[i % 6], p.lat, p.lon, freq, mag, cls,
                  dme ? Field(r.Below(5000)) : Field(NV), dme ? Field(id) : Field(NV),
                  dme ? Field(p.lat) : Field(NV), dme ? Field(p.lon) : Field(NV)});
  }
  for (int32_t i = 0; i < nNdb; ++i) {
    Place p = place();
    Field apt = i % 3 == 0 ? Field(aptId[static_cast<size_t>(i % nApt)]) : Field(NV);
    db.Add(kNdb, {"N" + B26(i, 3), kIcao[i % 6], p.lat, p.lon, 200.0 + r.Below(1400) * 0.5,
                  r.Below(301) - 150, ClassOf(r.Pick(kNdb1), ' ', r.Pick(kNdb3), r.Pick(kVor4), ' '),
                  apt});
  }

  // Company routes between airports: SID, airways, a direct leg, STAR, approach.
  for (int32_t i = 0; i < nRte; ++i) {
    const Row& from = db[kAirport].rows[static_cast<size_t>(i % nApt)];
    const Row& to = db[kAirport].rows[static_cast<size_t>((i + 1) % nApt)];
    const std::string id = "XR" + B26(i, 4);
    static const char* const via[] = {"SID", "AWY", "AWY", "DIR", "AWY", "DIR", "STR", "APP"};
    for (int32_t k = 0; k < 8; ++k) {
      const Row& w = wpt(i * 8 + k);
      db.Add(kCoRoute, {id, from[0], from[1], to[0], to[1], k, k == 0 ? Field(30) : Field(NV),
                        via[k], k == 1 || k == 2 || k == 4 ? Field("U" + B26(i, 2)) : Field(NV),
                        k == 0 ? Field("XTR" + B26(i, 2)) : Field(NV), w[0], w[1],
                        k == 3 ? Field("R") : Field(NV), k == 2 ? Field(31000 + 2000 * (i % 4)) : Field(NV)});
    }
  }

  // Procedures of five legs: a runway SID, its common part, a STAR, an ILS
  // approach on the airport's ILS, a transition.
  static const int32_t kTypes[] = {kProcSidRunway, kProcSid, kProcStar, kProcIls, kProcSidTrans};
  static const char* const kPaths[] = {"IF", "TF", "DF", "CF", "TF"};
  for (int32_t i = 0; i < nProc; ++i) {
    const int32_t a = i % nApt;
    const Row& apt = db[kAirport].rows[static_cast<size_t>(a)];
    const int32_t type = kTypes[i % 5];
    const std::string rwy = TextOf(db[kRunway].rows[static_cast<size_t>(2 * a)][0]).substr(4);
    const std::string ident = type == kProcIls ? "I" + rwy : "S" + B26(i, 3) + "1";
    Field trans = type == kProcSidRunway ? Field("RW" + rwy)
                  : type == kProcStar    ? Field("ALL")
                  : type == kProcSidTrans ? Field("XTR" + B26(i, 1))
                                         : Field(NV);
    for (int32_t k = 0; k < 5; ++k) {
      const Row& w = wpt(i * 5 + k + 7);
      const bool vhf = type == kProcIls && k == 3;
      const bool rho = vhf || (k == 2 && i % 3 == 0);
      Field angle = NV, rhoV = NV;
      if (rho) {
        const int32_t tenths = 25 + r.Below(60);  // 2.5 to 8.4
        rhoV = o.procLayout == 1 ? tenths : 10 * (1 + r.Below(300));
        angle = o.procLayout == 1 ? Field(tenths / 10.0) : (vhf ? Field(3.0) : Field(NV));
      }
      Field alt1 = k % 2 ? Field(1000 * (2 + r.Below(30))) : Field(NV);
      db.Add(kProc,
             {ident, apt[0], apt[1], trans, (k + 1) * 10, w[0], w[1],
              k == 1 ? Field("M") : Field(NV), k == 2 ? Field(r.Below(2)) : Field(NV), kPaths[k],
              k == 4 ? Field(1) : Field(NV),
              vhf ? Field(ilsId[static_cast<size_t>(a)]) : Field(NV), vhf ? apt[1] : Field(NV),
              vhf ? Field(r.Below(3600)) : Field(NV), rhoV,
              k == 3 ? Field((r.Below(3600)) * (r.OneIn(4) ? -1 : 1)) : Field(NV),
              k == 3 ? Field(r.OneIn(3) ? -(10 + r.Below(20)) : 5 + r.Below(900)) : Field(NV),
              alt1 ? Field(1 + r.Below(8)) : Field(NV), alt1,
              k == 3 ? Field(2000 + 100 * r.Below(20)) : Field(NV),
              type == kProcSidRunway || type == kProcStar ? Field(5000) : Field(NV),
              k == 1 ? Field(210 + 10 * r.Below(5)) : Field(NV), angle, type});
    }
  }

  // Airways in flight order, holds at waypoints.
  for (int32_t i = 0; i < nAwy; ++i) {
    for (int32_t k = 0; k < 10; ++k) {
      const Row& w = wpt(i * 3 + k);
      db.Add(kAirways, {"U" + B26(i, 3), (k + 1) * 10, w[0], w[1],
                        k == 9 ? Field(NV) : Field(r.Below(3600)),
                        k == 9 ? Field(NV) : Field(10 + r.Below(2000)), k == 9 ? "E" : " "});
      if (k < 9) db[kAirways].rows.back()[6] = Field(r.OneIn(2) ? "E" : "V");
    }
  }
  for (int32_t i = 0; i < nHold; ++i) {
    const Row& w = wpt(i * 11 + 1);
    const bool time = r.OneIn(2);
    db.Add(kHoldPatt, {w[0], w[1], "H", r.OneIn(2) ? "L" : "R", r.Below(3600),
                       time ? Field(NV) : Field(30 + r.Below(80)),
                       time ? Field(10 + 5 * r.Below(2)) : Field(NV),
                       r.OneIn(4) ? Field(NV) : Field(1000 * (3 + r.Below(20)))});
  }

  // Alternates: one to three for every third airport.
  for (int32_t i = 0; i < nApt; i += 3) {
    const Row& apt = db[kAirport].rows[static_cast<size_t>(i)];
    const int32_t count = 1 + r.Below(3);
    for (int32_t k = 1; k <= count; ++k) {
      const Row& alt = db[kAirport].rows[static_cast<size_t>((i + k) % nApt)];
      db.Add(kAltDest, {apt[0], apt[1], alt[0], alt[1], 20 + r.Below(400),
                        k == 1 ? Field(TextOf(apt[0]) + TextOf(alt[0])) : Field(NV)});
    }
  }

  // MORA cells: latitude bands from N40 northwards, 24 cells from W002
  // east; over the world (the dense region), cells spread evenly over the
  // one-degree grid of S60 to N72 (of the region; at most one a cell), the
  // sample's own cells left to the sample.
  if (world) {
    std::set<std::pair<double, double>> own;
    for (const Row& row : sample[kMora].rows) own.insert({std::get<double>(*row[0]), std::get<double>(*row[1])});
    const int32_t south = static_cast<int32_t>(dense ? kDenseSouth : kWorldSouth);
    const int32_t west = static_cast<int32_t>(dense ? kDenseWest : -180.0);
    const int32_t cols = dense ? static_cast<int32_t>(kDenseEast - kDenseWest) : 360;
    const int32_t cells = cols * static_cast<int32_t>(dense ? kDenseNorth - kDenseSouth : kWorldNorth - kWorldSouth);
    const int32_t step = std::max<int32_t>(1, cells / nMora);
    for (int32_t j = 0, added = 0; j < cells && added < nMora; j += step) {
      const double lat = (south + j / cols) * 60.0, lng = (j % cols + west) * 60.0;
      if (own.count({lat, lng})) continue;
      db.Add(kMora, {lat, lng, r.OneIn(13) ? -1 : 10 + r.Below(150)});
      ++added;
    }
  } else {
    for (int32_t i = 0; i < nMora; ++i) {
      const int32_t band = i / 24, cell = i % 24;
      db.Add(kMora, {(40 + band) * 60.0, (cell - 2) * 60.0,
                     r.OneIn(13) ? -1 : 10 + r.Below(150)});
    }
  }

  // Over the world, the sample's rows after the generated ones, its links
  // to the rows of the relation they name.
  if (world) {
    int32_t before[kTemplateCount];
    for (int t = 0; t < kTemplateCount; ++t) before[t] = static_cast<int32_t>(db[t].rows.size());
    auto templateOf = [](const std::string& name) {
      for (int t = 0; t < kTemplateCount; ++t)
        if (name == SchemaTemplate(t).name) return t;
      return -1;
    };
    for (int t = 0; t < kTemplateCount; ++t)
      for (Row row : sample[t].rows) {
        for (Field& f : row)
          if (f && std::holds_alternative<Link>(*f)) {
            Link& l = std::get<Link>(*f);
            const int lt = templateOf(l.relation);
            if (lt >= 0) l.number += before[lt];
          }
        db.Add(t, row);
      }
  }

  g.listing = WriteListing(db, o);
  return g;
}

Generated MakeUpdate(const navdb::NavDb& base, uint32_t seed, int32_t changes, const Options& o) {
  Rng r{seed * 2246822519u + 7u};
  Generated g;
  g.db = base;
  static const int kTpls[] = {kWaypoint, kNdb, kAirways, kHoldPatt};
  std::set<std::pair<int, size_t>> gone;
  std::vector<std::pair<int, Row>> added;
  for (int32_t i = 0; static_cast<int32_t>(g.changes.size()) < changes && i < 4 * changes + 16;
       ++i) {
    const int tpl = kTpls[i % 4];
    const std::vector<Row>& rows = base[tpl].rows;
    if (rows.empty()) continue;
    int32_t action = r.Below(3);  // 0 D, 1 C + B, 2 B
    if (action == 1 && static_cast<int32_t>(g.changes.size()) + 2 > changes) action = 2;
    if (action < 2) {
      size_t row = static_cast<size_t>(r.Below(static_cast<int32_t>(rows.size())));
      if (!gone.insert({tpl, row}).second) continue;
      g.changes.push_back({tpl, rows[row], action == 0 ? 'D' : 'C'});
      if (action == 1) {
        Row moved = rows[row];
        const int32_t step = 1 + r.Below(40);
        if (tpl == kWaypoint || tpl == kNdb)
          moved[2] = std::get<double>(*moved[2]) + 0.25 * step;  // moved north
        else if (tpl == kAirways)
          moved[1] = std::get<int32_t>(*moved[1]) + step * 100;  // renumbered
        else
          moved[4] = (std::get<int32_t>(*moved[4]) + step) % 3600;  // new inbound course
        g.changes.push_back({tpl, moved, 'B'});
        added.push_back({tpl, moved});
      }
    } else {
      Row fresh = rows.at(static_cast<size_t>(r.Below(static_cast<int32_t>(rows.size()))));
      fresh[0] = "Z" + B26(i, 3);  // no generated ident begins with Z
      g.changes.push_back({tpl, fresh, 'B'});
      added.push_back({tpl, fresh});
    }
  }
  // Removal keeps the order of what stays; additions come at the end.
  for (int tpl : kTpls) {
    std::vector<Row> kept;
    const std::vector<Row>& rows = base[tpl].rows;
    for (size_t k = 0; k < rows.size(); ++k)
      if (!gone.count({tpl, k})) kept.push_back(rows[k]);
    g.db[tpl].rows = kept;
  }
  // Lines are printed section by section: additions in that order.
  for (int tpl : kTpls)
    for (const auto& [t, row] : added)
      if (t == tpl) g.db[tpl].rows.push_back(row);
  g.listing = WriteUpdateListing(g.changes, o);
  return g;
}

}  // namespace navlisting
