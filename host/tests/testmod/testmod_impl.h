// Body of a test module; TESTMOD_SELF is its number, TESTMOD_PEER the module
// it binds at Init 1005.
#pragma once
#include <cstdlib>

#include "fmgs/module.h"
#include "testmod_record.h"

namespace {

STestMod g_rec;
fmgs::ModuleSide g_side(TESTMOD_SELF);
STestMod* g_peer = nullptr;

// One routine for both directions: code 1004 saves, 1001 restores.
int32_t Transfer(int32_t code) {
  // A nonzero answer to code - 1 (1003 on a save, 1000 on a restore) returns at once, without the
  // code + 1 call.
  if (int32_t r = Fmgs00SaveLoad(code - 1, TESTMOD_SELF, nullptr, 0)) return r;
  double version = 1.0;
  int32_t r = Fmgs00SaveLoad(code, TESTMOD_SELF, &version, sizeof version);
  if (!r) r = Fmgs00SaveLoad(code, TESTMOD_SELF, &g_rec.lCycles, sizeof g_rec.lCycles);
  if (!r) r = Fmgs00SaveLoadTab(code, TESTMOD_SELF, &g_rec.pTab, &g_rec.lTabSize);
  // Called even when a block failed; its own result is dropped so that r keeps the first error.
  Fmgs00SaveLoad(code + 1, TESTMOD_SELF, nullptr, 0);
  return r;
}

int32_t ModInit(int32_t code, HostRecord* host) {
  switch (code) {
    case INIT_START:
      // Freed before the reset below overwrites the pointer; on the first start it is null and
      // free does nothing.
      std::free(g_rec.pTab);
      g_rec = STestMod{};
      g_rec.lPeerCycles = -1;
      g_peer = nullptr;
      return g_side.Start(host, &g_rec);
    case INIT_BIND:
      return g_side.Bind(TESTMOD_PEER, &g_peer);
    case INIT_SAVE:
      return Transfer(SL_WRITE);
    case INIT_RESTORE:
      return Transfer(SL_READ);
    case INIT_END:
      std::free(g_rec.pTab);
      // Nulled so that the free of a later INIT_START does not release the same table twice.
      g_rec.pTab = nullptr;
      g_rec.lTabSize = 0;
      g_peer = nullptr;
      return 0;
    default:
      return 0;
  }
}

int32_t ModExec(int32_t code) {
  if (!g_side.Runs(code)) return 0;
  ++g_rec.lCycles;
  // Reads the peer's live record, so run order shows: with both counts at 4, the first module to
  // run reads 4, the second 5.
  g_rec.lPeerCycles = g_peer ? g_peer->lCycles : -1;
  return 0;
}

int32_t ModTest(int32_t caller, void* first, void* last) { return g_side.Test(caller, first, last); }

}  // namespace
