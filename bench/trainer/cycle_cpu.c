/* Preloaded into the trainer (fmgshost) by bench/trainer-cycle.sh: the CPU
 * time its main thread spends between two of its cycle sleeps, which is
 * one host cycle (the modules, the window drivers and the events they
 * pump). A sleep of the main thread asked for at least PX_CYCLE_SLEEP_MS
 * (default 20) ends a cycle; shorter ones (a window waiting for its frame)
 * do not. At the end the first PX_CYCLE_SKIP cycles (default 10: the
 * restore, the windows opening) are dropped and one line goes to the file
 * PX_CYCLE_CPU_OUT (else stderr): "cycles N median M ms p99 P ms max X ms
 * over5 K". PX_CYCLE_CPU_ALL names a file for every cycle's figure, one a
 * line. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

enum { kMax = 1 << 20 };
static double g_cpu[kMax];
static long g_n;
static double g_from = -1;
static double g_minSleep = 0.020;

static double ThreadCpu(void) {
  struct timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static int MainThread(void) { return syscall(SYS_gettid) == getpid(); }

static double Seconds(const struct timespec* t) { return (double)t->tv_sec + (double)t->tv_nsec * 1e-9; }

/* Before a sleep of `asked` seconds on the main thread. */
static void Before(double asked) {
  if (!MainThread() || asked < g_minSleep) return;
  const double now = ThreadCpu();
  if (g_from >= 0 && g_n < kMax) g_cpu[g_n++] = now - g_from;
  g_from = -1;
}

static void After(double asked) {
  if (!MainThread() || asked < g_minSleep) return;
  g_from = ThreadCpu();
}

__attribute__((constructor)) static void Setup(void) {
  const char* ms = getenv("PX_CYCLE_SLEEP_MS");
  if (ms && *ms) g_minSleep = atof(ms) / 1000.0;
}

int nanosleep(const struct timespec* req, struct timespec* rem) {
  static int (*real)(const struct timespec*, struct timespec*);
  if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
  const double asked = req ? Seconds(req) : 0;
  Before(asked);
  const int r = real(req, rem);
  After(asked);
  return r;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
  static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
  if (!real) real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
  double asked = req ? Seconds(req) : 0;
  if (req && (flags & TIMER_ABSTIME)) {
    struct timespec now;
    clock_gettime(clock, &now);
    asked -= Seconds(&now);
  }
  Before(asked);
  const int r = real(clock, flags, req, rem);
  After(asked);
  return r;
}

static int Less(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

__attribute__((destructor)) static void Report(void) {
  const char* skipText = getenv("PX_CYCLE_SKIP");
  const long skip = skipText && *skipText ? atol(skipText) : 10;
  if (!MainThread() || g_n <= skip) return;
  double* v = g_cpu + skip;
  const long n = g_n - skip;
  const char* all = getenv("PX_CYCLE_CPU_ALL");
  if (all && *all) {
    FILE* f = fopen(all, "w");
    for (long i = 0; f && i < n; ++i) fprintf(f, "%.4f\n", v[i] * 1e3);
    if (f) fclose(f);
  }
  long over = 0;
  for (long i = 0; i < n; ++i) over += v[i] > 5e-3;
  qsort(v, (size_t)n, sizeof *v, Less);
  long p99 = (long)(0.99 * (double)n);
  if (p99 >= n) p99 = n - 1;
  const char* out = getenv("PX_CYCLE_CPU_OUT");
  FILE* f = out && *out ? fopen(out, "w") : NULL;
  fprintf(f ? f : stderr, "cycles %ld median %.2f ms p99 %.2f ms max %.2f ms over5 %ld\n", n, v[n / 2] * 1e3,
          v[p99] * 1e3, v[n - 1] * 1e3, over);
  if (f) fclose(f);
}
