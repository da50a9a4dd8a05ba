// The regular-expression checks of the host-services tests (declared in
// host_test_util.h), compiled once for both editions' test programs:
// std::regex's templates cost several seconds of compile time in every file
// that instantiates them.
#include <regex>
#include <string>

bool RegexMatch(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

bool RegexSearch(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}
