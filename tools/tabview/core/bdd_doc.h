// The viewer's document: one relation of the table library under a relation
// name the user confirms, its rows (all n-uplets or the selection "Sel"),
// cell texts, column widths, the row comparison for sorting and the page
// layout used for printing. Display-free: the window front supplies the name
// dialog and the message box through callbacks.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "page_maker.h"
#include "relation_access.h"

namespace tabview {

// "N\xB0" in Windows-1252.
inline constexpr const char* kNumberHeading = "N\xB0";
inline constexpr const char* kSelectionName = "Sel";
inline constexpr const char* kNameAlreadyOpen = "This table name is already open";
// A file whose folder a killed save of a whole database left half updated,
// and which cannot be finished (a read-only folder).
inline constexpr const char* kHalfUpdated =
    "The folder of this file was left half updated by an interrupted save, which cannot be "
    "finished: convert its database again";
inline constexpr const char* kFolderInUse =
    "The folder of this file is in use by another program saving there: wait for it to end, then "
    "open the file again";

// The text shown for a table-library result other than 0.
std::string ResultText(uint8_t code);

// The text of a field read with its type; empty for an unknown type.
std::string FormatCell(const Packed& value);

// Upper-cased base name of a path (no directory, no extension).
std::string ProposedName(const std::string& pathOrTitle);

class CBDDDoc : public PrintSource {
 public:
  // Asked for the relation name with a proposal; nothing when cancelled.
  using NamePrompt = std::function<std::optional<std::string>(const std::string& proposal)>;
  // Shows a failure text (stop icon).
  using Reporter = std::function<void(const std::string& text)>;

  explicit CBDDDoc(RelationAccess& bdd) : bdd_(bdd) {}
  ~CBDDDoc() override;
  CBDDDoc(const CBDDDoc&) = delete;
  CBDDDoc& operator=(const CBDDDoc&) = delete;

  // Loads the relation file at `path` under a confirmed name. What a save
  // of a whole database killed while putting its files in place left in the
  // file's folder is finished first (px::FileSet::Recover); a folder where
  // it cannot be is refused (kHalfUpdated), as is one another program is
  // saving into (kFolderInUse).
  bool Open(const std::string& path, const NamePrompt& ask, const Reporter& report);
  // An empty relation; `title` is the platform's title of the new document.
  bool New(const std::string& title, const NamePrompt& ask, const Reporter& report);
  // Deletes the relation from the table library.
  void Close();
  // The viewer never writes a relation file.
  bool Save() { return true; }

  bool IsOpen() const { return !name_.empty(); }
  const std::string& RelationName() const { return name_; }
  const std::string& Path() const { return path_; }
  // The path as the title shows it (Windows-1252), when it differs from the
  // file-system bytes.
  void SetPathText(std::string text) { path_ = std::move(text); }
  // "NAME <path>" once the name is set, else `platformTitle`.
  std::string Title(const std::string& platformTitle = {}) const;

  // Makes "Sel" from the tree (which is freed) and activates it.
  bool ApplySelection(TreeNode* tree, const Reporter& report);
  void AbortSelection();
  bool SelectionActive() const { return selection_; }

  // Row iteration.
  int32_t RowCount() override;
  bool FirstRow() override;
  bool NextRow() override;
  int32_t RowPosition() const override { return row_; }
  int32_t RowNumber();  // n-uplet number of the current row
  std::string CurrentField(int16_t attr) override;
  std::string FieldOf(int32_t nuplet, int16_t attr);

  int16_t AttributeCount();
  // Recomputes the column entries from the attributes and every row.
  void ComputeWidths();
  const std::vector<FieldEntry>& Entries() const override { return entries_; }
  std::vector<FieldEntry>& Entries() { return entries_; }
  int32_t CharsPerLine() const { return tabview::CharsPerLine(entries_); }

  // Ordering of n-uplets a and b by a column (0: by number); equal values
  // keep the n-uplet order.
  int32_t Compare(int32_t a, int32_t b, int32_t column);

  std::string PrintTitle() const override { return Title(); }
  PageLayout& Layout() override { return layout_; }
  RelationAccess& Access() { return bdd_; }

  // True when a document of this process holds that relation name.
  static bool NameInUse(const std::string& name);

 private:
  std::optional<std::string> AskName(const std::string& proposal, const NamePrompt& ask,
                                     const Reporter& report);
  void Hold(const std::string& name);

  RelationAccess& bdd_;
  std::string name_;
  std::string path_;
  bool selection_ = false;
  int32_t row_ = 0;
  PageLayout layout_;
  std::vector<FieldEntry> entries_;
};

}  // namespace tabview
