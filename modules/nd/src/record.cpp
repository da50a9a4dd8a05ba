// The display record's presets, the module state's start values and the
// text helpers every builder writes through.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "nd/core.h"

namespace nd {

namespace {

void Preset(NdText& t, uint8_t cByte, const char* szText) {
  t.cByte = cByte;
  SetText(t, "%s", szText);
}

}  // namespace

void SetText(NdText& t, const char* szFormat, ...) {
  va_list ap;
  va_start(ap, szFormat);
  std::vsnprintf(t.szText, sizeof t.szText, szFormat, ap);
  va_end(ap);
}

void EmptyText(NdText& t) { t.szText[0] = 0; }

void ResetState(NdState& st) { st = NdState{}; }

void PresetDisplay(SNdDisplay& d) {
  std::memset(&d, 0, sizeof d);
  d.fWinX = -580.0f;
  d.fWinY = -330.0f;
  for (NdPoint& p : d.SidePos) p = {-580.0f, -330.0f};
  d.lWinState = 1;
  for (NdPoint& p : d.RwyMark) p.y = -1000.0f;
  d.fWindAngle = -1.0f;
  Preset(d.txtGs, 3, "---");
  Preset(d.txtTas, 3, "---");
  Preset(d.txtWindDir, 4, "--- ");
  Preset(d.txtWindSpd, 3, "---");
  Preset(d.txtToEta, 5, "00:00");
  Preset(d.txtToIdent, 7, "       ");
  Preset(d.txtToBrg, 3, "");
  Preset(d.txtToDist, 5, "     ");
  Preset(d.txtToUnit, 2, "  ");
  Preset(d.txtAppr, 8, "");
  Preset(d.txtRangeOuter, 3, "240");
  Preset(d.txtRangeInner, 3, "160");
  d.lMora = -1;
  Preset(d.txtXtk, 3, "   ");
  for (NdSymbol& s : d.NdSymbols) {
    s.x = -30.0f;
    s.y = 10.0f;
    s.Text[0].cByte = NDC_222;
    for (int32_t i = 1; i < nd_traits::kSymbolTexts; ++i) s.Text[i].cByte = NDC_219;
  }
  for (int32_t i = 0; i < nd_traits::kNavItems; ++i) {
    NdNavItem& it = d.NavItems[i];
    it.x = -50.0f;
    it.y = -100.0f;
    it.Text.cByte = i < 5 ? NDC_220 : NDC_219;
  }
  for (int32_t i = 1; i < nd_traits::kRoutePts - 1; ++i) d.lRouteStyle[i] = 1;
  for (NdNavItem& f : d.FixItems) {
    f.Text.cByte = NDC_217;
    f.lSymbol = NDS_WAYPOINT;
  }
  d.fVorCrsPtr = -45.0f;
  d.txtDevFreq.cByte = d.txtDevCrs.cByte = d.txtDevIdent.cByte = NDC_219;
  d.fNeedle[0] = 60.0f;
  d.fNeedle[1] = 300.0f;
  static constexpr uint8_t kRadioColours[5] = {NDC_222, 0, NDC_222, NDC_217, NDC_220};
  for (int32_t i = 0; i < nd_traits::kRadioTexts; ++i) d.RadioText[i].cByte = kRadioColours[i % 5];
  Preset(d.txtSelHdg, 3, "");
  d.lTrueColour = NDC_220;
  d.txtGridHdg.cByte = NDC_217;
  d.fGsDev = 100.0f;
  d.fGsScale[0] = -80.0f;
  d.fGsScale[1] = 80.0f;
  d.lNavColour[0] = d.lNavColour[1] = NDC_220;
  d.lRadioColour[0] = d.lRadioColour[1] = NDC_222;
  static constexpr int32_t kScale[7] = {219, 219, 222, 222, 219, 220, 222};
  std::memcpy(d.lScaleColour, kScale, sizeof kScale);
}

void FormatXtk(NdText& t, double dXtk) {
  if (!std::isfinite(dXtk)) {
    EmptyText(t);
    return;
  }
  if (dXtk < -99.9)
    SetText(t, "99.9L");
  else if (dXtk < 0.0)
    SetText(t, "%.1fL", -dXtk);
  else if (dXtk < 99.9)
    SetText(t, "%.1fR", dXtk);
  else
    SetText(t, "99.9R");
  t.cByte = dXtk <= 0.0 ? 1 : 0;
}

void FormatEta(NdText& t, double dPredTimeMin) {
  // The minutes are converted to an integer: only a time that fits one is shown.
  if (!std::isfinite(dPredTimeMin) || dPredTimeMin < 0.0 || dPredTimeMin >= 2147483647.0) {
    EmptyText(t);
    return;
  }
  const int32_t lMin = static_cast<int32_t>(dPredTimeMin);
  SetText(t, "%2d:%02d", static_cast<int>(lMin / 60), static_cast<int>(lMin % 60));
}

void FormatDist(NdText& t, double dDistNm) {
  if (dDistNm <= 20.0)
    SetText(t, "%5.1f", dDistNm);
  else
    SetText(t, "%4.0f ", dDistNm);
}

double NormHdg360(double h) {
  double r = std::fmod(h, 360.0);
  if (r < -0.0005) r += 360.0;
  return std::fmod(r, 360.0);
}

}  // namespace nd
