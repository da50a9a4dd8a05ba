// The A320 value formats (their codes and kinds in records/mcdu_formats.h),
// each printed and read as one of the other edition's formats.
#include <cstring>

#include "mcdu/formats.h"
#include "records/mcdu_formats.h"

namespace mcdu {

int32_t A320Format(int32_t lCode) {
  switch (lCode) {
    case F320_INT: case F320_LEVEL: return 1;
    case F320_SIGNED: return 2;
    case F320_TEXT: case F320_TEXT_7: case F320_TEXT_19: return 3;
    case F320_LATITUDE: return 4;
    case F320_LONGITUDE: return 5;
    case F320_EAST_WEST: return 11;
    case F320_HOURS_MINUTES: return 13;
    case F320_RAW: return 15;
    case F320_LEFT_RIGHT: return 16;
    case F320_SPEED_MACH: return 19;
    case F320_ALTITUDE: return 20;
    case F320_PRESSURE: return 25;
    default: return 9;
  }
}

void FormatA320Value(const ValueContext& ctx, char* szMask, int32_t lCode, int32_t lState,
                     const void* pValue) {
  if (lCode != F320_ALTITUDE || lState != FIELD_VALUE || pValue == nullptr) {
    FormatFieldValue(ctx, szMask, A320Format(lCode), lState, pValue);
    return;
  }
  // The altitude: a flight level above the transition altitude ("FL" and
  // the hundreds of feet over the rest of the mask), else the feet.
  const int32_t v = *static_cast<const int32_t*>(pValue);
  szMask[kMaskSize - 1] = 0;
  if (ctx.lTransAlt > 0 && ctx.lTransAlt < v && std::strlen(szMask) > 2) {
    const int32_t fl = v / 100;
    char rest[kMaskSize] = {};
    std::strcpy(rest, szMask + 2);
    FormatFieldValue(ctx, rest, 1, FIELD_VALUE, &fl);
    szMask[0] = 'F';
    szMask[1] = 'L';
    std::strcpy(szMask + 2, rest);
    return;
  }
  FormatFieldValue(ctx, szMask, 1, FIELD_VALUE, &v);
}

int32_t ParseA320Entry(const ValueContext& ctx, int32_t lField, int32_t lNbField,
                       const DataField* pField, char* szText, void* pValue) {
  if (pField == nullptr) return ParseEntry(ctx, lField, lNbField, pField, szText, pValue);
  DataField mapped = *pField;
  mapped.lFormat = A320Format(pField->lFormat);
  return ParseEntry(ctx, lField, lNbField, &mapped, szText, pValue);
}

}  // namespace mcdu
