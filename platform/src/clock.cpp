/*
 * Supplies tick counts and calendar time through one replaceable source, g_source, which starts as
 * the system clock; setting null brings that back. Local time is derived from the source's UTC, so
 * a replaced source governs it too. A source set here is not owned and must outlive its use.
 */
#include "px/clock.h"

#include <ctime>

namespace px {

namespace {

class SystemClock : public ClockSource {
 public:
  uint32_t TickMs() override {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    // Keeps the low 32 bits: the count wraps after about 49.7 days, and an unsigned difference
    // stays right across one wrap.
    return static_cast<uint32_t>(ms);
  }
  SystemTime Utc() override {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    ::gmtime_r(&ts.tv_sec, &tm);
    SystemTime st;
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    st.wYear = static_cast<uint16_t>(tm.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(tm.tm_wday);
    st.wDay = static_cast<uint16_t>(tm.tm_mday);
    st.wHour = static_cast<uint16_t>(tm.tm_hour);
    st.wMinute = static_cast<uint16_t>(tm.tm_min);
    st.wSecond = static_cast<uint16_t>(tm.tm_sec);
    st.wMilliseconds = static_cast<uint16_t>(ts.tv_nsec / 1000000);
    return st;
  }
};

SystemClock g_system;
ClockSource* g_source = &g_system;

}  // namespace

uint32_t TickMs() { return g_source->TickMs(); }
SystemTime UtcNow() { return g_source->Utc(); }

SystemTime LocalNow() {
  SystemTime u = g_source->Utc();
  std::tm tm{};
  tm.tm_year = u.wYear - 1900;
  tm.tm_mon = u.wMonth - 1;
  tm.tm_mday = u.wDay;
  tm.tm_hour = u.wHour;
  tm.tm_min = u.wMinute;
  tm.tm_sec = u.wSecond;
  const time_t t = ::timegm(&tm);
  std::tm lt{};
  if (t == static_cast<time_t>(-1) || !::localtime_r(&t, &lt)) return u;
  // Starts from the UTC value to keep its milliseconds, which tm cannot carry.
  SystemTime st = u;
  st.wYear = static_cast<uint16_t>(lt.tm_year + 1900);
  st.wMonth = static_cast<uint16_t>(lt.tm_mon + 1);
  st.wDayOfWeek = static_cast<uint16_t>(lt.tm_wday);
  st.wDay = static_cast<uint16_t>(lt.tm_mday);
  st.wHour = static_cast<uint16_t>(lt.tm_hour);
  st.wMinute = static_cast<uint16_t>(lt.tm_min);
  st.wSecond = static_cast<uint16_t>(lt.tm_sec);
  return st;
}
void SetClockSource(ClockSource* source) { g_source = source ? source : &g_system; }

}  // namespace px
