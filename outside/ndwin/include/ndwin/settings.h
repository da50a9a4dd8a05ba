// The driver's settings, FMGS.INI section [ND_WIN]:
//   output = window | png | dump | none   (default: window on a real display, else none)
//   folder = where PNG and dump files go   (default: the installation root)
//   every  = one frame out of so many cycles, 1..100000 (default 1)
//   size   = window or image side in pixels, 64..4096 (default 768)
// A value that cannot be taken gives one line and its default.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ndwin {

enum class Output : int32_t { kWindow, kPng, kDump, kNone };

struct Settings {
  std::optional<Output> output;  // none: the key is absent (the display decides)
  std::string folder;
  int32_t every = 1;
  int32_t size = 768;
};

Settings ReadSettings(const std::string& iniFile, const std::string& rootDir,
                      std::vector<std::string>* lines);
// The output without a key: a window on a real display, else none.
Output OutputOf(const Settings& s, bool onScreen);

}  // namespace ndwin
