// The folder browser of the Directories page, display-free: a list of root
// locations and a lazily read tree of the folders under the root shown.
//
//   DiskFolders disk;
//   FolderBrowser b(disk);
//   b.SetStartFolder("/home/u/SIM/MEMO");
//   b.Open();                    // root found, tree expanded along the path
//   std::string chosen = b.GetChosenFolder();
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace px::setup {

struct FolderRoot {
  std::string name;  // shown in the root list
  std::string path;  // its folder
};

// Where the folders come from: the disk, or a fake in tests.
class FolderSource {
 public:
  virtual ~FolderSource() = default;
  virtual std::vector<FolderRoot> Roots() = 0;
  // The names of the sub-folders of a folder (any order).
  virtual std::vector<std::string> SubFolders(const std::string& path) = 0;
  virtual bool HasSubFolders(const std::string& path) = 0;
};

// The disk: "/", the home folder, then the volumes mounted under /media,
// /mnt and /run/media.
class DiskFolders : public FolderSource {
 public:
  std::vector<FolderRoot> Roots() override;
  std::vector<std::string> SubFolders(const std::string& path) override;
  bool HasSubFolders(const std::string& path) override;
};

struct FolderNode {
  std::string name, path;
  bool hasChildren = false;  // shows an expand mark
  bool filled = false;       // children read (at the first expansion)
  bool expanded = false;
  FolderNode* parent = nullptr;
  std::vector<std::unique_ptr<FolderNode>> children;
};

class FolderBrowser {
 public:
  static constexpr size_t kPathMax = 260;
  explicit FolderBrowser(FolderSource& source);

  // False, changing nothing, for a path longer than 260 characters.
  bool SetStartFolder(const std::string& path);
  // Opening: the root list, the root of the start path, the tree expanded
  // along the path below it.
  void Open();

  const std::vector<FolderRoot>& roots() const { return roots_; }
  int32_t rootShown() const { return rootShown_; }
  // The tree's top level (the folders of the root shown).
  FolderNode& top() { return top_; }
  FolderNode* selected() const { return selected_; }

  // The user chooses a root: the tree shows its folders, the path is its path.
  void ShowRoot(int32_t index);
  // An item expands (its folders read the first time).
  void Expand(FolderNode& node);
  // The user selects an item: the path becomes its folder.
  void Select(FolderNode& node);

  const std::string& path() const { return path_; }
  // The path with one trailing "/" removed, except "/".
  std::string PathLine() const;
  std::string GetChosenFolder() const { return PathLine(); }

 private:
  void Fill(FolderNode& node);
  int32_t RootOf(const std::string& path) const;
  void ExpandAlong(const std::string& path);

  FolderSource& source_;
  std::vector<FolderRoot> roots_;
  int32_t rootShown_ = -1;
  FolderNode top_;
  FolderNode* selected_ = nullptr;
  std::string path_;
};

// A path starts with a folder when it is that folder or lies below it.
bool PathUnder(const std::string& path, const std::string& folder);

}  // namespace px::setup
