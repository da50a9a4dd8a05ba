/*
 * Checks library loading by handle and a process-wide clock source that a test can swap.
 */
#include <gtest/gtest.h>

#include "px/clock.h"
#include "px/loader.h"

TEST(Loader, NullHandleFailsAtOnce) {
  EXPECT_EQ(px::GetProc(nullptr, "malloc"), nullptr);
  std::string err;
  EXPECT_EQ(px::LoadLibrary("\\no\\such\\LIB.DLL", &err), nullptr);
  EXPECT_FALSE(err.empty());
}

TEST(Loader, FindsAnExportOfALoadedLibrary) {
  void* h = px::LoadLibrary("libc.so.6");
  // Falls back to a full path when the bare name fails to load.
  if (!h) h = px::LoadLibrary("/lib/x86_64-linux-gnu/libc.so.6");
  ASSERT_NE(h, nullptr);
  EXPECT_NE(px::GetProc(h, "strlen"), nullptr);
  EXPECT_EQ(px::GetProc(h, "no_such_function_here"), nullptr);
  px::FreeLibrary(h);
}

TEST(Clock, ReplaceableSource) {
  px::ManualClock manual;
  manual.tick = 0xFFFFFFF0u;
  px::SetClockSource(&manual);
  EXPECT_EQ(px::TickMs(), 0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 is 0x100000010, whose low 32 bits are 0x10.
  manual.Advance(0x20);
  EXPECT_EQ(px::TickMs(), 0x10u);  // wraps at 32 bits
  EXPECT_EQ(px::UtcNow().wYear, 2026);
  // The source is a local object, so it is unset before it goes out of scope.
  px::SetClockSource(nullptr);
  px::SystemTime st = px::UtcNow();
  EXPECT_GE(st.wYear, 2024);
  EXPECT_LE(st.wMonth, 12);
}
