// Builds the flight plans of the tests element by element.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>

#include "planner/core.h"

// Appends an element of a type at the end of the plan's list, with its ident
// and position; returns it.
inline EleFpln* Add(FPLN& p, int32_t lType, const char* szIdent, double dLat, double dLong) {
  EXPECT_EQ(InsEleFpln(&p.lNbL, p.L, lType, p.lNbL), 0);
  EleFpln* e = p.L[p.lNbL - 1];
  std::snprintf(e->szIdent, sizeof e->szIdent, "%s", szIdent);
  e->dLat = dLat;
  e->dLong = dLong;
  return e;
}
