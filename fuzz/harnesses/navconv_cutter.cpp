// The field cutter on any listing line. The first two bytes choose the
// template and attribute, the third the conversion kind and layout; the rest
// is the line. A conversion that gives a float gives a finite one.
// Invariant: a float cut is finite.
#include <cmath>
#include <string>
#include <string_view>

#include "navconv/cutter.h"
#include "navconv/schema.h"
#include "pxfuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static navconv::Templates templates;
  const int tpl = data[0] % navconv::kTemplateCount;
  const int count = navconv::AttributeCount(templates[tpl]);
  if (count <= 0) return 0;
  const int attr = data[1] % count;
  const int kind = (data[2] & 0x0F);
  const int layout = (data[2] >> 4) & 1;
  const std::string_view line(reinterpret_cast<const char*>(data + 3), size - 3);

  navconv::WorkValue& w = templates[tpl].attr[attr].work;
  w.Clear();
  navconv::CutField(templates, kind, tpl, attr, line, layout, "COMPARE", (data[2] >> 5) & 1);
  if (w.hasValue && (kind == navconv::kCutLatitude || kind == navconv::kCutLongitude ||
                     kind == navconv::kCutDecimal))
    PXFUZZ_CHECK(std::isfinite(w.Float()));

  // The position readers on the whole line, as a latitude and a longitude.
  PXFUZZ_CHECK(std::isfinite(navconv::ParseLatitude(line)));
  PXFUZZ_CHECK(std::isfinite(navconv::ParseLongitude(line)));
  return 0;
}
