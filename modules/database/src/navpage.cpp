// The values of each side's NAVAID pages and the dfNavaid fields that show
// them; the handlers sit with the pilot-stored navaids.
#include <cstring>

#include "database/core.h"

namespace database {

namespace {

NavaidPageValues g_page[2];

// Field i of the side's 16: format and start state (field 0 the stored
// count, 1 the index shown, 2 to 4 the ident of the three pages, 5 to 15
// latitude to range).
struct PageField {
  int32_t lFormat;
  int32_t lState;
};
constexpr PageField kFields[16] = {
    {FMT_INT, FIELD_VALUE},       {FMT_INT, FIELD_VALUE},     {FMT_TEXT, FIELD_BOXES},
    {FMT_TEXT, FIELD_BOXES},      {FMT_TEXT, FIELD_BOXES},    {FMT_LATITUDE, FIELD_BOXES},
    {FMT_LONGITUDE, FIELD_BOXES}, {FMT_TEXT, FIELD_BOXES},    {FMT_BEARING, FIELD_BOXES},
    {FMT_INT, FIELD_BOXES},       {FMT_RUNWAY, FIELD_BOXES},  {FMT_MAG_VAR, FIELD_BOXES},
    {FMT_FREQUENCY, FIELD_BOXES}, {FMT_INT, FIELD_BOXES},     {FMT_INT, FIELD_BOXES},
    {FMT_INT, FIELD_BOXES},
};

void* Value(int32_t field, int32_t side) {
  SDatabase& r = Rec();
  NavaidPageValues& v = g_page[side];
  switch (field) {
    case 0: return &r.lNbStoredNavaids;
    case 1: return &r.lNavaidIdx[side];
    case 2: case 3: case 4: return v.szNavaidIdent;
    case 5: return &v.dNavaidLat;
    case 6: return &v.dNavaidLong;
    case 7: return v.szNavaidClass;
    case 8: return &v.NavaidBrg;
    case 9: return &v.lNavaidCat;
    case 10: return v.szNavaidRwy;
    case 11: return &v.dNavaidMagVar;
    case 12: return &v.dNavaidFreq;
    case 13: return &v.lNavaidElev;
    case 14: return &v.lNavaidRangeCode;
    default: return &v.lNavaidRange;
  }
}

}  // namespace

NavaidPageValues& NavaidPage(int32_t side) { return g_page[side == 1 ? 1 : 0]; }

void InitNavaidPage() {
  std::memset(g_page, 0, sizeof g_page);
  SDatabase& r = Rec();
  static_assert(sizeof r.dfNavaid / sizeof r.dfNavaid[0] == 2 * 16, "16 NAVAID fields a side");
  for (int32_t i = 0; i < 16; ++i)
    for (int32_t s = 0; s < 2; ++s)
      r.dfNavaid[2 * i + s] = DataField{0, kFields[i].lState, kFields[i].lFormat, Value(i, s),
                                        NavaidFieldHandler(i)};
}

}  // namespace database
