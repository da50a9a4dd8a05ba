// Reading and writing the whole simulator INI file through the key table.
#include <cstdio>
#include <fstream>
#include <utility>

#include "px/path.h"
#include "px/profile.h"
#include "pxsetup/keys.h"

namespace px::setup {

namespace {

constexpr size_t kTextMax = 79;     // choice texts are read into 80 bytes
constexpr size_t kFolderMax = 259;  // folder paths into 260

// The string is taken by value, so the cut is made on a copy and the caller's text stays whole. A
// text of max bytes or fewer comes back unchanged.
std::string Truncated(std::string s, size_t max) {
  if (s.size() > max) s.resize(max);
  return s;
}

std::string Decimal(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

// The list a dependent key reads against, given the keys read before it.
const ChoiceTable* ListOf(const KeyDef& d, const SimIni& ini, bool* enabled) {
  *enabled = true;
  // Both dependent cases look the controlling key up in ini.keys, so that key has to be stored
  // already; otherwise the fallback (A320 model, full standard load) picks the list.
  switch (d.depends) {
    case Depends::None: break;
    case Depends::OnModel:
      return &VersionListForModel(ini.Int("FMGS", "aircrafttype", kModelA320));
    case Depends::OnLoad: {
      GpsChoice g = GpsListForLoad(ini.program, ini.Int("FMGS", "load", kLoadFullStandard));
      *enabled = g.enabled;
      return g.table;
    }
  }
  return d.table;
}

// A load key that is not held counts as full standard too, through the fallback of Int.
bool FullStandard(const SimIni& ini) {
  return ini.program == Program::Setnarrow &&
         ini.Int("FMGS", "load", kLoadFullStandard) == kLoadFullStandard;
}

}  // namespace

// Linear search returning the first match, or null if the key is not held. The pointer goes into
// the keys vector, so adding keys may invalidate it.
const KeyValue* SimIni::Find(std::string_view section, std::string_view key) const {
  for (const KeyValue& v : keys)
    if (EqualNoCase(v.def->section, section) && EqualNoCase(v.def->key, key)) return &v;
  return nullptr;
}

// std::as_const selects the const overload; without it this function would call itself. Casting
// the const away is valid because the object here is not const.
KeyValue* SimIni::Find(std::string_view section, std::string_view key) {
  return const_cast<KeyValue*>(std::as_const(*this).Find(section, key));
}

// The fallback covers a key that has no KeyValue. A key merely missing from the file still has one
// after ReadSimIni, holding its default.
int32_t SimIni::Int(std::string_view section, std::string_view key, int32_t fallback) const {
  const KeyValue* v = Find(section, key);
  return v ? v->value : fallback;
}

std::string SimIni::Text(std::string_view section, std::string_view key) const {
  const KeyValue* v = Find(section, key);
  return v ? v->text : std::string();
}

std::vector<int32_t> SimIni::Callouts() const {
  std::vector<int32_t> out;
  for (const KeyValue& v : keys)
    if (v.def->page == PageId::AltitudeCallouts) out.push_back(v.value);
  return out;
}

SimIni ReadSimIni(const std::string& path, Program program) {
  SimIni ini;
  ini.program = program;
  // Opening the file is the test for its existence. If it fails, profile::Get is not called and
  // every key below takes its default.
  ini.fileFound = static_cast<bool>(std::ifstream(NativePath(path), std::ios::binary));
  // Table order puts the model and the load before the keys whose list they select.
  for (const KeyDef& d : KeyTable()) {
    if (!Includes(d.programs, program)) continue;
    KeyValue v;
    v.def = &d;
    std::optional<std::string> raw =
        ini.fileFound ? profile::Get(path, d.section, d.key) : std::nullopt;
    v.present = raw.has_value();
    if (raw) v.raw = *raw;
    switch (d.kind) {
      case Kind::Integer:
        v.value = HeldInteger(d, raw ? std::optional(profile::ParseInt(*raw)) : std::nullopt);
        break;
      case Kind::Switch:
        // Just the number 1 means on: a key holding 2 reads as 0, as does a missing one.
        v.value = (raw && profile::ParseInt(*raw) == 1) ? 1 : 0;
        break;
      case Kind::Choice: {
        bool enabled;
        const ChoiceTable* list = ListOf(d, ini, &enabled);
        // A missing key is looked up as -1. A disabled list ignores the file: Setnarrow with load
        // 1 shows the default entry whatever number is stored.
        const ChoiceEntry* e =
            enabled ? list->FindValue(raw ? profile::ParseInt(*raw) : -1) : nullptr;
        if (!e) e = &list->Default();
        v.value = e->value;
        v.text = e->text;
        break;
      }
      case Kind::ChoiceText: {
        bool enabled;
        const ChoiceTable* list = ListOf(d, ini, &enabled);
        const ChoiceEntry* e = list->FindText(raw ? Truncated(*raw, kTextMax) : std::string());
        if (!e) e = &list->Default();
        v.text = e->text;
        break;
      }
      case Kind::Folder:
        v.text = raw ? Truncated(*raw, kFolderMax) : std::string(d.defText);
        break;
      case Kind::Decimal:
        // The text is rebuilt from the parsed number, so it may differ from the spelling kept in
        // raw.
        v.decimal = DecimalValue(d, raw ? std::string_view(*raw) : std::string_view(d.defText));
        v.text = FormatDecimal(v.decimal);
        break;
    }
    // Stored before the next key is read, because ListOf searches ini.keys.
    ini.keys.push_back(std::move(v));
  }
  return ini;
}

void ApplyProgramDisplayRules(SimIni& ini) {
  if (KeyValue* pilot = ini.Find("FMGS", "pilot"))
    pilot->value = PilotShown(pilot->value, ini.Int("MCDU", "mode", 2));
}

WriteAction FormatForWrite(const KeyValue& v, const SimIni& ini) {
  const KeyDef& d = *v.def;
  // Tested before the kind, so removal wins over any value held.
  if (d.removedWithFullStandard && FullStandard(ini)) return {WriteAction::Remove, {}};
  switch (d.kind) {
    case Kind::Integer:
      // An 8-bit key keeps its low byte: -1 is written as 255 and 256 as 0.
      return {WriteAction::Write, Decimal(d.width == 8 ? (v.value & 0xFF) : v.value)};
    case Kind::Switch:
      return {WriteAction::Write, v.value == 1 ? "1" : "0"};
    case Kind::Choice:
      return {WriteAction::Write, Decimal(v.value)};
    case Kind::ChoiceText:
    case Kind::Decimal:
      // The box's text; an empty box writes nothing.
      if (v.text.empty()) return {WriteAction::Skip, {}};
      return {WriteAction::Write, Truncated(v.text, kTextMax)};
    case Kind::Folder:
      // Unlike the texts above, an empty folder is written, as an empty value.
      return {WriteAction::Write, v.text};
  }
  return {WriteAction::Skip, {}};
}

// A failed write does not stop the loop: the remaining keys are still tried, and the result is
// false if one or more failed.
bool WriteSimIni(const std::string& path, const SimIni& ini) {
  bool ok = true;
  for (PageId page : PageWriteOrder()) {
    for (const KeyDef* d : PageKeys(page, ini.program)) {
      const KeyValue* v = ini.Find(d->section, d->key);
      if (!v || v->def->readOnly) continue;
      WriteAction a = FormatForWrite(*v, ini);
      if (a.kind == WriteAction::Skip) continue;
      // Removal is passed on as a null text.
      if (!profile::Write(path, d->section, d->key,
                          a.kind == WriteAction::Write ? a.text.c_str() : nullptr))
        ok = false;
    }
  }
  return ok;
}

}  // namespace px::setup
