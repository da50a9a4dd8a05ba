// Linked into the test programs that fly the closed-loop rig: each envelope
// fault a flight meets fails the test that flies it.
#include <gtest/gtest.h>

#include "closedloop/flight_rig.h"

namespace {
const bool g_installed = [] {
  closedloop::Envelope::SetDefaultHandler([](const std::string& what) { ADD_FAILURE() << what; });
  return true;
}();
}  // namespace
