// Members that both editions' MODELAV records declare in the same order.
#pragma once
#include <cstdint>

// The characteristic speeds of a weight (kt CAS): F, S, green dot, and VLS
// in the landing configuration asked.
struct ModelAvCharSpeeds {
  double dF, dS, dGreenDot, dVls;
};

// The economy (managed) speeds of a weight, cost index and cruise level:
// CAS (kt) and Mach of the climb, the cruise and the descent.
struct ModelAvEconSpeeds {
  double dClbCas, dClbMach, dCrzCas, dCrzMach, dDesCas, dDesMach;
};

// The performance-speed services both editions' records declare after their
// other services: the characteristic speeds by weight (t) and landing
// configuration (0 CONF3, 1 FULL), the economy speeds by weight (t), cost
// index (0..999) and cruise flight level. Both write into *out.
#define MODELAV_SPEED_SERVICES                                                                     \
  void (*GetCharSpeeds)(double weight, int32_t ldgConf, ModelAvCharSpeeds* out);                   \
  void (*GetEconSpeeds)(double weight, int32_t costIndex, int32_t crzFl, ModelAvEconSpeeds* out);

// The aircraft state and the services up to GetMaxAlt, the same in both
// editions' records.
#define MODELAV_STATE_AND_SERVICES \
  double dLatitude, dLongitude; /* minutes of arc, north and east positive */                      \
  double dPressAlt;             /* ft (pressure altitude; PLANNER writes the origin elevation) */  \
  double dRadioAlt;             /* ft above the ground; above 0 = airborne */                      \
  double dAltitude;             /* ft */                                                           \
  double dHeading, dTrack;      /* degrees true */                                                 \
  double dBank, dDrift;         /* degrees (bank right positive; drift = track - heading) */       \
  double dFpa;                  /* flight path angle, degrees */                                   \
  int32_t lAcState;             /* MODELAV_STATE_* of modelav.h */                                 \
  double dCas;                  /* kt */                                                           \
  double dMach;                                                                                    \
  double dVertSpd;              /* ft/min */                                                       \
  double dGroundSpeed, dTas;    /* kt */                                                           \
  double dSpdTrend;             /* kt: CAS gained in the next 10 s at the present rate */          \
  double dTurnRadius;           /* NM, turn radius at the present TAS and 25 degrees of bank */    \
  double dTurnRateAc;           /* degrees per second at the present TAS and 25 degrees of bank */ \
  double dVmax, dVls;           /* kt CAS */                                                       \
  double dVminAp;               /* kt CAS, lowest speed the autopilot holds */                     \
  double dWindDir, dWindSpd;    /* degrees true (from), kt */                                      \
  double dGrossWeight, dFob;    /* t */                                                            \
                                                                                                   \
  void (*ModelAvNotifyTakeOff)();                                                                  \
  void (*ModelAvSetPos)(double lat, double lng);                                                   \
  /* Fuel flow in kg per minute for (flight level, phase 4 climb / 5 cruise / */                   \
  /* 6 descent, weight in whole t, Mach x 100). */                                                 \
  double (*GetFuelRate)(int32_t level, int32_t phase, int32_t weight, int32_t machX100);           \
  /* Recomputes the weight-dependent speeds after a weight or fuel entry; the */                   \
  /* word (the caller's plan) is not read. */                                                      \
  void (*ModelAvRecompute)(const void* plan);                                                      \
  double (*GetHoldSpd)(double alt);                     /* kt */                                   \
  double (*GetClbGradient)(double alt, double weight);  /* degrees */                              \
  double (*GetMaxAlt)(double weight);                   /* ft */
