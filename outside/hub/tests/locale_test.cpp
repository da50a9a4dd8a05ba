// Qt started by the hub under a comma-decimal locale leaves numbers in the C
// locale. The locale is compiled here from the system's definitions into a
// folder named by LOCPATH, so the test never depends on installed locales.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pxhub/hub.h"
#include "pxtest/test_host.h"

namespace {

std::string Print(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

TEST(HubLocale, NumbersStayInTheCLocaleAfterQtStarts) {
  pxtest::TempDir dir;
  const std::string cmd = "localedef -i de_DE -f ISO-8859-1 " + (dir / "de_DE.ISO-8859-1") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ::setenv("LOCPATH", dir.Path().c_str(), 1);
  ::setenv("LANG", "de_DE.ISO-8859-1", 1);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_NUMERIC");
  // The locale is there and writes a decimal comma.
  ASSERT_NE(std::setlocale(LC_NUMERIC, ""), nullptr);
  ASSERT_EQ(Print(1.5), "1,5");
  std::setlocale(LC_NUMERIC, "C");

  ASSERT_TRUE(pxhub::Start(nullptr));
  // Qt took the environment's locale; only the numbers were set back.
  EXPECT_STREQ(std::setlocale(LC_MONETARY, nullptr), "de_DE.ISO-8859-1");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(Print(1.5), "1.5");
  pxhub::Stop();
}

}  // namespace
