/*
 * Turns the frame's position and state, and the recent file names, into profile entries and back.
 * Loading falls back to defaults for missing or damaged placement values, while both save paths
 * first make sure the profile's folder exists. The placement travels as fixed-column text, so the
 * formatter and the parser must agree on the columns. Nothing is cached here: callers hold the
 * placement and the list between calls.
 */
#include "frame_profile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "px/profile.h"

namespace tabview {

bool ParseRect(const std::string& text, int32_t out[4]) {
  static const size_t kPos[4] = {0, 5, 10, 15};  // 1-based 1, 6, 11, 16
  for (int i = 0; i < 4; ++i) {
    size_t p = kPos[i];
    // Also guards the read of text[q] below, since q starts at p.
    if (p >= text.size()) return false;
    size_t q = p;
    if (text[q] == '-' || text[q] == '+') ++q;
    // A sign uses one of the four characters, so "-005" gives -5, and a sign with no digit after
    // it fails. Entries of out before the failing one are already overwritten.
    size_t digits = q;
    while (q < text.size() && q < p + 4 && text[q] >= '0' && text[q] <= '9') ++q;
    if (q == digits) return false;
    out[i] = px::profile::ParseInt(std::string_view(text).substr(p, q - p));
  }
  return true;
}

std::string FormatRect(const Placement& p) {
  char buf[64];
  // The width is a minimum: values from -999 to 9999 fill exactly four characters and keep the
  // columns ParseRect reads.
  std::snprintf(buf, sizeof buf, "%04d %04d %04d %04d", p.left, p.top, p.right, p.bottom);
  return buf;
}

Placement LoadPlacement(const std::string& ini) {
  Placement p;
  std::string rect = px::profile::GetString(ini, kPlacementSection, "Rect", "0010 0010 0300 0400");
  int32_t r[4];
  // A damaged value or an empty rectangle keeps the default position.
  if (ParseRect(rect, r) && r[2] > r[0] && r[3] > r[1]) {
    p.left = r[0];
    p.top = r[1];
    p.right = r[2];
    p.bottom = r[3];
  }
  p.icon = px::profile::GetInt(ini, kPlacementSection, "Icon", 0) != 0;
  p.max = px::profile::GetInt(ini, kPlacementSection, "Max", 1) != 0;
  p.tool = px::profile::GetInt(ini, kPlacementSection, "Tool", 1) != 0;
  p.status = px::profile::GetInt(ini, kPlacementSection, "Status", 1) != 0;
  return p;
}

namespace {

bool EnsureFolder(const std::string& ini) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(ini).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // The error code decides, because create_directories also returns false for a folder that
  // already exists.
  return !ec;
}

}  // namespace

bool SavePlacement(const std::string& ini, const Placement& p) {
  if (!EnsureFolder(ini)) return false;
  bool ok = px::profile::Write(ini, kPlacementSection, "Rect", FormatRect(p).c_str());
  // The &= does not short-circuit, so the remaining keys are still written after one fails.
  ok &= px::profile::Write(ini, kPlacementSection, "Icon", p.icon ? "1" : "0");
  ok &= px::profile::Write(ini, kPlacementSection, "Max", p.max ? "1" : "0");
  ok &= px::profile::Write(ini, kPlacementSection, "Tool", p.tool ? "1" : "0");
  ok &= px::profile::Write(ini, kPlacementSection, "Status", p.status ? "1" : "0");
  return ok;
}

ShowAs StartState(const Placement& p) {
  // Minimised wins over max, which then only tells what the frame restores to.
  if (p.icon) return ShowAs::Minimised;
  return p.max ? ShowAs::Maximised : ShowAs::Normal;
}

Placement PlacementOf(int32_t left, int32_t top, int32_t right, int32_t bottom, bool minimised,
                      bool maximised, bool restoresMaximised, bool tool, bool status) {
  Placement p;
  p.left = left;
  p.top = top;
  p.right = right;
  p.bottom = bottom;
  if (minimised) {
    p.icon = true;
    p.max = restoresMaximised;
  } else {
    p.icon = false;
    p.max = maximised;
  }
  p.tool = tool;
  p.status = status;
  return p;
}

std::vector<std::string> LoadRecent(const std::string& ini) {
  std::vector<std::string> files;
  for (int32_t i = 1; i <= kRecentCount; ++i) {
    std::string key = "File" + std::to_string(i);
    std::string v = px::profile::GetString(ini, kRecentSection, key, "");
    // Empty slots are skipped, so File1 and File3 alone load as two adjacent entries.
    if (!v.empty()) files.push_back(v);
  }
  return files;
}

namespace {

// A read trims the blanks around a value and drops one pair of quotes
// around it: a name that would lose either is written inside quotes, which
// the read drops again.
std::string AsWritten(const std::string& v) {
  if (v.empty()) return v;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const bool edges = blank(v.front()) || blank(v.back());
  const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  return edges || quoted ? '"' + v + '"' : v;
}

}  // namespace

bool SaveRecent(const std::string& ini, const std::vector<std::string>& files) {
  if (!EnsureFolder(ini)) return false;
  bool ok = true;
  for (int32_t i = 1; i <= kRecentCount; ++i) {
    std::string key = "File" + std::to_string(i);
    const bool has = i <= static_cast<int32_t>(files.size());
    const std::string v = has ? AsWritten(files[i - 1]) : std::string();
    // Every slot is written, so a shorter list also reaches the old ones: with two files, File3
    // and File4 get null.
    ok &= px::profile::Write(ini, kRecentSection, key.c_str(), has ? v.c_str() : nullptr);
  }
  return ok;
}

void AddRecent(std::vector<std::string>& files, const std::string& path) {
  // Erased before the insert, so the new first entry survives: adding C to A, B, C, D gives C, A,
  // B, D.
  std::erase(files, path);
  files.insert(files.begin(), path);
  if (files.size() > static_cast<size_t>(kRecentCount)) files.resize(kRecentCount);
}

}  // namespace tabview
