// Stand-in for the sound library. Every call is appended to a log: the file
// named by PX_MCI_LOG, else MCI.LOG beside this library. PX_MCI_FAIL lists
// the calls that must fail ("Init", "Play", "Stop", comma-separated, or
// "all"). A WAV file is played with aplay when an audio device is present.
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

pid_t g_player = 0;

std::string LogPath() {
  if (const char* p = std::getenv("PX_MCI_LOG"); p && *p) return p;
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&LogPath), &info) && info.dli_fname) {
    std::string lib = info.dli_fname;
    size_t slash = lib.rfind('/');
    if (slash != std::string::npos) return lib.substr(0, slash + 1) + "MCI.LOG";
  }
  return "MCI.LOG";
}

void Log(const char* call, const char* arg, int32_t result) {
  FILE* f = std::fopen(LogPath().c_str(), "a");
  if (!f) return;
  if (arg)
    std::fprintf(f, "%s '%s' -> %d\n", call, arg, result);
  else
    std::fprintf(f, "%s -> %d\n", call, result);
  std::fclose(f);
}

bool Fails(const char* call) {
  const char* list = std::getenv("PX_MCI_FAIL");
  if (!list) return false;
  std::string s = std::string(",") + list + ",";
  return s.find(",all,") != std::string::npos ||
         s.find(std::string(",") + call + ",") != std::string::npos;
}

bool HaveAudio() {
  struct stat st;
  return ::stat("/dev/snd", &st) == 0 && S_ISDIR(st.st_mode);
}

void StopPlayer() {
  if (g_player > 0) {
    ::kill(g_player, SIGTERM);
    ::waitpid(g_player, nullptr, 0);
    g_player = 0;
  }
}

// Starts aplay on the file without a shell; false when no player starts.
bool StartPlayer(const char* path) {
  StopPlayer();
  if (!HaveAudio()) return false;
  char prog[] = "aplay";
  char quiet[] = "-q";
  std::string file = path;
  char* argv[] = {prog, quiet, file.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "aplay", nullptr, nullptr, argv, environ) != 0) return false;
  g_player = pid;
  return true;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t MCI_Init() {
  int32_t r = Fails("Init") ? 0 : 1;
  Log("MCI_Init", nullptr, r);
  return r;
}

// Non-zero when the sound file exists and could be handed on (played when an
// audio device is present).
__attribute__((visibility("default"))) int32_t MCI_PlayMessage(const char* path) {
  struct stat st;
  int32_t r = 0;
  if (!Fails("Play") && path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode)) {
    StartPlayer(path);
    r = 1;
  }
  Log("MCI_PlayMessage", path ? path : "", r);
  return r;
}

__attribute__((visibility("default"))) int32_t MCI_StopMessage() {
  int32_t r = Fails("Stop") ? 0 : 1;
  if (r) StopPlayer();
  Log("MCI_StopMessage", nullptr, r);
  return r;
}

}  // extern "C"
