// A stand-in FCU library made with the kit.
#include "pxkit/module.h"
#include "sample_fcu.h"

inline void FillFcuSample(SFcuSample& r) {
  r.lFcuStd = 1;
  r.dSelSpd = 250.0;
  PXKIT_STUB(r, SFcuSample, FcuSetLamp);
  PXKIT_STUB(r, SFcuSample, FcuGetSelSpd);
  PXKIT_STUB(r, SFcuSample, FcuShowText);
}

PXKIT_EXPORT_MODULE(02, SFcuSample, fmgs::kModFcu, FillFcuSample)
