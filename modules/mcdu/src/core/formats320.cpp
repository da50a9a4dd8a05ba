// The A320 value formats, by the table of the landed ones they print and
// read as.
#include <cstring>

#include "mcdu/formats.h"

namespace mcdu {

int32_t A320Format(int32_t lCode) {
  switch (lCode) {
    case 1: case 9: return 1;
    case 2: return 2;
    case 3: case 7: case 19: return 3;
    case 4: return 4;
    case 5: return 5;
    case 8: return 11;
    case 10: return 13;
    case 12: return 15;
    case 13: return 16;
    case 16: return 19;
    case 17: return 20;
    case 18: return 25;
    default: return 9;
  }
}

void FormatA320Value(const ValueContext& ctx, char* szMask, int32_t lCode, int32_t lState,
                     const void* pValue) {
  if (lCode != 17 || lState != FIELD_VALUE || pValue == nullptr) {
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
