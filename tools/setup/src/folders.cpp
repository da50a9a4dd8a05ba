/*
 * Gathers the places a folder can be picked from (the root, the home folder, mounted media) and
 * keeps a tree of the folders below one of them. DiskFolders reads the disk; FolderBrowser reaches
 * it through the FolderSource interface. Open picks the root for the current path, ShowRoot builds
 * its first level, and ExpandAlong then opens the path component by component, filling each level
 * when it is first needed. The path and the selected node are separate state: Select sets both,
 * while ExpandAlong moves only the selection.
 */
#include "pxsetup/folders.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pxsetup/combo.h"

namespace px::setup {

namespace fs = std::filesystem;

namespace {

std::string WorkingFolder() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string("/") : p.string();
}

std::string Join(const std::string& folder, const std::string& name) {
  // A folder that already ends in a slash gets no second one: "/" and "home" give "/home", "/mnt"
  // and "usb" give "/mnt/usb".
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Mount points as /proc/mounts writes them (blanks and the like as \ooo).
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    auto octal = [&](size_t k) { return s[i + k] >= '0' && s[i + k] <= '7'; };
    // Needs a backslash and three octal digits in full, so a short or odd sequence is copied as it
    // stands. "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
    if (s[i] == '\\' && i + 3 < s.size() && octal(1) && octal(2) && octal(3)) {
      out.push_back(static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
      i += 3;
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

// Compares whole components: "/mnt/a/x" is under "/mnt/a", "/mnt/ab" is not, because the character
// after the match must be a slash. An empty folder contains nothing.
bool PathUnder(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

std::vector<FolderRoot> DiskFolders::Roots() {
  std::vector<FolderRoot> roots{{"/", "/"}};
  if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(home))
    roots.push_back({fs::path(home).filename().string(), home});
  std::ifstream mounts("/proc/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream in(line);
    std::string device, point;
    if (!(in >> device >> point)) continue;
    point = Unescape(point);
    for (const char* under : {"/media/", "/mnt/", "/run/media/"})
      if (point.rfind(under, 0) == 0 && point.size() > std::string(under).size())
        roots.push_back({fs::path(point).filename().string(), point});
  }
  return roots;
}

std::vector<std::string> DiskFolders::SubFolders(const std::string& path) {
  std::vector<std::string> names;
  // With an error code the iterator does not throw; an unreadable folder or a failing step ends
  // the loop and the names found so far are returned.
  std::error_code ec;
  for (fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_directory(e2)) names.push_back(it->path().filename().string());
  }
  return names;
}

// Stops at the first subfolder, so it costs less than SubFolders when Fill only needs to know
// whether a child can be opened.
bool DiskFolders::HasSubFolders(const std::string& path) {
  std::error_code ec;
  for (fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_directory(e2)) return true;
  }
  return false;
}

FolderBrowser::FolderBrowser(FolderSource& source) : source_(source), path_(WorkingFolder()) {}

bool FolderBrowser::SetStartFolder(const std::string& path) {
  if (path.size() > kPathMax) return false;
  path_ = path;
  return true;
}

int32_t FolderBrowser::RootOf(const std::string& path) const {
  // The root with the longest leading match; else the last entry.
  int32_t best = -1;
  size_t bestLength = 0;
  for (size_t i = 0; i < roots_.size(); ++i) {
    const std::string& r = roots_[i].path;
    if (PathUnder(path, r) && (best < 0 || r.size() > bestLength)) {
      best = static_cast<int32_t>(i);
      bestLength = r.size();
    }
  }
  return best >= 0 ? best : static_cast<int32_t>(roots_.size()) - 1;
}

// The order matters: ShowRoot overwrites path_, so the start is copied first, and rootShown_ is
// reset because ShowRoot ignores a root that is already shown.
void FolderBrowser::Open() {
  const std::string start = path_;
  roots_ = source_.Roots();
  rootShown_ = -1;
  ShowRoot(RootOf(start));
  ExpandAlong(start);
  path_ = start;  // showing the root changed it
}

void FolderBrowser::ShowRoot(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(roots_.size()) || index == rootShown_) return;
  // Cleared before the tree is replaced, as it may point to a node that is about to be destroyed.
  selected_ = nullptr;
  top_ = FolderNode{};
  top_.path = roots_[static_cast<size_t>(index)].path;
  Fill(top_);
  path_ = top_.path;
  rootShown_ = index;
}

void FolderBrowser::Fill(FolderNode& node) {
  node.children.clear();
  std::vector<std::string> names = source_.SubFolders(node.path);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = CompareNoCase(a, b);
    // Names that differ only in case fall back to a plain comparison, which keeps their order
    // fixed.
    return c != 0 ? c < 0 : a < b;
  });
  for (const std::string& n : names) {
    auto child = std::make_unique<FolderNode>();
    child->name = n;
    child->path = Join(node.path, n);
    child->hasChildren = source_.HasSubFolders(child->path);
    // Children point back to this node, so a filled node must stay at its address.
    child->parent = &node;
    node.children.push_back(std::move(child));
  }
  node.filled = true;
}

void FolderBrowser::Expand(FolderNode& node) {
  if (!node.filled) Fill(node);
  node.expanded = true;
}

void FolderBrowser::Select(FolderNode& node) {
  selected_ = &node;
  path_ = node.path;
}

void FolderBrowser::ExpandAlong(const std::string& path) {
  // The components below the root shown (the whole path when it is not below it).
  std::string rest = path;
  // With the root "/mnt" the path "/mnt/a/b" leaves "/a/b"; the empty part before the first slash
  // is dropped below.
  if (rootShown_ >= 0 && PathUnder(path, top_.path)) rest = path.substr(top_.path.size());
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(rest + "/");
  while (std::getline(in, part, '/'))
    if (!part.empty()) parts.push_back(part);
  FolderNode* level = &top_;
  for (const std::string& comp : parts) {
    // An item matches when its name cut to the component's length equals it.
    FolderNode* match = nullptr;
    for (auto& c : level->children)
      if (c->name.compare(0, comp.size(), comp) == 0 && c->name.size() >= comp.size()) {
        match = c.get();
        break;
      }
    // A component without a match ends the walk; the levels opened so far stay open and the last
    // match stays selected.
    if (!match) return;
    Expand(*match);
    selected_ = match;  // selected by the program: the path stays
    level = match;
  }
}

std::string FolderBrowser::PathLine() const {
  // The size test keeps the root itself as "/".
  if (path_.size() > 1 && path_.back() == '/') return path_.substr(0, path_.size() - 1);
  return path_;
}

}  // namespace px::setup
