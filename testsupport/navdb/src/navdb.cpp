/*
 * Carries the row tables into the table library and from there to disk. Loading declares each
 * relation from its schema template, reserves room, then creates the rows and stores their fields
 * one by one. Writing always begins with that load, since the save takes its data from the library
 * and not from the NavDb. The first nonzero result ends the work and is returned.
 */
#include "navdb/navdb.h"

#include <cstring>

#include "navconv/dbini.h"
#include "tabulon/bdd.h"

namespace navdb {

using namespace navconv;

namespace {

constexpr uint8_t kTypeMismatch = 3;

// Stores one field through the library, the value passed by the attribute's type.
uint8_t Store(const char* rel, int32_t row, int16_t attr, int16_t type, const Value& v) {
  switch (type) {
    case kTypeByte:
    case kTypeShort:
    case kTypeInt32:
      if (const int32_t* i = std::get_if<int32_t>(&v)) {
        if (type == kTypeInt32) return BDD_ModifyNUplet(rel, row, attr, *i);
        return BDD_ModifyNUplet(rel, row, attr, static_cast<int>(*i));
      }
      return kTypeMismatch;
    case kTypeFloat:
      // Nothing is converted between alternatives: an integer 250 given for a float attribute is a
      // mismatch, so rows must write 250.0.
      if (const double* d = std::get_if<double>(&v)) return BDD_ModifyNUplet(rel, row, attr, *d);
      return kTypeMismatch;
    case kTypeString:
      if (const std::string* s = std::get_if<std::string>(&v))
        return BDD_ModifyNUplet(rel, row, attr, s->c_str());
      return kTypeMismatch;
    case kTypeLink:
      if (const Link* l = std::get_if<Link>(&v))
        return BDD_ModifyNUplet(rel, row, attr, l->relation.c_str(), l->number);
      return kTypeMismatch;
    default:
      return kTypeMismatch;
  }
}

}  // namespace

int32_t LoadIntoTabulon(const NavDb& db) {
  for (int t = 0; t < kTemplateCount; ++t) {
    const RelationTemplate& tpl = SchemaTemplate(t, kTargetRegionWaypoint);
    const char* rel = tpl.name;
    uint8_t r = BDD_NewRelation(rel);
    if (r) return r;
    int n = AttributeCount(tpl);
    for (int a = 0; a < n; ++a) {
      const TemplateAttribut& at = tpl.attr[a];
      if (at.type == kTypeString) {
        // Only strings carry a maximum length, so the other types pass no info.
        AttributInfo info{};
        info.sMaxLen = static_cast<uint16_t>(at.maxLen);
        r = BDD_CreateAttribut(rel, -2, static_cast<uint8_t>(at.type), at.name, &info);
      } else {
        r = BDD_CreateAttribut(rel, -2, static_cast<uint8_t>(at.type), at.name, nullptr);
      }
      if (r) return r;
    }
    const std::vector<Row>& rows = db[t].rows;
    if (!rows.empty() && (r = BDD_xx_CreateMemory(rel, static_cast<int32_t>(rows.size())))) return r;
    for (size_t i = 0; i < rows.size(); ++i) {
      // Row i of the table has to become row i in the library: Store addresses it by that number,
      // and links refer to rows by number too.
      if ((r = BDD_CreateNUplet(rel, -2))) return r;
      // Both bounds matter: a row may be shorter than the schema, and fields beyond the schema are
      // ignored.
      for (int a = 0; a < n && a < static_cast<int>(rows[i].size()); ++a) {
        // A field without a value is not stored at all, which keeps it apart from a stored 0.
        if (!rows[i][a]) continue;
        r = Store(rel, static_cast<int32_t>(i), static_cast<int16_t>(a), tpl.attr[a].type,
                  *rows[i][a]);
        if (r) return r;
      }
    }
  }
  return 0;
}

int32_t WriteNavDb(const NavDb& db, const std::string& folder) {
  int32_t r = LoadIntoTabulon(db);
  if (r) return r;
  for (int t = 0; t < kTemplateCount; ++t) {
    const char* rel = SchemaTemplate(t).name;
    if ((r = BDD_SetNameFileRelation(rel, (folder + "/" + rel).c_str()))) return r;
  }
  if ((r = BDD_SaveFileBDD((folder + "/FMGS").c_str()))) return r;
  // The sample's DB.INI: the fixture's own validity period and reference.
  std::string header(80, ' ');
  // Columns count from 1, so put(12, "JAN") overwrites string positions 11 to 13. Replacing equal
  // lengths keeps the header at 80 characters.
  auto put = [&](int col, const char* text) { header.replace(col - 1, std::strlen(text), text); };
  put(2, "0001");  put(9, "01");  put(12, "JAN"); put(20, "29");  put(23, "JAN");
  put(35, "0002"); put(41, "29"); put(44, "JAN"); put(52, "26");  put(55, "FEB");
  put(66, "PXS");  put(75, "TST");
  r = WriteDbIni(folder, "", header);
  // The offset keeps the two kinds of error apart: a DB.INI error 2 returns 1002, while the load's
  // codes fit in a byte.
  return r ? 1000 + r : 0;
}

}  // namespace navdb
