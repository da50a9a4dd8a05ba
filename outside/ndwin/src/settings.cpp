/*
 * Turns the ND_WIN section of the ini text into a Settings value. It starts from the defaults with
 * root as the folder and replaces a field only when its key holds an acceptable value; a refused
 * value leaves the field as it was and adds one line to the report, if the caller passed a list.
 * The output alone may stay unset, and OutputOf then settles it from whether there is a screen.
 */
#include "ndwin/settings.h"

#include <cctype>

#include "px/profile.h"

namespace ndwin {
namespace {

constexpr const char* kSection = "ND_WIN";

struct OutputName {
  const char* name;
  Output output;
};
constexpr OutputName kOutputs[] = {
    {"window", Output::kWindow}, {"png", Output::kPng}, {"dump", Output::kDump},
    {"none", Output::kNone}};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole decimal number in [lo, hi], or nothing.
std::optional<int32_t> Whole(const std::string& v, int32_t lo, int32_t hi) {
  // Nine digits at most stay below 2^31, so stoi cannot overflow. The digit test that follows also
  // turns away signs, points and spaces: "-5" and "1.5" give nothing.
  if (v.empty() || v.size() > 9) return std::nullopt;
  for (char c : v)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const int32_t n = std::stoi(v);
  if (n < lo || n > hi) return std::nullopt;
  return n;
}

void Refuse(std::vector<std::string>* lines, const char* key, const std::string& value,
            const std::string& used) {
  if (lines)
    lines->push_back("[ND_WIN] " + std::string(key) + "=" + value + " cannot be taken, " + used +
                     " used\n");
}

}  // namespace

Settings ReadSettings(const std::string& ini, const std::string& root,
                      std::vector<std::string>* lines) {
  Settings s;
  s.folder = root;
  if (auto v = px::profile::Get(ini, kSection, "output")) {
    const std::string l = Lower(*v);
    for (const OutputName& o : kOutputs)
      if (l == o.name) s.output = o.output;
    // A word that matches no table entry leaves the optional empty, which OutputOf later reads as
    // no choice made.
    if (!s.output) Refuse(lines, "output", *v, "the default output");
  }
  if (auto v = px::profile::Get(ini, kSection, "folder")) {
    if (v->empty())
      Refuse(lines, "folder", *v, "the installation folder");
    else
      s.folder = *v;
  }
  if (auto v = px::profile::Get(ini, kSection, "every")) {
    if (auto n = Whole(*v, 1, 100000))
      s.every = *n;
    else
      Refuse(lines, "every", *v, "1");
  }
  if (auto v = px::profile::Get(ini, kSection, "size")) {
    if (auto n = Whole(*v, 64, 4096))
      s.size = *n;
    else
      Refuse(lines, "size", *v, "768");
  }
  return s;
}

Output OutputOf(const Settings& s, bool onScreen) {
  if (s.output) return *s.output;
  return onScreen ? Output::kWindow : Output::kNone;
}

}  // namespace ndwin
