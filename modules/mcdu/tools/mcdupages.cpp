// px-mcdupages [--list NAME --pages N] FOLDER SOURCE...: writes the page
// list (A330A340.INI unless --list names another, e.g. A320S.INI) and one
// TEXT page file per page source into FOLDER; page numbers go from 0 to N - 1
// (142 unless --pages says). A malformed source, or two sources for one page
// or one name, stops it with the file and line named and nothing written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "mcdu/page_source.h"

namespace {

constexpr int32_t kDefaultPages = 142;
constexpr const char* kDefaultList = "A330A340.INI";

bool WriteFile(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f || !(f << text) || !f.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string list = kDefaultList;
  int32_t kPages = kDefaultPages;
  int first = 1;
  while (first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0) {
    const std::string opt = argv[first], value = argv[first + 1];
    if (opt == "--list" && value.size() > 4 && value.find('/') == std::string::npos) {
      list = value;
    } else if (opt == "--pages") {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || n < 1 || n > 1000) {
        std::fprintf(stderr, "--pages %s: not a page count\n", value.c_str());
        return 2;
      }
      kPages = static_cast<int32_t>(n);
    } else {
      std::fprintf(stderr, "%s %s: unknown option\n", opt.c_str(), value.c_str());
      return 2;
    }
    first += 2;
  }
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: px-mcdupages [--list NAME --pages N] FOLDER SOURCE...\n");
    return 2;
  }
  const std::string folder = argv[first];
  const std::string listName = list.substr(0, list.size() - 4);
  std::vector<mcdu::PageSource> pages;
  std::map<int32_t, std::string> byPage;
  std::map<std::string, std::string> byName;
  for (int i = first + 1; i < argc; ++i) {
    std::ifstream f(argv[i], std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "%s:0: cannot be read\n", argv[i]);
      return 1;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    mcdu::PageSource page;
    std::string err;
    if (!mcdu::ReadPageSource(ss.str(), argv[i], kPages, page, err)) {
      std::fprintf(stderr, "%s\n", err.c_str());
      return 1;
    }
    if (page.name.empty() || page.name == listName) {
      std::fprintf(stderr, "%s:0: no usable page file name\n", argv[i]);
      return 1;
    }
    auto [at, fresh] = byPage.emplace(page.lPage, argv[i]);
    if (!fresh) {
      std::fprintf(stderr, "%s:0: page %d already given by %s\n", argv[i], page.lPage, at->second.c_str());
      return 1;
    }
    auto [nat, nfresh] = byName.emplace(page.name, argv[i]);
    if (!nfresh) {
      std::fprintf(stderr, "%s:0: file name %s.INI already taken by %s\n", argv[i], page.name.c_str(),
                   nat->second.c_str());
      return 1;
    }
    pages.push_back(page);
  }
  ::mkdir(folder.c_str(), 0755);
  for (const mcdu::PageSource& p : pages) {
    if (!WriteFile(folder + "/" + p.name + ".INI", mcdu::PageFileText(p))) {
      std::fprintf(stderr, "%s/%s.INI: cannot be written: %s\n", folder.c_str(), p.name.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  // The list last: a list never names a page file not yet written.
  if (!WriteFile(folder + "/" + list, mcdu::PageListText(pages))) {
    std::fprintf(stderr, "%s/%s: cannot be written: %s\n", folder.c_str(), list.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}
