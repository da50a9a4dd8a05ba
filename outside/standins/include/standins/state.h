// The record members each stand-in's state file keeps (pxkit::StateField
// tables, in record order). Pointers are never kept; the bounds bytes cFirst
// and cEnd are the layout test's, not state. Words other modules use as a
// count or an index carry their range.
#pragma once
#include <cstddef>

#include "pxkit/module.h"
#include "records/fcu.h"
#include "records/ihm.h"
#include "records/manettes.h"
#include "records/pfd.h"
#include "records/radionav.h"

namespace standins {

// The arguments after the kind fill the rest of StateField by position: element count, number of
// structs, step in bytes between structs, lowest value, highest value. A range can therefore only
// be given with the two middle ones written out, as 1 and 0 for a plain member. ModeND's 2, 1, 0,
// 0, 5 reads as two longs, one struct, no step, values 0 to 5. The kind is pasted behind
// pxkit::StateKind, so kLong here is not the FieldKind of the script tables.
#define PX_STATE(R, m, kind, ...) \
  ::pxkit::StateField { offsetof(R, m), ::pxkit::StateKind::kind, __VA_ARGS__ }
// Member m of each of the n structs S of array a in record R.
#define PX_STATE_IN(R, a, S, n, m, kind, count) \
  ::pxkit::StateField { offsetof(R, a) + offsetof(S, m), ::pxkit::StateKind::kind, count, n, sizeof(S) }

// lLastEvent is kept although it is a pulse: after a restore ScriptedModule::Init settles the
// script on the record, so the next Step finds the restored event unchanged and puts it back to 0.
// Fmgs02Init likewise copies the restored selections into g_left, or they would pass for values
// preset before a pull. ModeND is held to the selector positions 0 to 5, while RangeND gives only
// the lower bound 0, its values being distances such as 40 or 320. The service pointers
// FcuResetMode and FcuSetWindowMode have no entry, since Fmgs02Init sets them at every call.
inline constexpr pxkit::StateField kFcuState[] = {
    PX_STATE(SFcu, lSpdManaged, kLong, 1),
    PX_STATE(SFcu, dSelSpd, kDouble, 1),
    PX_STATE(SFcu, dSelMach, kDouble, 1),
    PX_STATE(SFcu, dSelAlt, kDouble, 1),
    PX_STATE(SFcu, lHdgTrkSel, kLong, 1),
    PX_STATE(SFcu, lPbState, kLong, FCU_PB_COUNT),
    PX_STATE(SFcu, lLastEvent, kLong, 1),
    PX_STATE(SFcu, cFcuState, kByte, 4),
    PX_STATE(SFcu, dSelHdg, kDouble, 1),
    PX_STATE(SFcu, dSelTrk, kDouble, 1),
    PX_STATE(SFcu, dSelVs, kDouble, 1),
    PX_STATE(SFcu, dSelFpa, kDouble, 1),
    PX_STATE(SFcu, lFcuVertSel, kLong, 1),
    PX_STATE(SFcu, dBaro, kDouble, 2),
    PX_STATE(SFcu, ModeND, kLong, 2, 1, 0, 0, 5),
    PX_STATE(SFcu, RangeND, kLong, 2, 1, 0, 0),
    PX_STATE(SFcu, lAffND, kLong, 2),
    PX_STATE(SFcu, lTurnWord, kLong, 1),
    PX_STATE(SFcu, lCanalRadio1, kLong, 2, 1, 0, 0, 2),
    PX_STATE(SFcu, lCanalRadio2, kLong, 2, 1, 0, 0, 2),
    PX_STATE(SFcu, lBaroInHg, kLong, 2, 1, 0, 0, 1)};

inline constexpr pxkit::StateField kManettesState[] = {
    PX_STATE(SManettes, lLeverPos, kLong, 2, 1, 0, LEVER_REVERSE, LEVER_TOGA),
    PX_STATE(SManettes, lEngineRunning, kLong, 2),
    PX_STATE(SManettes, lAthrOffPb, kLong, 2),
    PX_STATE(SManettes, lFlapsLever, kLong, 1, 1, 0, 0, 4),
    PX_STATE(SManettes, lSpdBrkLever, kLong, 1, 1, 0, 0, 4),
    PX_STATE(SManettes, lNorthRefSw, kLong, 1),
    PX_STATE(SManettes, lGearDown, kLong, 1)};

// The PFD's record holds services only: its file keeps the stand-in's own words.
inline constexpr pxkit::StateField kPfdState[] = {PX_STATE(SPfd, cFirst, kByte, 0)};

// Both entries stop after the element count, so the number of structs, the step and the range are
// left to StateField's defaults.
inline constexpr pxkit::StateField kIhmState[] = {PX_STATE(SIhm, wIhmOption, kWord, 1),
                                                  PX_STATE(SIhm, wIhmPause, kWord, 1)};

// An entry made with PX_STATE_IN covers one member across all six structs, not one struct: szIcao
// of NavAid[2] lies at the entry's offset plus 2 * sizeof(RadNavTuned). The 6 is written by hand,
// so a change of either array's length must be followed here, and for DeselNavaid also in the
// range 0 to 6 of lNbDeselNavaids, which lets the count reach six full entries and no more.
// Members of the nested Ils2 need no step, as offsetof takes the dotted name directly.
inline constexpr pxkit::StateField kRadioNavState[] = {
    PX_STATE(SRadioNav, lSide, kLong, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, szIdent, kText, 5),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, szIcao, kText, 3),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, lValid, kLong, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, dFreq, kDouble, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, lType, kLong, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, dLat, kDouble, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, dLong, kDouble, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, dDmeDist, kDouble, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, dBearing, kDouble, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, lCrs, kLong, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, lCrsSet, kLong, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, lIdentOk, kLong, 1),
    PX_STATE_IN(SRadioNav, NavAid, RadNavTuned, 6, lDisplay, kLong, 1),
    PX_STATE(SRadioNav, lIlsTuned, kLong, 1),
    PX_STATE(SRadioNav, szIlsIdent, kText, 5),
    PX_STATE(SRadioNav, szIlsIcao, kText, 3),
    PX_STATE(SRadioNav, lIlsCrsValid, kLong, 1),
    PX_STATE(SRadioNav, lIlsType, kLong, 1),
    PX_STATE(SRadioNav, dIlsFreq, kDouble, 1),
    PX_STATE(SRadioNav, lIlsRecv, kLong, 1),
    PX_STATE(SRadioNav, dIlsDist, kDouble, 1),
    PX_STATE(SRadioNav, dIlsDmeDist, kDouble, 1),
    PX_STATE(SRadioNav, Ils2.lIlsTuned, kLong, 1),
    PX_STATE(SRadioNav, Ils2.szIlsIdent, kText, 5),
    PX_STATE(SRadioNav, Ils2.szIlsIcao, kText, 3),
    PX_STATE(SRadioNav, Ils2.lIlsCrsValid, kLong, 1),
    PX_STATE(SRadioNav, Ils2.lIlsType, kLong, 1),
    PX_STATE(SRadioNav, Ils2.dIlsFreq, kDouble, 1),
    PX_STATE(SRadioNav, Ils2.dIlsCrs, kDouble, 1),
    PX_STATE(SRadioNav, Ils2.lIlsRecv, kLong, 1),
    PX_STATE(SRadioNav, Ils2.dIlsDist, kDouble, 1),
    PX_STATE(SRadioNav, Ils2.dIlsDmeDist, kDouble, 1),
    PX_STATE(SRadioNav, lDualIls, kLong, 1),
    PX_STATE(SRadioNav, lVorCorr, kLong, 2),
    PX_STATE(SRadioNav, dVorDev, kDouble, 2),
    PX_STATE(SRadioNav, lNbDeselNavaids, kLong, 1, 1, 0, 0, 6),
    PX_STATE_IN(SRadioNav, DeselNavaid, RadNavDesel, 6, szIdent, kText, 5),
    PX_STATE_IN(SRadioNav, DeselNavaid, RadNavDesel, 6, szIcao, kText, 3),
    PX_STATE_IN(SRadioNav, DeselNavaid, RadNavDesel, 6, lType, kLong, 1),
    PX_STATE_IN(SRadioNav, DeselNavaid, RadNavDesel, 6, dLat, kDouble, 1),
    PX_STATE_IN(SRadioNav, DeselNavaid, RadNavDesel, 6, dLong, kDouble, 1),
    PX_STATE(SRadioNav, dIlsCrs, kDouble, 1),
    PX_STATE(SRadioNav, dLocDev, kDouble, 1),
    PX_STATE(SRadioNav, lLocValid, kLong, 1),
    PX_STATE(SRadioNav, dGsDev, kDouble, 1),
    PX_STATE(SRadioNav, lGsValid, kLong, 1),
    PX_STATE(SRadioNav, lGpsPrimary, kLong, 1),
    PX_STATE(SRadioNav, dLocAngle, kDouble, 1),
    PX_STATE(SRadioNav, dIlsDecl, kDouble, 1),
    PX_STATE(SRadioNav, dVorDecl, kDouble, 2),
    PX_STATE(SRadioNav, lVorDeclValid, kLong, 2),
    PX_STATE(SRadioNav, lAdfBfo, kLong, 2),
    PX_STATE(SRadioNav, lNavMode, kLong, 1, 1, 0, 0, 8),
    PX_STATE(SRadioNav, lAccClass, kLong, 1),
    PX_STATE(SRadioNav, lAccHigh, kLong, 1),
    PX_STATE(SRadioNav, dRequiredAcc, kDouble, 1),
    PX_STATE(SRadioNav, dEstimatedAcc, kDouble, 1)};

#undef PX_STATE
#undef PX_STATE_IN

}  // namespace standins
