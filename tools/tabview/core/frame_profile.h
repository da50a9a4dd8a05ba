// The viewer's profile: the frame placement (section "Window size") and the
// list of recently opened files, in Tabview.ini of the user's configuration
// folder (px::profile::UserProfilePath).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tabview {

inline constexpr const char* kPlacementSection = "Window size";
inline constexpr const char* kRecentSection = "Recent File List";
inline constexpr int32_t kRecentCount = 4;

struct Placement {
  int32_t left = 10, top = 10, right = 300, bottom = 400;  // normal position
  bool icon = false;  // minimised
  bool max = true;    // maximised, or restores to maximised
  bool tool = true;
  bool status = true;
};

// Four numbers at character positions 1, 6, 11 and 16 (the "%04d %04d %04d
// %04d" layout); false when the text does not hold them.
bool ParseRect(const std::string& text, int32_t out[4]);
std::string FormatRect(const Placement& p);

Placement LoadPlacement(const std::string& iniPath);
bool SavePlacement(const std::string& iniPath, const Placement& p);

// How the frame is shown at start.
enum class ShowAs { Normal, Minimised, Maximised };
ShowAs StartState(const Placement& p);

// The placement to write for a frame in the given state.
Placement PlacementOf(int32_t left, int32_t top, int32_t right, int32_t bottom, bool minimised,
                      bool maximised, bool restoresMaximised, bool tool, bool status);

std::vector<std::string> LoadRecent(const std::string& iniPath);
bool SaveRecent(const std::string& iniPath, const std::vector<std::string>& files);
// Puts `path` first, without duplicates, keeping at most kRecentCount.
void AddRecent(std::vector<std::string>& files, const std::string& path);

}  // namespace tabview
