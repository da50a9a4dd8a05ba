// Sound messages through the sound library bound at Fmgs00Init 1001. When the
// library is missing the services answer their error instead of calling it.
#include <string>

#include "internal.h"
#include "px/path.h"

using namespace fmgsrun;

namespace {

// Longest sound-file path handed to the library, terminator included.
constexpr size_t kPathLimit = 256;

}  // namespace

extern "C" {

int32_t Fmgs00PlayMessage(const char* name) {
  std::string path = px::NativePath(RootDir() + "\\mci\\sound\\" + (name ? name : ""));
  // A longer path would name another file if cut, so it is refused whole.
  if (!name || path.size() >= kPathLimit || !g_sound.play || g_sound.play(path.c_str()) == 0) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_SOUND, "(MCI) Error while playing '%s'\n",
                   path.c_str());
    return ERR_SOUND;
  }
  return 0;
}

int32_t Fmgs00InitMCI(void) {
  if (!g_sound.init || g_sound.init() == 0) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_SOUND_INIT, "Error while initializing MCI\n");
    return ERR_SOUND_INIT;
  }
  return 0;
}

int32_t Fmgs00StopMessage(void) {
  if (!g_sound.stop || g_sound.stop() == 0) {
    Fmgs00NewsSend(fmgs::kModFmgsrun, ERR_SOUND, "(MCI) Error while stopping sound.\n");
    return ERR_SOUND;
  }
  return 0;
}

}  // extern "C"
