// The code-built navigation test database: one row table per relation of the
// navigation schema (WAYPOINT with REGION), an invented region with invented
// idents, written through the table library into a folder with FMGS.GRD and
// DB.INI, or loaded into the library's memory only.
//
// Geometry: the reference point REF is N45 E005 (2700.0, 300.0 minutes of
// arc); most items lie on the E005 meridian so that distances from REF are
// latitude differences (one minute of arc is one NM). Every position is a
// value that single precision holds exactly.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "navconv/schema.h"

namespace navdb {

struct Link {
  std::string relation;
  int32_t number;
  bool operator==(const Link&) const = default;
};

// A field's value by attribute type: int32_t for byte, short and 32-bit
// integer attributes, double for floats, text for strings, Link for links.
using Value = std::variant<int32_t, double, std::string, Link>;
using Field = std::optional<Value>;
using Row = std::vector<Field>;

// "No value" in a row.
inline constexpr std::nullopt_t NV = std::nullopt;

struct Relation {
  std::string name;
  std::vector<Row> rows;
};

constexpr double kRefLat = 2700.0;  // N45
constexpr double kRefLong = 300.0;  // E005

class NavDb {
 public:
  NavDb();  // twelve empty relations named as the schema
  Relation& operator[](int tpl) { return rel_[tpl]; }
  const Relation& operator[](int tpl) const { return rel_[tpl]; }
  // Number of the first row whose attribute `attr` holds `text`, -1 when none.
  int32_t Find(int tpl, int attr, const std::string& text) const;
  // Appends a row; missing trailing fields have no value.
  int32_t Add(int tpl, Row row);

 private:
  std::array<Relation, navconv::kTemplateCount> rel_;
};

// The sample database (about a hundred rows).
NavDb SampleNavDb();

// Declares the twelve relations (schema of target 1) in the table library's
// memory and fills them: 0 or the first library result (3 for a row whose
// value does not fit its attribute's type).
int32_t LoadIntoTabulon(const NavDb& db);

// LoadIntoTabulon, then FMGS.GRD and the relation files in `folder` (which
// must exist) and DB.INI beside them: 0, a library result, or a DB.INI file
// error code plus 1000.
int32_t WriteNavDb(const NavDb& db, const std::string& folder);

}  // namespace navdb
