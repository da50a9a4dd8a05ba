// Edition constants of STEERER: the mode and armed codes the shared steps
// test by name, the speed and level limits, the prompt title, the FCU baro
// codes and the state file's version and size. Shared code reads these
// instead of testing the edition.
//
//   namespace tr = steerer_traits;
//   if (st.rec.cVertMode == tr::kVertLand) ...
//   if constexpr (tr::kA320) ...
#pragma once
#include <cstdint>

namespace steerer_traits {

#ifdef FMGS_EDITION_A320
inline constexpr bool kA320 = true;
// Vertical modes (cVertMode).
inline constexpr uint8_t kVertTakeOff = 1, kVertVs = 2, kVertClb = 3, kVertDes = 4,
                         kVertOpenClb = 5, kVertOpenDes = 6, kVertExpClb = 7, kVertExpDes = 8,
                         kVertFpa = 9, kVertAlt = 10, kVertAltCapture = 11, kVertCrzAlt = 12,
                         kVertCstrAlt = 13, kVertCstrCapture = 14, kVertGsCapture = 15,
                         kVertGsTrack = 16, kVertFinal = 18, kVertFlare = 19, kVertRollOut = 20,
                         kVertLand = 21;
// The descent a climb beyond 100 NM hands over to: glide slope and land
// (and 17, tested but never set).
inline constexpr uint8_t kVertCrzCapture = 0xFD;  // none: the cruise level is captured in 11
inline constexpr uint8_t kVertFarDescent[] = {16, 17, 21};
inline constexpr uint8_t kVertLastCode = 21;
// Lateral modes (cLatMode); no back course.
inline constexpr uint8_t kLatRwy = 1, kLatRwyTrk = 2, kLatHdg = 3, kLatTrk = 4, kLatNav = 5,
                         kLatApprPath = 6, kLatLocCapture = 7, kLatLocTrack = 8, kLatGaTrack = 9;
inline constexpr uint8_t kLatLastCode = 9;
// The localizer modes run from kLatLocCapture to this one.
inline constexpr uint8_t kLatLastLoc = kLatLocTrack;
// Armed codes: cAltArmed 0..4, cVertArmed 0, 5 (glide slope), 6 (final),
// cLatArmed 0, 1 (localizer), 2 (approach path), 3 (NAV); no back course.
inline constexpr uint8_t kAltArmedLast = 4;
inline constexpr uint8_t kVertArmedGs = 5, kVertArmedFinal = 6;
inline constexpr uint8_t kLatArmedLoc = 1, kLatArmedBackCourse = 0xFF, kLatArmedApprPath = 2,
                         kLatArmedNav = 3;
inline constexpr uint8_t kLatArmedLast = 3;
// Speeds, kt: the descent speed-constraint limit and the frozen approach
// speed when none.
inline constexpr double kNoSpdLimitKt = 350.0;
// Highest cruise level an FCU altitude gives, ft.
inline constexpr double kMaxCrzAltFt = 39000.0;
// The steepest path (degrees) the managed and open descents fly for their
// speed away from VLS; near it they steepen on.
inline constexpr double kDescentSteepestDeg = -7.0;
// The flattest path (degrees) a climb mode flies for its speed: the
// A320's climbs hold level at least.
inline constexpr double kClimbLeastDeg = 0.0;
inline constexpr const char* kPromptTitle = "A320 FMGS Pilotrix";
// FCU baro events of side 1 (mode change, setting) and side 2, the baro
// modes of cFcuState[1..2] (the second one is QFE) and the altitude holds.
inline constexpr int32_t kBaroEvt1Mode = 11, kBaroEvt1Set = 12, kBaroEvt2Mode = 19, kBaroEvt2Set = 20;
inline constexpr uint8_t kBaroModeQnh = 2, kBaroModeQfe = 3;
inline constexpr uint8_t kAltHold1 = 10, kAltHold2 = 12;
// The thrust lever whose detent the thrust-mode column reads (0 the first).
inline constexpr int kThrColumnLever = 0;
// State file 16.
inline constexpr double kStateVersion = 3.206;
inline constexpr int32_t kStateSize = 777;
#else
inline constexpr bool kA320 = false;
inline constexpr uint8_t kVertTakeOff = 1, kVertVs = 2, kVertClb = 3, kVertDes = 4,
                         kVertOpenClb = 5, kVertOpenDes = 6, kVertFpa = 7, kVertAlt = 8,
                         kVertAltCapture = 9, kVertCrzAlt = 10, kVertCrzCapture = 11,
                         kVertCstrAlt = 12, kVertCstrCapture = 13, kVertGsCapture = 14,
                         kVertGsTrack = 15, kVertFinal = 17, kVertFlare = 18, kVertRollOut = 19,
                         kVertLand = 20;
inline constexpr uint8_t kVertExpClb = 0xFE, kVertExpDes = 0xFF;  // no expedite modes
inline constexpr uint8_t kVertFarDescent[] = {15, 16, 20};
inline constexpr uint8_t kVertLastCode = 20;
inline constexpr uint8_t kLatRwy = 1, kLatRwyTrk = 2, kLatHdg = 3, kLatTrk = 4, kLatNav = 5,
                         kLatApprPath = 6, kLatLocCapture = 7, kLatLocTrack = 8, kLatBcCapture = 9,
                         kLatBcTrack = 10, kLatGaTrack = 11;
inline constexpr uint8_t kLatLastCode = 11;
inline constexpr uint8_t kLatLastLoc = kLatBcTrack;
inline constexpr uint8_t kAltArmedLast = 6;
inline constexpr uint8_t kVertArmedGs = 7, kVertArmedFinal = 8;
inline constexpr uint8_t kLatArmedLoc = 1, kLatArmedBackCourse = 2, kLatArmedApprPath = 3, kLatArmedNav = 4;
inline constexpr uint8_t kLatArmedLast = 4;
inline constexpr double kNoSpdLimitKt = 330.0;
inline constexpr double kMaxCrzAltFt = 41000.0;
inline constexpr double kDescentSteepestDeg = -6.0;
inline constexpr double kClimbLeastDeg = 0.5;
inline constexpr const char* kPromptTitle = "A330/A340 FMGS Pilotrix";
inline constexpr int32_t kBaroEvt1Mode = 13, kBaroEvt1Set = 14, kBaroEvt2Mode = 22, kBaroEvt2Set = 23;
inline constexpr uint8_t kBaroModeQnh = 1, kBaroModeQfe = 2;
inline constexpr uint8_t kAltHold1 = 8, kAltHold2 = 10;
inline constexpr int kThrColumnLever = 1;
inline constexpr double kStateVersion = 5.0;
inline constexpr int32_t kStateSize = 801;
#endif

}  // namespace steerer_traits
