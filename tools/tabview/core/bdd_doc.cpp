#include "bdd_doc.h"

#include <charconv>
#include <cstring>
#include <set>

#include "px/fileset.h"

namespace tabview {

namespace {

// Relation names held by the documents of this process: the table library
// keeps one data base per process, so two documents must not share a name.
std::set<std::string>& HeldNames() {
  static std::set<std::string> names;
  return names;
}

// A value stored as a T at p (no alignment needed).
template <class T>
T ValueAt(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A text stored in a field of `room` bytes, cut at its terminator or the room.
std::string BoundedText(const uint8_t* p, size_t room) {
  const char* s = reinterpret_cast<const char*>(p);
  return std::string(s, strnlen(s, room));
}

constexpr size_t kValueRoom = sizeof(Packed::bytes) - 1;

int32_t Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

std::string ResultText(uint8_t code) {
  switch (code) {
    case 2: return "Insufficient memory";
    case 3: return "Bad file attribute";
    case 4: return "No data available for this selection";
    case 5: return "This field already exist in the table";
    case 6: return "No field specified for this column number";
    case 7: return "Invalid filename";
    case 8: return "File unknown, please check the path";
    case 9: return "An error occured while using a file";
    case 10:
    case 12: return "Error occured while reading/writting the file";
    case 11: return "Disk full";
    case 13: return "File unknown";
    case 14: return "The version of this file is incorrect";
    case 16: return "Invalid table name";
    case 17: return "This table name doesn't exist";
    case 18: return "No value for this data field";
    default: return "Unknown error #" + std::to_string(code);
  }
}

std::string FormatCell(const Packed& value) {
  const uint8_t* v = value.Value();
  switch (value.Type()) {
    case kByte: return v[0] ? "TRUE" : "FALSE";
    case kString: return BoundedText(v, kValueRoom);
    case kFloat: {
      // %g, whatever the process locale says about the decimal point.
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(ValueAt<float>(v)),
                             std::chars_format::general, 6);
      return std::string(buf, r.ptr);
    }
    case kShort: return std::to_string(ValueAt<int16_t>(v));
    case kLink:
      return BoundedText(v + 4, kValueRoom - 4) + "(" + std::to_string(ValueAt<int32_t>(v)) + ")";
    case kLong: return std::to_string(ValueAt<int32_t>(v));
    default: return {};
  }
}

std::string ProposedName(const std::string& pathOrTitle) {
  std::string base = pathOrTitle;
  size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base.erase(0, slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return base;
}

CBDDDoc::~CBDDDoc() { Close(); }

bool CBDDDoc::NameInUse(const std::string& name) { return HeldNames().count(name) != 0; }

std::optional<std::string> CBDDDoc::AskName(const std::string& proposal, const NamePrompt& ask,
                                            const Reporter& report) {
  std::string offer = proposal;
  for (;;) {
    std::optional<std::string> name = ask(offer);
    if (!name || name->empty()) return std::nullopt;
    if (!NameInUse(*name)) return name;
    // Sharing a relation would let one document replace or delete the
    // other's rows: the name must be free.
    report(kNameAlreadyOpen);
    offer = *name;
  }
}

void CBDDDoc::Hold(const std::string& name) {
  name_ = name;
  HeldNames().insert(name);
  selection_ = false;
  row_ = 0;
}

bool CBDDDoc::Open(const std::string& path, const NamePrompt& ask, const Reporter& report) {
  if (IsOpen()) return false;
  std::optional<std::string> name = AskName(ProposedName(path), ask, report);
  if (!name) return false;
  // A save of a whole database (a conversion) killed while putting its
  // files in place is finished first, so that the file read is of one
  // database; one that cannot be finished is refused.
  const size_t sep = path.rfind('/');
  const std::string folder = sep == std::string::npos ? std::string(".") : path.substr(0, sep + 1);
  px::FileSet::Recovery done;
  if (px::FileSet::Recover(folder, &done) != 0) {
    report(done.busy ? kFolderInUse : kHalfUpdated);
    return false;
  }
  uint8_t r = bdd_.OpenFileRelation(*name, path);
  if (r != 0) {
    report(ResultText(r));
    bdd_.DeleteRelation(*name);  // a failed load may leave an empty relation behind
    return false;
  }
  path_ = path;
  Hold(*name);
  return true;
}

bool CBDDDoc::New(const std::string& title, const NamePrompt& ask, const Reporter& report) {
  if (IsOpen()) return false;
  std::optional<std::string> name = AskName(ProposedName(title), ask, report);
  if (!name) return false;
  uint8_t r = bdd_.NewRelation(*name);
  if (r != 0) {
    report(ResultText(r));
    bdd_.DeleteRelation(*name);
    return false;
  }
  path_.clear();
  Hold(*name);
  return true;
}

void CBDDDoc::Close() {
  if (!IsOpen()) return;
  bdd_.DeleteRelation(name_);
  HeldNames().erase(name_);
  name_.clear();
  selection_ = false;
  entries_.clear();
}

std::string CBDDDoc::Title(const std::string& platformTitle) const {
  if (name_.empty()) return platformTitle;
  return name_ + " <" + path_ + ">";
}

bool CBDDDoc::ApplySelection(TreeNode* tree, const Reporter& report) {
  uint8_t r = bdd_.SelectMultiple(name_, kSelectionName, tree, true);
  if (r != 0) {
    report(ResultText(r));
    return false;
  }
  selection_ = true;
  return true;
}

void CBDDDoc::AbortSelection() {
  if (!selection_) return;
  selection_ = false;
  bdd_.DeleteSelect(name_, kSelectionName);
}

int32_t CBDDDoc::RowCount() {
  return selection_ ? bdd_.CountSelect(name_, kSelectionName) : bdd_.CountNUplet(name_);
}

bool CBDDDoc::FirstRow() {
  row_ = 0;
  return (selection_ ? bdd_.GetFirstSelect(name_, kSelectionName) : bdd_.GetFirstNUplet(name_)) ==
         0;
}

bool CBDDDoc::NextRow() {
  ++row_;
  return (selection_ ? bdd_.GetNextSelect(name_, kSelectionName) : bdd_.GetNextNUplet(name_)) ==
         0;
}

int32_t CBDDDoc::RowNumber() {
  return selection_ ? bdd_.GetNumLineSelect(name_, kSelectionName) : row_;
}

std::string CBDDDoc::CurrentField(int16_t attr) {
  Packed p;
  uint8_t r = selection_ ? bdd_.GetDataSelectFull(name_, kSelectionName, attr, &p)
                         : bdd_.GetNUpletFull(name_, -4, attr, &p);
  return r == 0 ? FormatCell(p) : std::string();
}

std::string CBDDDoc::FieldOf(int32_t nuplet, int16_t attr) {
  Packed p;
  return bdd_.GetNUpletFull(name_, nuplet, attr, &p) == 0 ? FormatCell(p) : std::string();
}

int16_t CBDDDoc::AttributeCount() {
  int16_t n = bdd_.CountAttribut(name_);
  return n < 0 ? 0 : n;
}

void CBDDDoc::ComputeWidths() {
  int16_t count = AttributeCount();
  // Another window on the same document recomputes the widths: the columns
  // the user left out of printing in Page Setup stay left out, and a column
  // never narrows, since a window opened on a selection would otherwise cut
  // the rows that come back when the selection is aborted.
  std::vector<FieldEntry> before;
  if (entries_.size() == static_cast<size_t>(count) + 1) before = entries_;
  entries_.assign(static_cast<size_t>(count) + 1, FieldEntry{});
  auto clampWidth = [](size_t n) { return static_cast<int16_t>(n > 32767 ? 32767 : n); };

  FieldEntry& num = entries_[0];
  num.heading = kNumberHeading;
  num.type = kShort;
  num.print = 1;
  num.width = std::max<int16_t>(clampWidth(std::to_string(RowCount()).size()), 2);

  for (int16_t a = 0; a < count; ++a) {
    FieldEntry& e = entries_[a + 1];
    uint8_t type = 0;
    std::string name;
    if (bdd_.GetAttribut(name_, a, &type, &name) == 0) {
      e.heading = name.substr(0, 255);
      e.type = type;
    }
    e.print = 1;
    e.width = clampWidth(e.heading.size());
  }
  for (size_t k = 0; k < before.size(); ++k) {
    entries_[k].print = before[k].print;
    entries_[k].width = std::max(entries_[k].width, before[k].width);
  }
  for (bool more = FirstRow(); more; more = NextRow()) {
    for (int16_t a = 0; a < count; ++a) {
      int16_t w = clampWidth(CurrentField(a).size());
      if (w > entries_[a + 1].width) entries_[a + 1].width = w;
    }
  }
}

int32_t CBDDDoc::Compare(int32_t a, int32_t b, int32_t column) {
  if (column <= 0) return a - b;
  int16_t attr = static_cast<int16_t>(column - 1);
  Packed pa, pb;
  bool hasA = bdd_.GetNUpletFull(name_, a, attr, &pa) == 0;
  bool hasB = bdd_.GetNUpletFull(name_, b, attr, &pb) == 0;
  // Fields without a value come first, in n-uplet order; the ordering must
  // stay consistent both ways round for the sort to be sound.
  if (!hasA && !hasB) return a - b;
  if (!hasA) return -1;
  if (!hasB) return 1;
  int32_t d = 0;
  const uint8_t* va = pa.Value();
  const uint8_t* vb = pb.Value();
  if (pa.Type() == pb.Type()) {
    switch (pa.Type()) {
      case kByte: d = Sign(static_cast<int32_t>(va[0]) - vb[0]); break;
      case kString:
        d = Sign(BoundedText(va, kValueRoom).compare(BoundedText(vb, kValueRoom)));
        break;
      case kFloat: d = Sign(static_cast<double>(ValueAt<float>(va)) - ValueAt<float>(vb)); break;
      case kShort:
        d = Sign(static_cast<int32_t>(ValueAt<int16_t>(va)) - ValueAt<int16_t>(vb));
        break;
      case kLink:
      case kLong: {  // compared, not subtracted: a difference may not fit 32 bits
        const int32_t x = ValueAt<int32_t>(va), y = ValueAt<int32_t>(vb);
        d = (x > y) - (x < y);
        break;
      }
      default: break;
    }
  }
  return d != 0 ? d : a - b;
}

}  // namespace tabview
