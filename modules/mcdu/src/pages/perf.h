// The PERF pages in the catalogue (TAKE OFF, CLB, CRZ, DES, APPR, GO AROUND)
// and what their handlers share: each handler works on one plan's pages and
// descriptors, so the secondary plan's twins bind the same code to their plan.
#pragma once
#include <cstdint>

#include <cstddef>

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

// PERF APPR, both editions. The approach name from its type and the stored
// ident (its first character the type letter; type 0 shows the ident as
// stored; an unknown type is reported and becomes 0). CONF3 / FULL on the
// MCDU texts 0 and 1 (lFull 1: FULL). The QNH mask of this side's baro unit.
// The entry check: a one-part wind entry while the wind shows brackets
// (FORMAT ERROR), MDA without its label or the MDH label lPrMdh (-1: none),
// DH without its label (NOT ALLOWED); -1 accepts.
void PerfApprName(int32_t& lType, const char* szIdent, size_t nIdent, char* szOut, size_t nOut, bool bSec);
void PerfLdgConf(int32_t lFull);
void PerfQnhMask(int32_t lPage, int32_t lField);
int32_t PerfApprCheck(const DataField& windDir, int32_t lPrMdh, int32_t lSlot);

}  // namespace mcdu
