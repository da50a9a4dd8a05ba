/*
 * Turns a listing already split into sections into relation files, and saves them as one set.
 * ConvertDataBase locks the folder, finishes any interrupted update, then has ConvertAndSave
 * create or open the relations and run the selected sections in a fixed order. Fuel policies
 * apart, a line passes through FilterLine, which sets the mode, then a builder, which cuts its
 * fields into the work values of the shared templates, and last MatchNUplet, which adds, skips,
 * removes or refuses the record. Runways hold ILS row numbers, so the navaids must be stored
 * before them.
 */
#include "navconv/convert.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "navconv/cutter.h"
#include "navconv/dbini.h"
#include "px/fileset.h"
#include "px/path.h"
#include "tabulon/bdd.h"

namespace navconv {

// Each row pairs a relation with the switch that selects it and the section whose line count sizes
// its memory. VOR and ILS carry -1, no reservation, because both are filled from the navaid
// section and its count fits neither.
const RelationRun kRelationRuns[kTemplateCount] = {
    {kAirport, kSwAirports, kSecAirports},     {kRunway, kSwRunways, kSecRunways},
    {kVor, kSwNavaids, -1},                    {kIls, kSwNavaids, -1},
    {kNdb, kSwNdbs, kSecNdbs},                 {kWaypoint, kSwWaypoints, kSecWaypoints},
    {kCoRoute, kSwCoRoutes, kSecCompanyRoutes}, {kProc, kSwProcedures, kSecProcedures},
    {kAirways, kSwAirways, kSecAirways},       {kHoldPatt, kSwHoldings, kSecHoldings},
    {kAltDest, kSwAltDest, kSecAltDest},       {kMora, kSwMora, kSecGridMora},
};

namespace {

// One selection name serves both MatchNUplet and IlsLookup. Each deletes it before returning, so
// that neither starts from the other's rows.
constexpr const char* kSel = "Sel";
constexpr const char* kIlsRel = "ILS";
constexpr int kIlsRunwayIdent = 12;  // filled from the runways, never from a line
// The listing gives an ident here, but the relation stores a link to the ILS row found for that
// ident.
constexpr int kRunwayLocIdent = 9;
// A cancel is noticed only at a multiple of this many lines, when Step is called.
constexpr int kStepLines = 25;

// Sections in conversion order; the ILS completion follows the runways.
struct SectionStep {
  int code;
  int sw;
};
constexpr SectionStep kBeforeIls[] = {{kSecAirports, kSwAirports}, {kSecNavaids, kSwNavaids},
                                      {kSecNdbs, kSwNdbs},         {kSecWaypoints, kSwWaypoints},
                                      {kSecRunways, kSwRunways}};
constexpr SectionStep kAfterIls[] = {
    {kSecCompanyRoutes, kSwCoRoutes}, {kSecProcedures, kSwProcedures}, {kSecAirways, kSwAirways},
    {kSecHoldings, kSwHoldings},      {kSecAltDest, kSwAltDest},       {kSecGridMora, kSwMora},
    {kSecFuelPolicy, kSwFuelPolicy}};

// kSwAll outweighs the single switches: a section whose own switch is 0 is still converted when it
// is set.
bool Selected(const Switches& sw, int s) { return sw[s] != 0 || sw[kSwAll] != 0; }

std::string RelPath(const std::string& dest, const char* rel) { return dest + "/" + rel; }

bool RelationFileExists(const std::string& dest, const char* rel) {
  struct stat st;
  return ::stat(px::NativePath(RelPath(dest, rel) + ".DB1").c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

// Character `i` (1-based) of the line's content; the newline and anything
// past it count as blank.
char Raw(std::string_view l, size_t i) {
  // A line shorter than the column asked for reads as blank, so callers can test fixed columns
  // without checking the length first.
  if (i < 1 || i > l.size()) return ' ';
  char c = l[i - 1];
  return (c == '\n' || c == '\r') ? ' ' : c;
}

// Reads work-file lines whole, each with its newline.
class WorkReader {
 public:
  explicit WorkReader(std::FILE* f) : f_(f) {}
  ~WorkReader() { std::free(buf_); }
  // The view points into the one buffer getline reuses, so it holds only until the next call. A
  // caller must be done with a line before it asks for another.
  bool Next(std::string_view* line) {
    ssize_t n = ::getline(&buf_, &cap_, f_);
    // The end of the file and a read error both give a negative count; Failed tells them apart
    // afterwards.
    if (n < 0) return false;
    *line = std::string_view(buf_, static_cast<size_t>(n));
    return true;
  }
  bool Failed() const { return std::ferror(f_) != 0; }

 private:
  std::FILE* f_;
  char* buf_ = nullptr;
  size_t cap_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// A condition leaf for an attribute's work value; equality for every type.
ConditionNode* Leaf(const char* rel, int16_t a, const TemplateAttribut& at) {
  const WorkValue& w = at.work;
  // A blank field is compared as "no value" instead of being left out, so it matches only a row
  // where that attribute is blank too.
  if (!w.hasValue) return bdd::TreeNoValue(rel, a);
  switch (at.type) {
    case kTypeByte: return bdd::TreeChar(rel, a, BDD_EQ, w.Byte());
    case kTypeString: return bdd::TreeString(rel, a, BDD_EQ, w.Text().c_str());
    // Both sides are the 4-byte float of one text: equal or not the same item.
    case kTypeFloat: return bdd::TreeFloat(rel, a, BDD_EQ, static_cast<double>(w.Float()));
    case kTypeShort: return bdd::TreeShort(rel, a, BDD_EQ, w.Short());
    case kTypeLink:
      return bdd::TreeLink(rel, a, BDD_EQ, w.LinkRelation().c_str(), w.LinkNumber());
    case kTypeInt32: return bdd::TreeLong(rel, a, BDD_EQ, w.Int32());
    default: return nullptr;
  }
}

// Reads each type through the same accessor as Leaf. A type added to one switch must be added to
// the other, or records could be stored but not matched.
uint8_t Store(const char* rel, int32_t n, int16_t a, const TemplateAttribut& at) {
  const WorkValue& w = at.work;
  switch (at.type) {
    case kTypeByte: return bdd::ModifyChar(rel, n, a, w.Byte());
    case kTypeString: return bdd::ModifyString(rel, n, a, w.Text().c_str());
    case kTypeFloat: return bdd::ModifyFloat(rel, n, a, static_cast<double>(w.Float()));
    case kTypeShort: return bdd::ModifyShort(rel, n, a, w.Short());
    case kTypeLink: return bdd::ModifyLink(rel, n, a, w.LinkRelation().c_str(), w.LinkNumber());
    case kTypeInt32: return bdd::ModifyLong(rel, n, a, w.Int32());
    default: return BDD_ERR_TYPE;
  }
}

// Attributes compared when matching: ILS RUNWAY IDENT is the converter's own.
int MatchedAttributes(const RelationTemplate& t, int tpl) {
  // RUNWAY IDENT is blank in the work values of a navaid line but filled in rows that CompleteIls
  // has treated. Comparing it would make such a row look different from its own line, and an
  // update would store it again.
  int n = AttributeCount(t);
  return tpl == kIls && n > kIlsRunwayIdent ? kIlsRunwayIdent : n;
}

}  // namespace

Switches AllSwitches() {
  Switches s{};
  s[kSwAll] = 1;
  return s;
}

Switches OnlySwitches(std::initializer_list<int> on) {
  Switches s{};
  for (int i : on) s[i] = 1;
  return s;
}

Converter::Converter(const SectionTable& table, ProgressView* view)
    : table_(table), view_(view) {}

void Converter::ResetTracking() {
  // TrackIdent carries this state from one navaid line to the next. Left over from an earlier run,
  // it could pair the first lines of this one with idents of another listing.
  lastIdent_.clear();
  for (std::string& s : icaos_) s.clear();
  lastIndex_ = 0;
  offset_ = 0;
}

// ---- driver ---------------------------------------------------------------

std::string RecoveryFailure(const std::string& dest, int err, const px::FileSet::Recovery& r) {
  // The tests run from the most specific outcome to the least, and the first that applies gives
  // the text. With nothing set in the recovery, the folder itself could not be read.
  if (r.busy)
    return "The folder '" + dest + "' is in use by another program updating its database: wait for it to "
           "end, then convert the listing again.";
  if (r.refused)
    return "The update interrupted in '" + dest + "' cannot be finished: its journal '" + r.journal +
           "' is not one this program carries out (" + r.why + "), and nothing was moved. Remove that "
           "file and the .px-*.tmp files beside it, then convert the listing into the folder again.";
  if (!r.failed.empty())
    return "The update interrupted in '" + dest + "' cannot be finished: '" + r.failed + "' cannot be "
           "replaced (" + std::strerror(err) + "). Once it can, its journal '" + r.journal +
           "' finishes it at the next conversion or opening of the database.";
  if (!r.journal.empty())
    return "The journal '" + r.journal + "' of an update interrupted in '" + dest +
           "' cannot be read or removed: " + std::strerror(err) + ".";
  return "The folder '" + dest + "' cannot be read: " + std::strerror(err) + ".";
}

int32_t Converter::ConvertDataBase(const std::string& dest, bool update, const Switches& sw,
                                   int target) {
  pending_ = false;
  recovery_.clear();
  recoveryJournal_.clear();
  missingFile_.clear();
  // The folder is this run's from its recovery to the end of its save:
  // another program updating it now makes this one wait for it, then give
  // up saying so, before any work is done; two updates never read the same
  // database.
  px::FolderLock hold;
  // Only these two results end the run here, both worded as a folder in use; any other goes on to
  // the recovery below.
  if (const int e = hold.Take(dest); e == EBUSY || e == EINTR) {
    // A DB.INI may already be staged from the listing's header, so even a run that stops before
    // converting anything has to drop it.
    DiscardDbIni(dest);
    px::FileSet::Recovery busy;
    busy.busy = true;
    recovery_ = RecoveryFailure(dest, e, busy);
    return FileErrorCode(e);
  }
  // What a run killed while saving left in the folder is finished or
  // undone first, so that this run starts from one whole database.
  px::FileSet::Recovery done;
  if (const int e = px::FileSet::Recover(dest, &done)) {
    DiscardDbIni(dest);
    recovery_ = RecoveryFailure(dest, e, done);
    recoveryJournal_ = done.journal;
    return FileErrorCode(e);
  }
  // The database is saved as one set: the relation files, FMGS.GRD and
  // DB.INI all take their new bytes, or (any failure, a cancel) the folder
  // keeps the database it held, byte for byte.
  px::FileSet set(dest);
  // Lends the local set to ConvertAndSave, which opens a staging scope on it. It is cleared right
  // after the call because the set ends with this function.
  set_ = &set;
  bool saved = false;
  int32_t err = ConvertAndSave(dest, update, sw, target, &saved);
  set_ = nullptr;
  if (err == 0 && saved) {
    err = CommitDbIni(dest, &set);
  } else {
    DiscardDbIni(dest);
  }
  if (err == 0) {
    // The folder's database changes only here, once the relations and DB.INI are all staged. When
    // the commit fails, pending_ tells the caller whether a later recovery has something to
    // finish, in which case the staged files must not be removed.
    if (const int e = set.Commit()) {
      err = FileErrorCode(e);
      pending_ = set.Pending();
    }
  }
  return err;  // a set not committed is abandoned with it
}

int32_t Converter::ConvertAndSave(const std::string& dest, bool update, const Switches& sw,
                                  int target, bool* saved) {
  if (repaint_) repaint_();
  t_.SetTarget(target);
  // A conversion starts from nothing: relations of an earlier run would be
  // saved to their old paths and listed in this data base.
  for (int i = 0; i < kTemplateCount; ++i) BDD_DeleteRelation(SchemaTemplate(i).name);
  ResetTracking();
  refused_.clear();
  runwayIls_.clear();
  dest_ = dest;

  // Runway links name ILS n-uplets: the runways are never converted without
  // the navaids (the selection dialog sets both; a settings file may not).
  Switches eff = sw;
  if (Selected(sw, kSwRunways)) eff[kSwNavaids] = 1;
  // Runway links are ILS n-uplet numbers, which an update of the navaids
  // shifts: the runways are then loaded and linked again.
  const bool relink = update && Selected(eff, kSwNavaids) &&
                      (Selected(sw, kSwRunways) || RelationFileExists(dest, "RUNWAY"));
  // From here on the runways count as selected, even if the caller asked for the navaids alone:
  // RUNWAY is opened with the other relations and its section's lines are converted too.
  if (relink) eff[kSwRunways] = 1;

  int32_t err = CreateRelations(dest, update, eff);
  if (err) return err;

  for (const SectionStep& s : kBeforeIls) {
    if (!Selected(eff, s.sw)) continue;
    // The links are noted as names before the navaid lines move any row, and become numbers again
    // right after. This has to happen before the runway lines are converted, because matching a
    // runway compares its link as well.
    if (relink && s.code == kSecNavaids && (err = NoteRunwayLinks())) return err;
    if ((err = ConvertSection(dest, s.code, update))) return err;
    if (relink && s.code == kSecNavaids && (err = ResolveRunwayLinks())) return err;
  }
  // Comes after the runway section because it reads the links stored there.
  if (Selected(eff, kSwNavaids) && (err = CompleteIls())) return err;
  for (const SectionStep& s : kAfterIls) {
    if (!Selected(eff, s.sw)) continue;
    if ((err = ConvertSection(dest, s.code, update))) return err;
  }

  if (repaint_) repaint_();
  const std::string db = RelPath(dest, "FMGS");
  // Tabulon stages every file it saves into the conversion's set.
  std::optional<px::FileSet::Scope> scope;
  // The scope lasts to the end of the function, so the BDD_UpdateGRD calls below are staged in the
  // same set as the save.
  if (set_) scope.emplace(*set_);
  // Library results are small codes of their own; adding kLibraryBase sets them apart from the
  // converter's codes in the one value returned.
  if (uint8_t r = BDD_SaveFileBDD(db.c_str())) return r + kLibraryBase;
  *saved = true;
  // Relations not converted keep the files of an earlier conversion; only
  // files that exist are listed, or the data base could not be opened.
  for (const RelationRun& run : kRelationRuns) {
    if (run.tpl == kAltDest || Selected(eff, run.sw)) continue;
    const char* rel = SchemaTemplate(run.tpl).name;
    if (!RelationFileExists(dest, rel)) continue;
    if (uint8_t r = BDD_UpdateGRD(db.c_str(), rel)) return r + kLibraryBase;
  }
  return 0;
}

int32_t Converter::CreateRelations(const std::string& dest, bool update, const Switches& sw) {
  for (const RelationRun& run : kRelationRuns) {
    if (!Selected(sw, run.sw)) continue;
    const RelationTemplate& t = t_[run.tpl];
    const std::string path = RelPath(dest, t.name);
    if (update) {
      // An update keeps the rows already stored, so each selected relation must have its file. The
      // first that cannot be opened ends the run, and its path is kept for the error message.
      if (uint8_t r = BDD_OpenFileRelation(t.name, path.c_str())) {
        missingFile_ = px::NativePath(path + ".DB1");
        return r + kLibraryBase;
      }
      continue;
    }
    if (uint8_t r = BDD_NewRelation(t.name)) return r + kLibraryBase;
    BDD_SetNameFileRelation(t.name, path.c_str());
    const int n = AttributeCount(t);
    // Attributes are created in template order because the builders, Leaf and Store address them
    // by that index.
    for (int a = 0; a < n; ++a) {
      const TemplateAttribut& at = t.attr[a];
      AttributInfo info{};
      info.sMaxLen = static_cast<uint16_t>(at.maxLen);
      uint8_t r = BDD_CreateAttribut(t.name, -2, static_cast<uint8_t>(at.type), at.name,
                                     at.type == kTypeString ? &info : nullptr);
      if (r) return r + kLibraryBase;
    }
    if (run.reserveCode >= 0) {
      if (uint8_t r = BDD_xx_CreateMemory(t.name, table_.LineCountOfCode(run.reserveCode)))
        return r + kLibraryBase;
    }
  }
  return 0;
}

int32_t Converter::CompleteIls() {
  Progress progress(view_);
  // Walks the runways and copies each one's ident into the ILS row its link names. If two runways
  // link to the same ILS, the one further down the relation wins.
  const int32_t total = BDD_CountNUplet("RUNWAY");
  progress.Create(total, kIlsRel, kCaptionUpdate);
  int32_t err = 0;
  for (int32_t n = 0; n < total && err == 0; ++n) {
    char link[BDD_LINK_SIZE] = {};
    // A link value holds the row number in its first four bytes and the relation's name after
    // them, hence the comparison at link + 4. A runway without a link, or with one to another
    // relation, is passed over.
    if (BDD_GetNUplet("RUNWAY", n, kRunwayLocIdent, link) == BDD_OK &&
        std::strncmp(link + 4, kIlsRel, BDD_NAME_SIZE) == 0) {
      int32_t ils;
      std::memcpy(&ils, link, sizeof ils);
      char ident[BDD_LINK_SIZE] = {};
      uint8_t r = BDD_GetNUplet("RUNWAY", n, 0, ident);
      if (r == BDD_OK) r = bdd::ModifyString(kIlsRel, ils, kIlsRunwayIdent, ident);
      if (r) err = r + kLibraryBase;
    }
    // The bar moves after rows 25, 50 and so on, and a remainder below 25 is not reported. The
    // last test keeps a cancel from replacing an error already found.
    if ((n + 1) % kStepLines == 0 && progress.Step(kStepLines) && err == 0) err = kConvCancelled;
  }
  progress.Destroy();
  return err;
}

int32_t Converter::NoteRunwayLinks() {
  // Swaps row numbers, which change when navaids are added or removed, for the IDENT and ICAO text
  // of the ILS they point to. The index in runwayIls_ is the RUNWAY row, so no runway may be added
  // or removed until ResolveRunwayLinks has read it.
  const int32_t count = BDD_CountNUplet("RUNWAY");
  // An entry left at nullopt marks a runway that had no ILS link, which ResolveRunwayLinks leaves
  // untouched.
  runwayIls_.assign(static_cast<size_t>(count), std::nullopt);
  for (int32_t n = 0; n < count; ++n) {
    char link[BDD_LINK_SIZE] = {};
    if (BDD_GetNUplet("RUNWAY", n, kRunwayLocIdent, link) != BDD_OK ||
        std::strncmp(link + 4, kIlsRel, BDD_NAME_SIZE) != 0)
      continue;
    int32_t ils;
    std::memcpy(&ils, link, sizeof ils);
    char ident[BDD_LINK_SIZE] = {}, icao[BDD_LINK_SIZE] = {};
    // A link to an n-uplet without IDENT cannot be found again: it goes.
    if (BDD_GetNUplet(kIlsRel, ils, 0, ident) != BDD_OK) ident[0] = 0;
    if (BDD_GetNUplet(kIlsRel, ils, 1, icao) != BDD_OK) icao[0] = 0;
    runwayIls_[static_cast<size_t>(n)] = std::make_pair(std::string(ident), std::string(icao));
  }
  return 0;
}

int32_t Converter::ResolveRunwayLinks() {
  for (size_t n = 0; n < runwayIls_.size(); ++n) {
    if (!runwayIls_[n]) continue;
    const auto& [ident, icao] = *runwayIls_[n];
    // If removals moved the ILS from row 7 to row 5, the lookup finds 5 and the link is rewritten.
    // If the ILS is gone or had no IDENT, the link is cleared, since its old number could now name
    // another ILS.
    const int32_t ils = ident.empty() ? -1 : IlsLookup(ident, icao);
    const int32_t row = static_cast<int32_t>(n);
    uint8_t r = ils >= 0 ? bdd::ModifyLink("RUNWAY", row, kRunwayLocIdent, kIlsRel, ils)
                         : BDD_RazNUplet("RUNWAY", row, kRunwayLocIdent);
    if (r) return r + kLibraryBase;
  }
  runwayIls_.clear();
  // The completion fills RUNWAY IDENT again from the links as they now are.
  const int32_t count = BDD_CountNUplet(kIlsRel);
  for (int32_t n = 0; n < count; ++n) {
    uint8_t r = BDD_RazNUplet(kIlsRel, n, kIlsRunwayIdent);
    // A row that had no RUNWAY IDENT answers BDD_ERR_NOVALUE, which is the state wanted here.
    // Clearing all rows matters for an ILS that no runway links to any more: CompleteIls would not
    // overwrite its old ident.
    if (r && r != BDD_ERR_NOVALUE) return r + kLibraryBase;
  }
  return 0;
}

// ---- sections -------------------------------------------------------------

int32_t Converter::ConvertSection(const std::string& dest, int code, bool update) {
  const int entry = table_.IndexOfCode(code);
  if (entry < 0) return kConvUnknownSection;
  Progress progress(view_);
  progress.Create(table_[entry].lineCount, table_[entry].name, kCaptionRecovery);
  // -1 means not decided yet; ConvertLine settles the layout on the first line of the section.
  procLayout_ = coRouteLayout_ = -1;
  dest_ = dest;

  // Fuel policies go into the staged DB.INI, which starts from the current
  // one when the listing staged none (an update without HEADER REPORT).
  int32_t err = code == kSecFuelPolicy ? StageCurrentDbIni(dest) : 0;
  errno = 0;
  // The work file the listing's split wrote, else one of that name.
  std::unique_ptr<std::FILE, FileCloser> f(err ? nullptr : table_.Work(entry));
  // Whichever file is used belongs to f and is closed on leaving, including the one taken from the
  // table.
  if (err == 0 && !f) f.reset(std::fopen(table_.WorkFilePath(dest, entry).c_str(), "rb"));
  if (err == 0 && !f) {
    err = FileErrorCode(errno);
  } else if (f) {
    WorkReader reader(f.get());
    std::string_view line;
    // workLine counts each line read, skipped ones included, so that a refusal names the right
    // listing line. lines counts only those passed to ConvertLine and drives the progress steps.
    int64_t lines = 0, workLine = 0;
    while (err == 0 && reader.Next(&line)) {
      bool skipNext = false;
      listingLine_ = table_.ListingLine(entry, workLine++);
      refusal_ = nullptr;
      err = ConvertLine(code, line, update, &skipNext);
      if (skipNext) {
        std::string_view ignored;
        if (reader.Next(&ignored)) ++workLine;  // none at the end of the file
      }
      if (++lines % kStepLines == 0 && progress.Step(kStepLines) && err == 0) err = kConvCancelled;
    }
    // The loop ends the same way at the end of the file and on a read error, so the stream is
    // asked here. A read error that left errno at 0 is reported as EIO.
    if (err == 0 && reader.Failed()) err = FileErrorCode(errno ? errno : EIO);
  }
  progress.Destroy();
  return err;
}

int32_t Converter::ConvertLine(int code, std::string_view l, bool update, bool* skipNext) {
  switch (code) {
    case kSecNavaids: {
      offset_ = 0;
      char cls[5];
      // cls holds columns 67 to 71, so cls[1] below is column 68 and cls[4] is column 71.
      for (int i = 0; i < 5; ++i) cls[i] = Raw(l, 67 + i);
      // Column 10 or columns 12-15 hold text (a line end there is none).
      bool ils = Raw(l, 10) != ' ';
      for (size_t c = 12; c <= 15 && !ils; ++c) ils = Raw(l, c) != ' ';
      if (!ils) ils = (cls[0] >= '0' && cls[0] <= '9') || cls[1] == 'I';
      // A V in column 67 together with an N in column 71 makes ConvertSection drop the following
      // line, even if this one was itself filtered out.
      int32_t r = FilterLine(l, kVor, 0, update) ? BuildVorIls(l, ils) : 0;
      *skipNext = cls[0] == 'V' && cls[4] == 'N';
      return r;
    }
    case kSecNdbs: return FilterLine(l, kNdb, 0, update) ? BuildNdb(l) : 0;
    case kSecWaypoints: return FilterLine(l, kWaypoint, 0, update) ? BuildWaypoint(l) : 0;
    case kSecAirports: return FilterLine(l, kAirport, 0, update) ? BuildAirport(l) : 0;
    case kSecRunways: return FilterLine(l, kRunway, 0, update) ? BuildRunway(l) : 0;
    case kSecProcedures:
      // The first line of the section decides for all that follow: a blank in column 1 selects
      // layout 1, anything else layout 0.
      if (procLayout_ < 0) procLayout_ = Raw(l, 1) == ' ' ? 1 : 0;
      return FilterLine(l, kProc, procLayout_, update) ? BuildProc(l, procLayout_) : 0;
    case kSecCompanyRoutes:
      if (coRouteLayout_ < 0) {
        // A cut shorter than five characters has no blank in column 38.
        std::string c = Cut(l, 34, 8);
        // The cut starts at column 34, so c[4] is column 38. As with procedures, the first line
        // settles the layout for the whole section.
        coRouteLayout_ = c.size() >= 5 && c[4] == ' ' ? 1 : 0;
      }
      return FilterLine(l, kCoRoute, coRouteLayout_, update) ? BuildCoRoute(l, coRouteLayout_)
                                                             : 0;
    case kSecHoldings: return FilterLine(l, kHoldPatt, 0, update) ? BuildHoldPatt(l) : 0;
    case kSecAirways: return FilterLine(l, kAirways, 0, update) ? BuildAirways(l) : 0;
    case kSecAltDest: return FilterLine(l, kAltDest, 0, update) ? BuildAltDest(l) : 0;
    // Has no flag, template or matching: the line goes to the staged DB.INI, which ConvertSection
    // prepared before reading the section.
    case kSecFuelPolicy: WriteFuelPolicy(l, DbIniStageDir(dest_)); return 0;
    case kSecGridMora: return FilterLine(l, kMora, 0, update) ? BuildMora(l) : 0;
    default: return kConvUnknownSection;
  }
}

bool Converter::FilterLine(std::string_view line, int tpl, int layout, bool update) {
  // The flag decides what becomes of the record. Blank or B adds it, and only an update first
  // looks for an equal row; C or D removes it, in a full conversion too, where it can take away a
  // row stored by an earlier line. With any other flag the line is passed over without an error.
  const std::string flag = TemplateCut(t_, tpl, FlagIndex(t_[tpl]), line, layout);
  if (flag.empty() || flag == "B" || flag == "\n") {
    mode_ = update ? kModeAddNew : kModeAdd;
    return true;
  }
  if (flag == "C" || flag == "D") {
    mode_ = kModeRemove;
    return true;
  }
  return false;
}

// ---- record builders ------------------------------------------------------

void Converter::CommonFields(int tpl, std::string_view l) {
  CutField(t_, kCutText, tpl, 0, l, 0);
  if (tpl == kRunway) {
    // Airport ident followed by the runway designator.
    const TemplateAttribut& a = t_[tpl].attr[0];
    // The template gives this attribute two column ranges. Cuts of "ABCD" and "14R" make the IDENT
    // "ABCD14R", which replaces the plain cut made above.
    std::string ident = Cut(l, a.col, a.width) + Cut(l, a.col2, a.width2);
    WorkValue& w = t_[tpl].attr[0].work;
    w.Clear();
    if (!ident.empty()) {
      w.hasValue = 1;
      w.SetText(ident);
    }
  }
  CutField(t_, kCutText, tpl, 1, l, 0);
  CutField(t_, kCutLatitude, tpl, 2, l, 0);
  CutField(t_, kCutLongitude, tpl, 3, l, 0);
  CheckPosition(tpl, 2, 3, l);
}

// A position whose text names no point of the globe (past a pole or the
// antimeridian, minutes or seconds of 60 or more), or holds a letter among
// its digits, refuses the record.
void Converter::CheckPosition(int tpl, int latAttr, int longAttr, std::string_view l) {
  // Keeps the first reason found. A navaid line is checked twice, for the position in attributes 9
  // and 10 and then, through CommonFields, for the one in 2 and 3.
  if (refusal_) return;
  const std::string lat = TemplateCut(t_, tpl, latAttr, l, 0);
  const std::string lon = TemplateCut(t_, tpl, longAttr, l, 0);
  if (!PositionTextReadable(kCutLatitude, lat) || !PositionTextReadable(kCutLongitude, lon))
    refusal_ = "position unreadable";
  else if (!PositionTextOnGlobe(kCutLatitude, lat) || !PositionTextOnGlobe(kCutLongitude, lon))
    refusal_ = "position off the globe";
  // A MORA cell has no IDENT: its position names it.
  refusedCell_ = refusal_ && tpl == kMora ? lat + " " + lon : std::string();
}

int32_t Converter::BuildAirport(std::string_view l) {
  CutField(t_, kCutInteger, kAirport, 4, l, 0);
  CutField(t_, kCutMagVar, kAirport, 5, l, 0);
  CutField(t_, kCutInteger, kAirport, 6, l, 0);
  CutField(t_, kCutInteger, kAirport, 7, l, 0);
  CutField(t_, kCutInteger, kAirport, 8, l, 0);
  CommonFields(kAirport, l);
  return MatchNUplet(kAirport);
}

int32_t Converter::BuildRunway(std::string_view l) {
  CutField(t_, kCutInteger, kRunway, 4, l, 0);
  CutField(t_, kCutBearing, kRunway, 5, l, 0);
  CutField(t_, kCutInteger, kRunway, 6, l, 0);
  CutField(t_, kCutInteger, kRunway, 7, l, 0);
  CutField(t_, kCutInteger, kRunway, 8, l, 0);
  WorkValue& link = t_[kRunway].attr[kRunwayLocIdent].work;
  // Work values outlive the line they were cut from, so without this a runway with no localizer
  // would inherit the link of the runway before it.
  link.Clear();
  const std::string loc = TemplateCut(t_, kRunway, kRunwayLocIdent, l, 0);
  if (!loc.empty()) {
    // The ident is looked up together with the runway's own ICAO text, so an equal ident under
    // another ICAO is not taken. If none is found the link stays blank and the runway is still
    // stored.
    int32_t ils = IlsLookup(loc, TemplateCut(t_, kRunway, 1, l, 0));
    if (ils != -1) {
      link.hasValue = 1;
      link.SetLink(kIlsRel, ils);
    }
  }
  CommonFields(kRunway, l);
  return MatchNUplet(kRunway);
}

int32_t Converter::BuildVorIls(std::string_view l, bool ils) {
  // Attributes 0 to 10 are cut the same way for both relations, so one sequence serves them;
  // attribute 11 is cut for an ILS alone.
  const int tpl = ils ? kIls : kVor;
  CutField(t_, kCutInteger, tpl, 7, l, 0);
  CutField(t_, kCutText, tpl, 8, l, 0);
  CutField(t_, kCutLatitude, tpl, 9, l, 0);
  CutField(t_, kCutLongitude, tpl, 10, l, 0);
  CheckPosition(tpl, 9, 10, l);
  if (ils) CutField(t_, kCutBearing, tpl, 11, l, 0);
  CutField(t_, kCutDecimal, tpl, 4, l, 0);
  CutField(t_, kCutMagVar, tpl, 5, l, 0);
  CutField(t_, kCutNavaidClass, tpl, 6, l, 0);
  CommonFields(tpl, l);
  // Needs the IDENT and ICAO that CommonFields has just cut, and must come before MatchNUplet,
  // which uses the IDENT it may clear and the offset it may set.
  TrackIdent(ils);
  return MatchNUplet(tpl);
}

void Converter::TrackIdent(bool ils) {
  const int tpl = ils ? kIls : kVor;
  const bool dme = ils && t_[tpl].attr[8].work.hasValue;
  const std::string ident = t_[tpl].attr[0].work.hasValue ? t_[tpl].attr[0].work.Text() : "";
  const std::string icao = t_[tpl].attr[1].work.hasValue ? t_[tpl].attr[1].work.Text() : "";
  offset_ = 0;
  // A new ident starts a new run of lines. icaos_ then holds the ICAO of each line in the run,
  // with lastIndex_ as the latest slot.
  if (ident != lastIdent_) {
    lastIndex_ = 0;
    lastIdent_ = ident;
    icaos_[0] = icao;
  } else if (dme) {
    // Searches back for the line with the same ICAO. After lines ABC/AA and ABC/BB, a DME line
    // ABC/AA finds slot 0 while lastIndex_ is 1, so offset_ becomes 1 and StoreNUplet puts it one
    // row before the end, between the two. The run is then forgotten, so the next ABC line starts
    // afresh.
    for (int j = lastIndex_; j >= 0; --j) {
      if (icaos_[static_cast<size_t>(j)] != icao) continue;
      // A companion DME row: stored without IDENT right after its ILS.
      t_[tpl].attr[0].work.Clear();
      offset_ = lastIndex_ - j;
      lastIndex_ = 0;
      icaos_[0].clear();
      lastIdent_.clear();
      break;
    }
  } else {
    if (lastIndex_ < 9) ++lastIndex_;
    icaos_[static_cast<size_t>(lastIndex_)] = icao;
  }
}

int32_t Converter::BuildNdb(std::string_view l) {
  CutField(t_, kCutText, kNdb, 7, l, 0);
  CutField(t_, kCutDecimal, kNdb, 4, l, 0);
  CutField(t_, kCutMagVar, kNdb, 5, l, 0);
  CutField(t_, kCutNavaidClass, kNdb, 6, l, 0);
  CommonFields(kNdb, l);
  return MatchNUplet(kNdb);
}

int32_t Converter::BuildWaypoint(std::string_view l) {
  // The target handed to SetTarget at the start of the conversion decides how attribute 4 is read.
  if (t_.target() == kTargetTypeWaypoint)
    CutField(t_, kCutWaypointType, kWaypoint, 4, l, 0);
  else
    CutField(t_, kCutText, kWaypoint, 4, l, 0);
  CommonFields(kWaypoint, l);
  return MatchNUplet(kWaypoint);
}

int32_t Converter::BuildCoRoute(std::string_view l, int layout) {
  // A blank IDENT continues the route of the line before.
  if (!TemplateCut(t_, kCoRoute, 0, l, layout).empty())
    for (int a = 0; a <= 4; ++a) CutField(t_, kCutText, kCoRoute, a, l, layout);
  // These fields are cut from each line, while attributes 0 to 4 carry over from the last line
  // that had an IDENT. This relies on nothing clearing the work values between lines.
  CutField(t_, kCutInteger, kCoRoute, 5, l, layout);
  CutField(t_, kCutInteger, kCoRoute, 6, l, layout);
  for (int a = 7; a <= 12; ++a) CutField(t_, kCutText, kCoRoute, a, l, layout);
  CutField(t_, kCutAltitude, kCoRoute, 13, l, layout);
  return MatchNUplet(kCoRoute);
}

int32_t Converter::BuildProc(std::string_view l, int layout) {
  // layout picks the columns for every cut here; ConvertLine passes the one settled on the
  // section's first line.
  for (int a = 0; a <= 3; ++a) CutField(t_, kCutText, kProc, a, l, layout);
  CutField(t_, kCutInteger, kProc, 4, l, layout);
  for (int a = 5; a <= 7; ++a) CutField(t_, kCutText, kProc, a, l, layout);
  CutField(t_, kCutCompare, kProc, 8, l, layout, "R", 1);
  CutField(t_, kCutText, kProc, 9, l, layout);
  CutField(t_, kCutCompare, kProc, 10, l, layout, "Y", 0);
  CutField(t_, kCutText, kProc, 11, l, layout);
  CutField(t_, kCutText, kProc, 12, l, layout);
  CutField(t_, kCutTenths, kProc, 13, l, layout);
  CutField(t_, kCutTenths, kProc, 14, l, layout);
  CutField(t_, kCutBearing, kProc, 15, l, layout);
  CutField(t_, kCutDistTime, kProc, 16, l, layout);
  CutField(t_, kCutAltDesc, kProc, 17, l, layout);
  CutField(t_, kCutAltitude, kProc, 18, l, layout);
  CutField(t_, kCutAltitude, kProc, 19, l, layout);
  CutField(t_, kCutAltitude, kProc, 20, l, layout);
  CutField(t_, kCutInteger, kProc, 21, l, layout);
  CutField(t_, kCutDecimal, kProc, 22, l, layout);
  CutField(t_, kCutProcType, kProc, 23, l, layout);
  return MatchNUplet(kProc);
}

int32_t Converter::BuildAirways(std::string_view l) {
  CutField(t_, kCutText, kAirways, 0, l, 0);
  CutField(t_, kCutInteger, kAirways, 1, l, 0);
  CutField(t_, kCutText, kAirways, 2, l, 0);
  CutField(t_, kCutText, kAirways, 3, l, 0);
  CutField(t_, kCutTenths, kAirways, 4, l, 0);
  CutField(t_, kCutTenths, kAirways, 5, l, 0);
  CutField(t_, kCutText, kAirways, 6, l, 0);
  return MatchNUplet(kAirways);
}

int32_t Converter::BuildHoldPatt(std::string_view l) {
  for (int a = 0; a <= 3; ++a) CutField(t_, kCutText, kHoldPatt, a, l, 0);
  for (int a = 4; a <= 6; ++a) CutField(t_, kCutTenths, kHoldPatt, a, l, 0);
  CutField(t_, kCutAltitude, kHoldPatt, 7, l, 0);
  return MatchNUplet(kHoldPatt);
}

int32_t Converter::BuildAltDest(std::string_view l) {
  for (int a = 0; a <= 3; ++a) CutField(t_, kCutText, kAltDest, a, l, 0);
  CutField(t_, kCutInteger, kAltDest, 4, l, 0);
  CutField(t_, kCutText, kAltDest, 5, l, 0);
  return MatchNUplet(kAltDest);
}

int32_t Converter::BuildMora(std::string_view l) {
  CutField(t_, kCutLatitude, kMora, 0, l, 0);
  CutField(t_, kCutLongitude, kMora, 1, l, 0);
  CutField(t_, kCutInteger, kMora, 2, l, 0);
  // A band near the antimeridian runs its cells past it.
  CheckPosition(kMora, 0, 1, l);
  // A value is digits, or -1 for a cell marked unknown: a letter typed for
  // a digit would give another altitude.
  const std::string value = TemplateCut(t_, kMora, 2, l, 0);
  // A blank value passes, and so does one of digits and blanks, while "04O" with a letter O is
  // refused. A reason already given for the position is kept.
  if (!refusal_ && value != "-1" && value.find_first_not_of("0123456789 ") != std::string::npos) {
    refusal_ = "value unreadable";
    refusedCell_ = TemplateCut(t_, kMora, 0, l, 0) + " " + TemplateCut(t_, kMora, 1, l, 0);
  }
  return MatchNUplet(kMora);
}

// ---- matching and storing -------------------------------------------------

int32_t Converter::MatchNUplet(int tpl) {
  const RelationTemplate& t = t_[tpl];
  const char* rel = t.name;
  // A refused record is not an error: it is noted with its listing line and the conversion goes
  // on. The reason is cleared here so that it cannot refuse another record.
  if (refusal_) {
    const std::string why = refusal_;
    refusal_ = nullptr;
    const WorkValue& id = t.attr[0].work;
    const std::string name = tpl == kMora ? refusedCell_ : id.hasValue ? id.Text() : std::string();
    refused_.push_back("listing line " + std::to_string(listingLine_) + ": " + rel + " " + name +
                       " refused, " + why);
    return 0;
  }
  uint8_t err = 0;
  bool match = false;
  // kModeAdd skips the comparison, so a line repeated in the listing of a full conversion is
  // stored twice. The other two modes need to know whether a row equal in all compared attributes
  // exists.
  if (mode_ == kModeAddNew || mode_ == kModeRemove) {
    ConditionNode* tree = nullptr;
    const int n = MatchedAttributes(t, tpl);
    for (int a = 0; a < n && err == 0; ++a) {
      ConditionNode* leaf = Leaf(rel, static_cast<int16_t>(a), t.attr[a]);
      if (!leaf) {
        err = BDD_ERR_TYPE;
        break;
      }
      ConditionNode* joined = tree ? BDD_BuildTreeCond(tree, BDD_AND, leaf) : leaf;
      if (!joined) {
        // The leaf did not become part of the tree, so it is freed here and the tree built so far
        // is freed below.
        BDD_DeleteTree(leaf);
        err = BDD_ERR_MEMORY;
        break;
      }
      tree = joined;
    }
    if (err) {
      BDD_DeleteTree(tree);
    } else {
      uint8_t r = BDD_SelectMultiple(rel, nullptr, kSel, tree, 1);
      // BDD_ERR_NOVALUE counts as no match, not as a failure: a record to add is then stored, and
      // one to remove has nothing to delete.
      if (r == BDD_OK)
        match = BDD_CountSelect(rel, kSel) != 0;
      else if (r != BDD_ERR_NOVALUE)
        err = r;
    }
  }
  if (err == 0) {
    // An add that finds an equal row and a removal that finds none both leave the relation as it
    // is and return 0.
    if (mode_ != kModeRemove && !match)
      err = static_cast<uint8_t>(StoreNUplet(tpl));
    else if (mode_ == kModeRemove && match)
      err = BDD_DeleteDataSelect(rel, kSel);
  }
  BDD_DeleteSelect(rel, kSel);
  // StoreNUplet and the library calls give bare library codes, so the base is added once, here.
  return err ? err + kLibraryBase : 0;
}

int32_t Converter::StoreNUplet(int tpl) {
  const RelationTemplate& t = t_[tpl];
  const char* rel = t.name;
  int32_t pos = BDD_LAST;
  if (offset_ != 0) {
    // Only a companion DME row carries an offset. With 8 rows and an offset of 1 it is created at
    // row 7, right after its ILS in row 6, and the former row 7 moves down. The offset is used up
    // at once so that the next record goes to the end again.
    pos = BDD_CountNUplet(rel) - offset_;
    if (pos < 0) pos = 0;
    offset_ = 0;
  }
  if (uint8_t r = BDD_CreateNUplet(rel, pos)) return r;
  const int n = AttributeCount(t);
  for (int a = 0; a < n; ++a) {
    // The new row starts without values, so a blank field is simply not written; Leaf later
    // matches it as "no value".
    if (!t.attr[a].work.hasValue) continue;
    if (uint8_t r = Store(rel, pos, static_cast<int16_t>(a), t.attr[a])) return r;
  }
  return 0;
}

int32_t Converter::IlsLookup(const std::string& ident, const std::string& icao) {
  // Selects by IDENT, then narrows that selection by ICAO under the same name, and takes the first
  // row left. Companion DME rows are stored without IDENT, so a runway is linked to the ILS
  // itself.
  int32_t found = -1;
  if (bdd::SelectString(kIlsRel, nullptr, kSel, 0, BDD_EQ, ident.c_str()) == BDD_OK &&
      BDD_CountSelect(kIlsRel, kSel) > 0 &&
      bdd::SelectString(kIlsRel, kSel, kSel, 1, BDD_EQ, icao.c_str()) == BDD_OK &&
      BDD_CountSelect(kIlsRel, kSel) > 0 && BDD_GetFirstSelect(kIlsRel, kSel) == BDD_OK)
    found = BDD_GetNumLineSelect(kIlsRel, kSel);
  BDD_DeleteSelect(kIlsRel, kSel);
  // BuildRunway tests for exactly -1, so any other negative row number is turned into it.
  return found < 0 ? -1 : found;
}

}  // namespace navconv
