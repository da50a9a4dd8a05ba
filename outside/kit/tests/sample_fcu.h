// A small FCU-like record for the kit's tests.
#pragma once
#include <cstdint>

#include "fmgs/shared_record.h"

struct SFcuSample {
  SharedRecordHeader Header;
  int32_t lFcuStd;
  double dSelSpd;
  void (*FcuSetLamp)(int32_t lamp, int32_t on);
  double (*FcuGetSelSpd)();
  int32_t (*FcuShowText)(const char* text, double value);
};
FMGS_RECORD_BOUNDS(SFcuSample, lFcuStd, FcuShowText)

