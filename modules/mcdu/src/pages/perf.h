// The PERF pages in the catalogue (TAKE OFF, CLB, CRZ, DES, APPR, GO AROUND)
// and what their handlers share: each handler works on one plan's pages and
// descriptors, so the secondary plan's twins bind the same code to their plan.
#pragma once
#include <cstdint>

#include "mcdu/catalog.h"

namespace mcdu {

void FillPerfTakeOff(const Catalog& cat);
void FillPerfClb(const Catalog& cat);
void FillPerfCrz(const Catalog& cat);
void FillPerfDes(const Catalog& cat);
void FillPerfAppr(const Catalog& cat);
void FillPerfGoAround(const Catalog& cat);
// The secondary plan's twins (SEC PERF TAKE OFF to GO AROUND).
void FillSecPerfTakeOff(const Catalog& cat);
void FillSecPerfClb(const Catalog& cat);
void FillSecPerfCrz(const Catalog& cat);
void FillSecPerfDes(const Catalog& cat);
void FillSecPerfAppr(const Catalog& cat);
void FillSecPerfGoAround(const Catalog& cat);

// The MCDU's own cells of the PERF pages (McduState::Perf).
enum PerfCell : int32_t {
  kCellActMode, kCellMgdSpd, kCellMgdMach, kCellDestUtc, kCellDestEfob, kCellStepIdent,
  kCellStepLevel, kCellStepTime, kCellStepDist, kCellSelMach, kCellSelSpd, kCellPredTime,
  kCellPredDist, kCellCount
};

}  // namespace mcdu
