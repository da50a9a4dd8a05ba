/*
 * Exercises SpinBox and the base Page directly, with no window. A SpinBox is built from a constant
 * SpinField, driven by arrow steps, set values or typed text, and read back both as a number and
 * as shown text, because the two may differ. The field limits are also compared with the key
 * table, which ties the box to what the INI reader accepts.
 */
#include <gtest/gtest.h>

#include "edition.h"
#include "ini_file.h"
#include "pxsetup/keys.h"
#include "pxsetup/page.h"

using namespace px::setup;

TEST(ED(SpinBox), FieldsAsThePagesUseThem) {
  struct {
    const SpinField* field;
    const char* key;
    uint16_t increment, max, initial;
  } rows[] = {{&kSpinTaxi, "taxi", 100, 2000, 200},
              {&kSpinApEngAlt, "APEngAlt", 10, 39000, 100},
              {&kSpinRteRsv, "rtersvp", 1, 10, 5},
              {&kSpinFinalTime, "finaltime", 1, 90, 30}};
  for (auto& r : rows) {
    EXPECT_STREQ(r.field->key, r.key);
    EXPECT_EQ(r.field->increment, r.increment);
    EXPECT_EQ(r.field->max, r.max);
    EXPECT_EQ(r.field->initial, r.initial);
    // The spin range agrees with the key's read range and default.
    if (const KeyDef* d = FindKey(r.field->section, r.key)) {
      EXPECT_EQ(d->max, r.max);
      EXPECT_EQ(d->defInt, r.initial);
    }
  }
}

TEST(ED(SpinBox), ArrowsStepAndStopAtTheLimits) {
  SpinBox taxi(kSpinTaxi);
  EXPECT_EQ(taxi.text(), "200");
  taxi.OnDeltaPos(-1);  // up arrow
  EXPECT_EQ(taxi.value(), 300);
  taxi.OnDeltaPos(0);  // zero counts as up
  EXPECT_EQ(taxi.value(), 400);
  // Only 50 below the maximum: a full step would give 2050, so the box must stop at 2000 instead
  // of refusing the step.
  taxi.SetValue(1950);
  taxi.OnDeltaPos(-1);
  EXPECT_EQ(taxi.value(), 2000);
  taxi.OnDeltaPos(-1);  // up at the maximum keeps it
  EXPECT_EQ(taxi.value(), 2000);
  EXPECT_EQ(taxi.text(), "2000");
  // 50 is less than one step of 100, so the value must stop at 0 and not wrap round as an unsigned
  // number.
  taxi.SetValue(50);
  taxi.OnDeltaPos(1);  // down arrow
  EXPECT_EQ(taxi.value(), 0);
  taxi.OnDeltaPos(1);  // down at 0 keeps 0
  EXPECT_EQ(taxi.value(), 0);
  EXPECT_EQ(taxi.text(), "0");

  SpinBox alt(kSpinApEngAlt);
  alt.SetValue(38995);
  // Only the sign of the delta counts: -5 is one step of 10, and 39005 is cut to 39000. The +3
  // below is likewise one step down, to 38990.
  alt.OnDeltaPos(-5);
  EXPECT_EQ(alt.value(), 39000);
  alt.OnDeltaPos(3);
  EXPECT_EQ(alt.value(), 38990);
}

TEST(ED(SpinBox), TypedTextIsStoredOnlyWhenInRange) {
  struct {
    const SpinField* field;
    const char* typed;
    uint16_t stored;
    const char* shown;
  } cases[] = {
      {&kSpinTaxi, "2500", 200, "200"},  // out of range: the stored value goes back
      {&kSpinTaxi, "1500", 1500, "1500"}, {&kSpinTaxi, "2000", 2000, "2000"},
      {&kSpinTaxi, "abc", 0, "abc"},      // not a number reads 0
      {&kSpinTaxi, "", 0, ""},            {&kSpinTaxi, "-5", 0, "-5"},
      {&kSpinTaxi, "12x", 0, "12x"},      {&kSpinTaxi, " 7", 7, " 7"},
      {&kSpinTaxi, "4294967296", 0, "4294967296"},  // beyond 32 bits: not a number
      {&kSpinTaxi, "65736", 200, "200"},  // not cut to 16 bits
      {&kSpinApEngAlt, "39001", 100, "100"}, {&kSpinRteRsv, "11", 5, "5"},
      {&kSpinFinalTime, "90", 90, "90"},  {&kSpinFinalTime, "91", 30, "30"},
  };
  for (auto& c : cases) {
    // A new box for each case, so an out-of-range text falls back to the field's initial value,
    // such as 200 for taxi.
    SpinBox box(*c.field);
    box.OnTextChanged(c.typed);
    EXPECT_EQ(box.value(), c.stored) << c.field->key << " " << c.typed;
    EXPECT_EQ(box.text(), c.shown) << c.field->key << " " << c.typed;
  }
}

TEST(ED(SpinBox), TypingIntoTaxiAfterReadingAFileWithoutTheKey) {
  IniFile ini("[FMGS]\npilot=1\n");
  SimIni s = ReadSimIni(ini.path());
  SpinBox taxi(kSpinTaxi);
  // The file has no taxi key, so the default of 200 is set here and comes back after 2500.
  taxi.SetValue(static_cast<uint16_t>(s.Int("DATABASE", "taxi")));
  taxi.OnTextChanged("2500");
  EXPECT_EQ(taxi.text(), "200");
  taxi.OnTextChanged("letters");
  EXPECT_EQ(taxi.value(), 0);
}

TEST(ED(PageInterface), DefaultsDoNothingAndWriteAnswersOne) {
  IniFile ini("[FMGS]\npilot=2\n");
  Page page;
  EXPECT_TRUE(page.OnInitDialog());
  page.ReadKeys(ini.path());
  // 1 means success; a page that fails to write answers 0.
  EXPECT_EQ(page.WriteKeys(ini.path()), 1);
  page.OnOK();
  page.OnCancel();
  EXPECT_EQ(ini.Bytes(), "[FMGS]\npilot=2\n");
  EXPECT_EQ(page.Combo(5), nullptr);
  ComboModel& box = page.AddCombo(5);
  EXPECT_EQ(page.Combo(5), &box);
}

TEST(ED(PageInterface), SwitchBoxesAreCheckedOnlyForOne) {
  EXPECT_TRUE(SwitchChecked(1));
  EXPECT_FALSE(SwitchChecked(0));
  EXPECT_FALSE(SwitchChecked(2));
  EXPECT_FALSE(SwitchChecked(-1));
}
