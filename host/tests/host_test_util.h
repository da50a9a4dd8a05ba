// Helpers shared by the host-services tests.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "pxtest/test_host.h"

// The lines of a text file, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Whether the whole text matches the regular expression (RegexMatch), or
// some part of it does (RegexSearch): regex_util.cpp.
bool RegexMatch(const std::string& text, const std::string& pattern);
bool RegexSearch(const std::string& text, const std::string& pattern);
