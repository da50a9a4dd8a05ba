/*
 * Holds the rows in memory, padded to the schema's width, and finds them by a linear text search.
 */
#include "navdb/navdb.h"

namespace navdb {

using namespace navconv;

NavDb::NavDb() {
  for (int i = 0; i < kTemplateCount; ++i) rel_[i].name = SchemaTemplate(i).name;
}

int32_t NavDb::Find(int tpl, int attr, const std::string& text) const {
  const std::vector<Row>& rows = rel_[tpl].rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (attr < static_cast<int>(rows[i].size()) && rows[i][attr]) {
      // A value of another type gives null here and never matches.
      const std::string* s = std::get_if<std::string>(&*rows[i][attr]);
      if (s && *s == text) return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t NavDb::Add(int tpl, Row row) {
  // Pads missing trailing fields with no value; a longer row would be cut.
  row.resize(AttributeCount(SchemaTemplate(tpl)));
  rel_[tpl].rows.push_back(std::move(row));
  return static_cast<int32_t>(rel_[tpl].rows.size() - 1);
}

}  // namespace navdb
