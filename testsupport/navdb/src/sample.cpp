// The rows of the sample navigation database. Region "XA"/"XB" and every
// ident are invented. REF is N45 E005; "n NM north" means latitude 2700 + n.
#include "navconv/schema.h"
#include "navdb/navdb.h"

namespace navdb {

namespace {

using namespace navconv;

int32_t Cls(const char* text) { return NavaidClassBits(text); }

void Airports(NavDb& db) {
  // IDENT ICAO LAT LONG ELEV MAGVAR SPDLIM SPDLIMALT TRANSALT
  db.Add(kAirport, {"XAOR", "XA", kRefLat, kRefLong, 400, 15, 250, 10000, 5000});  // origin, all
  db.Add(kAirport, {"XADS", "XA", 2820.0, 300.0, 250});  // destination, its elevation alone: 120 NM N
  db.Add(kAirport, {"XADU", "XA", 2730.0, 300.0, 120, -20, NV, NV, 4000});  // 30 NM N
  db.Add(kAirport, {"XADU", "XB", 2900.0, 300.0, 15, 0, NV, NV, 6000});     // same ident, 200 NM N
  db.Add(kAirport, {"XANR", "XA", 2640.0, 300.0, -7, 2000});  // no runway, no procedure: 60 NM S
  db.Add(kAirport, {"XAEQ", "XA", 2750.0, 300.0, 4});         // 50 NM N of REF
  db.Add(kAirport, {"XAEP", "XA", 2650.0, 300.0, 15});        // 50 NM S of REF: equidistant
  db.Add(kAirport, {"XACN", "XA", 2760.0, 240.0, 900, 3000});  // a box corner: N46 E004
}

void Ils(NavDb& db) {
  // IDENT ICAO LAT LONG FREQ MAG CLASS DMEELEV DMEIDENT DMELAT DMELONG BEAR RWYIDENT
  // XAOR 09L: ILS with a co-located DME, category 3, 40 NM.
  db.Add(kIls, {"IOAL", "XA", 2700.0, 301.5, 109.1, 15, Cls("3IT"), 410, "IOAL", 2700.0, 301.5, 900,
                "XAOR09L"});
  // XAOR 09R: plain ILS category 1, true bearing.
  db.Add(kIls, {"IOAR", "XA", 2699.5, 301.5, 110.9, 15, Cls("1 T"), NV, NV, NV, NV, -905,
                "XAOR09R"});
  // XADS 36: ILS whose DME stands apart, followed by its companion DME row.
  db.Add(kIls, {"IDSA", "XA", 2822.0, 300.0, 108.5, 0, Cls("1T"), NV, NV, NV, NV, 3600, "XADS36"});
  db.Add(kIls, {NV, "XA", NV, NV, 108.5, NV, Cls(" D"), 300, "DDSA", 2821.0, 300.0});
  // ILS without latitude: placed at its DME.
  db.Add(kIls, {"IXNL", "XA", NV, NV, 111.7, 0, Cls("0I"), 90, "DXNL", 2640.0, 300.0, 1800, NV});
  // One ident, two areas, one frequency.
  db.Add(kIls, {"IDUP", "XA", 2730.0, 300.5, 110.3, -20, Cls("2 L"), NV, NV, NV, NV, 900,
                "XADU09"});
  db.Add(kIls, {"IDUP", "XB", 2900.0, 300.5, 110.3, 0, Cls("2 L"), NV, NV, NV, NV, 900, "XADU09"});
}

void Runways(NavDb& db) {
  auto ils = [&](const char* ident, const char* icao) -> Field {
    for (size_t i = 0; i < db[kIls].rows.size(); ++i) {
      const Row& r = db[kIls].rows[i];
      if (r[0] && std::get<std::string>(*r[0]) == ident && std::get<std::string>(*r[1]) == icao)
        return Link{"ILS", static_cast<int32_t>(i)};
    }
    return NV;
  };
  // IDENT ICAO LAT LONG LENGTH BEAR THRESHELEV DISPDIST TCH LOCIDENT
  db.Add(kRunway, {"XAOR09L", "XA", 2700.0, 299.5, 9000, 900, 400, 0, 50, ils("IOAL", "XA")});
  db.Add(kRunway, {"XAOR09R", "XA", 2699.5, 299.5, 7000, -905, 398, 300, 50, ils("IOAR", "XA")});
  db.Add(kRunway, {"XAOR27R", "XA", 2699.5, 301.0, 7000, 2700, 396, 0, 50, NV});  // no LOC
  db.Add(kRunway, {"XADS36", "XA", 2819.0, 300.0, 8200, 3600, 250, 0, 50, ils("IDSA", "XA")});
  db.Add(kRunway, {"XADS18", "XA", 2821.0, 300.0, 8200, 1800, 260, NV, 50, NV});  // no DISP DIST
  db.Add(kRunway, {"XADU09", "XA", 2730.0, 299.75, 6000, 900, 120, 0, 45, ils("IDUP", "XA")});
  db.Add(kRunway, {"XADU09", "XB", 2900.0, 299.75, 5000, 900, 15, 0, 45, ils("IDUP", "XB")});
  db.Add(kRunway, {"XACN04", "XA", 2760.0, 240.0, 4000, 400, NV, 0, NV, NV});  // no THRESH ELEV
}

void Vors(NavDb& db) {
  // IDENT ICAO LAT LONG FREQ MAG CLASS DMEELEV DMEIDENT DMELAT DMELONG
  db.Add(kVor, {"XOR", "XA", 2701.0, 300.0, 113.1, 15, Cls("VDT"), 420, "XOR", 2701.0, 300.0});
  db.Add(kVor, {"XDP", "XA", 2730.0, 300.0, 114.5, 10, Cls("VDT"), 100, "XDP", 2730.0, 300.0});
  db.Add(kVor, {"XDP", "XA", 2900.0, 300.0, 114.5, 0, Cls("VDH"), 50, "XDP", 2900.0, 300.0});
  db.Add(kVor, {"XFR", "XA", 3100.0, 300.0, 114.5, 0, Cls("V M"), NV, NV, NV, NV});  // 400 NM N
  // A VOR-DME whose DME stands apart: VOR 30' east of REF, DME 10 NM north of REF.
  db.Add(kVor, {"XSA", "XA", 2700.0, 330.0, 116.2, 0, Cls("VDL"), 200, "XSA", 2710.0, 300.0});
  db.Add(kVor, {"XVT", "XA", 2680.0, 300.0, 112.3, 0, Cls("VTL"), 150, "XVT", 2680.0, 300.0});
  db.Add(kVor, {"XTC", "XA", 2660.0, 300.0, 117.7, 0, Cls(" TU"), 80, "XTC", 2660.0, 300.0});
  db.Add(kVor, {"XDM", "XA", 2620.0, 300.0, 115.0, 0, Cls(" DT"), 60, "XDM", 2620.0, 300.0});
  db.Add(kVor, {"XVV", "XA", 2790.0, 300.0, 112.8, 2000, Cls("V L"), NV, NV, NV, NV});  // true ref
  db.Add(kVor, {"XNB", "XA", 3000.0, 300.0, 113.6, 0, Cls("VDU"), 30, "XNB", 3000.0, 300.0});
}

void Ndbs(NavDb& db) {
  // IDENT ICAO LAT LONG FREQ MAG CLASS AIRPORTIDENT
  db.Add(kNdb, {"XNB", "XA", 2710.0, 300.0, 350.0, 0, Cls("H U")});  // same ident as a VOR
  db.Add(kNdb, {"XOA", "XA", 2702.0, 300.0, 375.0, 15, Cls("H H"), "XAOR"});
  db.Add(kNdb, {"XNC", "XB", 2600.0, 300.0, 350.0, 0, Cls("H L")});
}

void Waypoints(NavDb& db) {
  // IDENT ICAO LAT LONG REGION
  db.Add(kWaypoint, {"XWA01", "XA", 2740.0, 300.0, "ENRT"});
  db.Add(kWaypoint, {"XWA02", "XA", 2780.0, 300.0, "ENRT"});
  db.Add(kWaypoint, {"XWA03", "XA", 2800.0, 300.0, "ENRT"});
  db.Add(kWaypoint, {"XTM01", "XA", 2705.0, 300.0, "XAOR"});  // one terminal ident, two regions
  // I36's first fix, 11 NM before XADS36 on its course: the 3-degree glide path from 1000 ft
  // past the threshold stands at 250 + 11.16 x 318.4 = 3805 ft there, so a final flown level at
  // 3000 ft meets it from below. XTM02, east of XWA03, ends XSTR1 where the VIA XVIA2 turns
  // onto that final: room for a flight leaving the hold (inbound 180) at XWA03 to line up.
  db.Add(kWaypoint, {"XTM01", "XA", 2808.0, 300.0, "XADS"});
  db.Add(kWaypoint, {"XTM02", "XA", 2802.0, 308.0, "XADS"});
  db.Add(kWaypoint, {"XVV", "XA", 2790.5, 300.0, "ENRT"});  // same ident as a VOR
  db.Add(kWaypoint, {"XWDUP", "XA", 2750.0, 300.0, "ENRT"});  // twice in the world
  db.Add(kWaypoint, {"XWDUP", "XA", 3300.0, 300.0, "ENRT"});
  db.Add(kWaypoint, {"XWB01", "XA", 2880.0, 300.0, "ENRT"});  // first fix of XTRS1 and of I36's VIA
  // V36's VIA and missed approach: XVI01, the final approach fix XF036, XMA36.
  db.Add(kWaypoint, {"XVI01", "XA", 2815.0, 306.0, "XADS"});
  db.Add(kWaypoint, {"XF036", "XA", 2811.0, 300.0, "XADS"});
  db.Add(kWaypoint, {"XMA36", "XA", 2830.0, 300.0, "XADS"});
}

void CompanyRoutes(NavDb& db) {
  // IDENT FROM ICAOFROM TO ICAOTO NO INDEX VIA AWY TRANS FIX ICAOFIX SEC CRUISE
  // XAODS01, 6 legs: the whole flight from the SID (the runway is the day's choice) to the
  // ILS 36, its STAR joining the approach through the VIA XVIA2.
  const char* r1 = "XAODS01";
  db.Add(kCoRoute, {r1, "XAOR", "XA", "XADS", "XA", 0, 30, "SID", "XSID1", NV, "XWA01", "XA"});
  db.Add(kCoRoute, {r1, "XAOR", "XA", "XADS", "XA", 1, NV, "AWY", "XA1", NV, "XWA02", "XA"});
  db.Add(kCoRoute,
         {r1, "XAOR", "XA", "XADS", "XA", 2, NV, "DIR", NV, NV, "XWA03", "XA", "E", 35000});
  db.Add(kCoRoute, {r1, "XAOR", "XA", "XADS", "XA", 3, NV, "STR", "XSTR1", NV, "XTM02", "XA"});
  db.Add(kCoRoute, {r1, "XAOR", "XA", "XADS", "XA", 4, NV, "APT", "I36", "XVIA2", "XTM01", "XA"});
  db.Add(kCoRoute, {r1, "XAOR", "XA", "XADS", "XA", 5, NV, "APP", "I36", NV, "XADS", "XA"});
  const char* r2 = "XAODS02";  // 7 legs
  db.Add(kCoRoute,
         {r2, "XAOR", "XA", "XADS", "XA", 0, 50, "SRT", "XSID1", "XTR1", "XWA01", "XA", NV, 33000});
  db.Add(kCoRoute, {r2, "XAOR", "XA", "XADS", "XA", 1, NV, "AWY", "XA1", NV, "XWA02", "xx"});
  db.Add(kCoRoute, {r2, "XAOR", "XA", "XADS", "XA", 2, NV, "INT", NV, NV, "RW36L", "XA", "R"});
  db.Add(kCoRoute,
         {r2, "XAOR", "XA", "XADS", "XA", 3, -10, "DIR", NV, NV, "XWA03", "XA", NV, 37000});
  db.Add(kCoRoute, {r2, "XAOR", "XA", "XADS", "XA", 4, NV, "STR", "XSTR1", NV, "XTM01", "XA"});
  db.Add(kCoRoute, {r2, "XAOR", "XA", "XADS", "XA", 5, NV, "APT", "V36", "XVIA1", "XF036", "XA"});
  db.Add(kCoRoute, {r2, "XAOR", "XA", "XADS", "XA", 6, NV, "APP", "V36", NV, "XADS", "XA"});
}

// A procedure leg: IDENT AIRPORT ICAO TRANS NO FIX ICAOFIX DESC TURN PATH TDV VHF ICAOVHF THETA
// RHO CRS DIST/TIME ALTDESC ALT1 ALT2 TRANSALT SPEEDLIMIT ANGLE TYPE
void Procedures(NavDb& db) {
  auto leg = [&](const char* ident, const char* apt, const char* trans, int32_t no, Field fix,
                 Field turn, const char* path, Field crs, Field dist, Field altDesc, Field alt1,
                 Field alt2, Field speed, int32_t type, Field vhf = NV, Field theta = NV,
                 Field rho = NV, Field angle = NV, Field desc = NV, Field tdv = NV) {
    db.Add(kProc, {ident, apt, "XA", trans[0] ? Field(trans) : NV, no, fix,
                   fix ? Field("XA") : NV, desc, turn, path, tdv, vhf, vhf ? Field("XA") : NV,
                   theta, rho, crs, dist, altDesc, alt1, alt2, 5000, speed, angle, type});
  };
  // SID XSID1: runway part of 09L ending DF XWA01 at or above 5000, then the common part
  // starting DF XWA01 at or above 7000, then an enroute transition. Both DF legs turn left
  // (TURN byte 1; 0 would be a right turn): where the two legs become one, the common part's
  // turn is the one flown, and XWA01 lies north, left of the runway's course.
  leg("XSID1", "XAOR", "RW09L", 10, NV, NV, "CA", 900, NV, 1, 1500, NV, NV, kProcSidRunway);
  leg("XSID1", "XAOR", "RW09L", 20, "XWA01", 1, "DF", NV, NV, 1, 5000, NV, 220, kProcSidRunway);
  leg("XSID1", "XAOR", "", 30, "XWA01", 1, "DF", NV, NV, 1, 7000, NV, NV, kProcSid);
  leg("XSID1", "XAOR", "", 40, "XWA02", NV, "TF", NV, NV, 3, 9000, NV, 250, kProcSid);
  leg("XSID1", "XAOR", "XTR1", 10, "XWA02", NV, "IF", NV, NV, NV, NV, NV, NV, kProcSidTrans);
  leg("XSID1", "XAOR", "XTR1", 20, "XWA03", NV, "TF", NV, NV, 4, 11000, 9000, NV, kProcSidTrans);
  // SID XSID2 for every runway ("ALL") and SID XSID3 for both runways 27 ("RW27B").
  leg("XSID2", "XAOR", "ALL", 10, NV, NV, "VA", 900, NV, 1, 2000, NV, NV, kProcSidRunway);
  leg("XSID2", "XAOR", "", 20, "XWA01", 1, "DF", NV, NV, NV, NV, NV, NV, kProcSid);
  leg("XSID3", "XAOR", "RW27B", 10, "XTM01", 1, "DF", NV, NV, 2, 6000, NV, NV, kProcSidRunway);
  // Engine-out SID of 09L.
  leg("EOS09L", "XAOR", "RW09L", 10, NV, NV, "VA", 900, NV, 1, 1000, NV, NV, kProcEngineOutSid);
  leg("EOS09L", "XAOR", "RW09L", 20, "XOR", 1, "DF", NV, NV, NV, NV, NV, NV, kProcEngineOutSid);
  // STARs of XADS: one for every runway (from the hold fix XWA03 out east to XTM02), one for
  // 36, and a transition.
  leg("XSTR1", "XADS", "ALL", 10, "XWA03", NV, "IF", NV, NV, 5, 10000, 8000, 250, kProcStar);
  leg("XSTR1", "XADS", "ALL", 20, "XTM02", NV, "TF", NV, NV, 2, 8000, NV, NV, kProcStar);
  leg("XSTR2", "XADS", "RW36", 10, "XTM01", NV, "IF", NV, NV, NV, NV, NV, NV, kProcStar);
  leg("XSTR1", "XADS", "XTRS1", 10, "XWB01", NV, "IF", NV, NV, NV, NV, NV, NV, kProcStarTrans);
  // Approaches: ILS with a hold-to-time leg and a course from a VHF, then missed approach.
  leg("I36", "XADS", "", 10, "XTM01", NV, "IF", NV, NV, 3, 3000, NV, NV, kProcIls);
  leg("I36", "XADS", "", 20, "RW36", NV, "CF", 3600, 100, 3, 1500, NV, NV, kProcIls, "IDSA", NV,
      50, -3.0, "G M");
  leg("I36", "XADS", "", 30, "XTM01", 1, "HM", 1800, -10, 1, 3000, NV, NV, kProcIls, "XOR", 1800,
      1150, NV, NV, 1);
  // VOR approach: from the final approach fix to the runway (the missed-approach point), then
  // a climb out to XMA36.
  leg("V36", "XADS", "", 10, "XF036", NV, "IF", NV, NV, 3, 2500, NV, 180, kProcVor);
  leg("V36", "XADS", "", 20, "RW36", NV, "CF", 3600, 80, 3, 300, NV, 160, kProcVor, NV, NV, NV,
      -3.0, "G M");
  leg("V36", "XADS", "", 30, NV, NV, "CA", 3600, NV, 1, 1500, NV, NV, kProcVor);
  leg("V36", "XADS", "", 40, "XMA36", NV, "DF", NV, NV, 1, 4000, NV, NV, kProcVor, NV, NV, NV, NV,
      " E");
  leg("R18", "XADS", "", 10, "XWA03", NV, "TF", NV, NV, 6, 3000, NV, NV, kProcRnav);
  leg("L18", "XADS", "", 10, "XWA03", NV, "CF", -1805, 80, NV, NV, NV, NV, kProcLoc);
  leg("N18", "XADS", "", 10, "XTM01", NV, "CF", 1800, 60, 8, 2500, NV, NV, kProcNdb);
  leg("B36", "XADS", "", 10, "XTM01", NV, "CF", 1800, 60, NV, NV, NV, NV, kProcBackCourse);
  leg("P18", "XADS", "", 10, "XWA02", NV, "TF", NV, NV, NV, NV, NV, NV, kProcApprP);
  // Approach VIA of I36.
  leg("I36", "XADS", "XVIA1", 10, "XWB01", NV, "IF", NV, NV, NV, NV, NV, NV, kProcApprVia);
  leg("I36", "XADS", "XVIA1", 20, "XTM01", 0, "TF", NV, NV, 2, 4000, NV, NV, kProcApprVia);
  // and from XSTR1's last fix XTM02 onto the final at XTM01
  leg("I36", "XADS", "XVIA2", 10, "XTM02", NV, "IF", NV, NV, NV, NV, NV, NV, kProcApprVia);
  leg("I36", "XADS", "XVIA2", 20, "XTM01", NV, "TF", NV, NV, NV, NV, NV, NV, kProcApprVia);
  // Approach VIA of V36: from the STAR's last fix XTM02 to its final approach fix.
  leg("V36", "XADS", "XVIA1", 10, "XTM02", NV, "IF", NV, NV, NV, NV, NV, NV, kProcApprVia);
  leg("V36", "XADS", "XVIA1", 20, "XVI01", NV, "TF", NV, NV, 1, 3000, NV, 200, kProcApprVia);
  leg("V36", "XADS", "XVIA1", 30, "XF036", NV, "TF", NV, NV, 1, 3000, NV, NV, kProcApprVia);
}

void Airways(NavDb& db) {
  // IDENT NO FIX ICAO MAGCOURSE ROUTEDIST WPTCODE. XA1, the company route XAODS01's en-route
  // part: north along E005 from the end of XSID1 to the hold fix of XSTR1.
  db.Add(kAirways, {"XA1", 10, "XWA01", "XA", 0, 400, "E"});
  db.Add(kAirways, {"XA1", 20, "XWA02", "XA", 0, 200, "E"});
  db.Add(kAirways, {"XA1", 30, "XWA03", "XA", 0, 200, "E"});
  // XA8 for the decoders: first fix a waypoint that exists twice, then a VOR, an NDB, an
  // airport, a runway and a fix that is nowhere.
  db.Add(kAirways, {"XA8", 10, "XWDUP", "XA", 1800, 400, "E"});
  db.Add(kAirways, {"XA8", 20, "XVT", "XA", 1800, 200, "V"});
  db.Add(kAirways, {"XA8", 30, "XNB", "XA", 0, 100, "N"});
  db.Add(kAirways, {"XA8", 40, "XADS", "XA", 0, 1100, "A"});
  db.Add(kAirways, {"XA8", 50, "RW36", "XA", 0, 10, "G"});
  db.Add(kAirways, {"XA8", 60, "XNONE", "XA", NV, NV, NV});
}

void Holds(NavDb& db) {
  // IDENT ICAO CODE TURNDIR INBOUND LEGLENGTH LEGTIME ALT
  db.Add(kHoldPatt, {"XWA02", "XA", "H", "R", 3600, NV, 10, 6000});
  db.Add(kHoldPatt, {"XWA03", "XA", "H", "L", 1800, 50, NV, NV});  // no LEG TIME, no ALT
  db.Add(kHoldPatt, {"XOR", "XA", "H", "R", 900, 40, 15, 8000});
}

void Alternates(NavDb& db) {
  // IDENT ICAO IDENTDST ICAODST DST COMPANYROUTE
  db.Add(kAltDest, {"XADS", "XA", "XADU", "XA", 90, "XADSXADU1"});
  db.Add(kAltDest, {"XADS", "XA", "XANR", "XA", 180});
}

void Moras(NavDb& db) {
  // LAT LONG VALUE. Around (2720, 330): N45 E005 and N45 E006 lie within 40 NM, N46 E005
  // and N46 E006 inside the +-40' box but farther than 40 NM.
  db.Add(kMora, {2700.0, 300.0, 45});
  db.Add(kMora, {2700.0, 360.0, 52});
  db.Add(kMora, {2760.0, 300.0, 99});
  db.Add(kMora, {2760.0, 360.0, -1});
  db.Add(kMora, {2640.0, 300.0, 30});
  db.Add(kMora, {2700.0, 240.0, 70});
}

}  // namespace

NavDb SampleNavDb() {
  NavDb db;
  Airports(db);
  Ils(db);
  Runways(db);
  Vors(db);
  Ndbs(db);
  Waypoints(db);
  CompanyRoutes(db);
  Procedures(db);
  Airways(db);
  Holds(db);
  Alternates(db);
  Moras(db);
  return db;
}

}  // namespace navdb
