/*
 * Reports where a relation in the table library departs from expected rows. Both sides of a field
 * are turned into text in the same form, and those texts serve for the comparison as well as for
 * the message. An empty result means that no difference was found.
 */
#include <cstring>
#include <sstream>

#include "navconv/schema.h"
#include "navlisting/compare.h"
#include "tabulon/bdd.h"

namespace navlisting {

using namespace navconv;

std::vector<std::string> Differences(const navdb::NavDb& expected, int tpl, bool turnAsFlag) {
  std::vector<std::string> out;
  const RelationTemplate& t = SchemaTemplate(tpl);
  const char* rel = t.name;
  const std::vector<navdb::Row>& rows = expected[tpl].rows;
  const int32_t count = BDD_CountNUplet(rel);
  if (count != static_cast<int32_t>(rows.size())) {
    out.push_back(std::string(rel) + ": " + std::to_string(count) + " n-uplets, expected " +
                  std::to_string(rows.size()));
    // Field by field comparison stops here, because after one missing row each later row would be
    // held against its neighbour.
    return out;
  }
  const int n = AttributeCount(t);
  for (int32_t i = 0; i < count; ++i) {
    for (int a = 0; a < n; ++a) {
      // A row may be shorter than the schema: with 11 values for 13 attributes, attributes 11 and
      // 12 are expected to have no value.
      const navdb::Field& want = a < static_cast<int>(rows[static_cast<size_t>(i)].size())
                                     ? rows[static_cast<size_t>(i)][static_cast<size_t>(a)]
                                     : navdb::Field();
      unsigned char buf[BDD_LINK_SIZE] = {};
      const bool has = BDD_GetNUplet(rel, i, static_cast<int16_t>(a), buf) == BDD_OK;
      std::ostringstream got, exp;
      // Nine significant digits tell any two floats apart; the default six would print 2400.25 and
      // 2400.251 alike.
      got.precision(9);
      exp.precision(9);
      if (!has) got << "no value";
      if (!want) exp << "no value";
      if (has) {
        switch (t.attr[a].type) {
          case kTypeString: got << reinterpret_cast<const char*>(buf); break;
          case kTypeFloat: {
            float f;
            std::memcpy(&f, buf, sizeof f);
            got << f;
            break;
          }
          case kTypeShort: {
            int16_t v;
            std::memcpy(&v, buf, sizeof v);
            got << v;
            break;
          }
          case kTypeInt32: {
            int32_t v;
            std::memcpy(&v, buf, sizeof v);
            got << v;
            break;
          }
          case kTypeByte:
            // Any non-zero turn becomes 1, as on the expected side below. The result is an int,
            // since an unsigned char of 65 would print as A.
            got << (turnAsFlag && tpl == kProc && a == 8 ? (buf[0] != 0) : buf[0]) + 0;
            break;
          case kTypeLink: {
            int32_t v;
            std::memcpy(&v, buf, sizeof v);
            got << reinterpret_cast<const char*>(buf + 4) << "#" << v;
            break;
          }
        }
      }
      if (want) {
        // Narrowed to float first, because the stored value has already lost the double's extra
        // digits.
        if (const std::string* s = std::get_if<std::string>(&*want)) exp << *s;
        else if (const double* d = std::get_if<double>(&*want)) exp << static_cast<float>(*d);
        else if (const navdb::Link* l = std::get_if<navdb::Link>(&*want))
          exp << l->relation << "#" << l->number;
        else {
          int32_t v = std::get<int32_t>(*want);
          if (turnAsFlag && tpl == kProc && a == 8) v = v != 0;
          exp << v;
        }
      }
      if (got.str() != exp.str())
        out.push_back(std::string(rel) + " " + std::to_string(i) + " " + t.attr[a].name + ": " +
                      got.str() + ", expected " + exp.str());
    }
  }
  return out;
}

}  // namespace navlisting
