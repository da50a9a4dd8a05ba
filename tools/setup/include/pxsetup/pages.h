// The seven pages of the configuration programs' tabbed sheet, display-free:
// each page holds its members and controls, reads its keys from the
// simulator INI file and writes them back. A window front draws the
// controls and passes the user's actions in:
//
//   ConfigSheet sheet(file, &host);   // pages made and read
//   sheet.page(6).Choose(kFmgsLoad, "L6");
//   if (!sheet.WriteAll()) ...        // "Can't write file '%s'"
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pxsetup/edition.h"
#include "pxsetup/page.h"

namespace px::setup {

// The program's string table (1 the frame's title, 2 to 9 the tab titles,
// 10 to 13 the folder browser's captions); "" for a number it lacks.
const char* ProgramString(int32_t number);
// The About box: its title line and version line.
const char* AboutTitle();
const char* AboutVersion();
// The frame's client size in pixels.
inline constexpr int32_t kFrameWidth = 390;
inline constexpr int32_t kFrameHeight = kThisProgram == Program::Setnarrow ? 470 : 393;
// The Apply button's number.
inline constexpr int32_t kApplyButton = kThisProgram == Program::Setnarrow ? 5 : 3;

// The INI file name of a command line: the arguments joined by single blanks,
// quotes kept.
std::string FileNameOfArguments(int argc, const char* const* argv);
// Why a program cannot start on that file ("File name expected", "The
// specified file doesn't exist"), or null when it can.
const char* StartRefusal(const std::string& file);
// "Can't write file '%s'" with the name.
std::string CantWriteMessage(const std::string& file);
// A folder key holds at most this many characters.
constexpr size_t kFolderChars = 259;
// The folder browser's refusal of a folder whose path is longer than that.
const char* FolderTooLongMessage();

constexpr bool kNarrowProgram = kThisProgram == Program::Setnarrow;

// Control numbers of the pages.
namespace ctl {
inline constexpr int32_t kCaptain = 1002, kFirstOfficer = 1003, kBoth = kNarrowProgram ? 1006 : 1008;
inline constexpr int32_t kMetric = 1004, kFtLbs = 1005;

inline constexpr int32_t kMemoBox = 1006, kMemoBrowse = 1007, kLessonBox = 1008,
                         kLessonBrowse = 1011, kActiveDbBox = 1009, kActiveDbBrowse = 1012,
                         kPreviousDbBox = 1010, kPreviousDbBrowse = 1013, kLogSizeBox = 1033;

inline constexpr int32_t kModel = kNarrowProgram ? 1017 : 1014;
inline constexpr int32_t kFcuStandard = 1021;
inline constexpr int32_t kRadioAlti = kNarrowProgram ? 1024 : 1023;
inline constexpr int32_t kVersion330 = 1015, kVersion340 = 1026;  // Setwide
inline constexpr int32_t kEngine330 = 1028, kEngine340 = 1016;    // Setwide
inline constexpr int32_t kVersion = 1018, kEngine = 1019;         // Setnarrow

inline constexpr int32_t kMcduType = kNarrowProgram ? 1026 : 1025;
inline constexpr int32_t kMcduPort1 = 1027;
inline constexpr int32_t kMcduRate1 = kNarrowProgram ? 1021 : 1019;
inline constexpr int32_t kMcduPort2 = kNarrowProgram ? 1028 : 1029;
inline constexpr int32_t kMcduRate2 = kNarrowProgram ? 1029 : 1030;

inline constexpr int32_t kFcuType = kNarrowProgram ? 1026 : 1025;
inline constexpr int32_t kFcuPort = kNarrowProgram ? 1030 : 1031;
inline constexpr int32_t kFcuRate = kNarrowProgram ? 1031 : 1032;

inline constexpr int32_t kLoad = kNarrowProgram ? 1020 : 1017;
inline constexpr int32_t kGps = kNarrowProgram ? 1025 : 1024;
inline constexpr int32_t kQfe = 1021;
inline constexpr int32_t kMora = 1026, kDeratedTo = 1023, kDeratedButton = 1081,
                         kDeratedClb = 1025;  // Setwide
inline constexpr int32_t kBatch1 = 1022;      // Setnarrow
inline constexpr int32_t kTaxiBox = kNarrowProgram ? 1023 : 1022;
inline constexpr int32_t kTaxiSpin = kNarrowProgram ? 1000 : 1001;
inline constexpr int32_t kRteRsvBox = 1026, kRteRsvSpin = 1001;        // Setnarrow
inline constexpr int32_t kFinalTimeBox = 1027, kFinalTimeSpin = 1002;  // Setnarrow
inline constexpr int32_t kApEngAltBox = 1028, kApEngAltSpin = 1003;
inline constexpr int32_t kOmDistBox = 1029, kOmDistSpin = 1004;  // Setnarrow
}  // namespace ctl

// The check box number of each call-out, in index order.
std::vector<int32_t> CalloutControls();

class IntroPage : public Page {
 public:
  IntroPage();
  bool OnInitDialog() override;
  void ReadKeys(const std::string& file) override;
  int32_t WriteKeys(const std::string& file) override;
  void OnClicked(int32_t control) override;
  uint8_t side() const { return side_; }
  uint8_t units() const { return units_; }

 private:
  void ShowMembers();
  uint8_t side_ = 1, units_ = 1;
};

class DirectoriesPage : public Page {
 public:
  DirectoriesPage();
  bool OnInitDialog() override;
  void ReadKeys(const std::string& file) override;
  int32_t WriteKeys(const std::string& file) override;
  void OnClicked(int32_t control) override;
  void OnEdited(int32_t control) override;
  // The folder a box stands for (memo, lesson, active, previous).
  const std::string& Folder(int32_t box) const;
  uint32_t logSize() const { return logSize_; }

 private:
  struct Row {
    int32_t box, button, caption;
    const char* section;
    const char* key;
    std::string folder = "None";
  };
  std::array<Row, 4> rows_;
  uint32_t logSize_ = 200;
};

class AircraftPage : public Page {
 public:
  AircraftPage();
  bool OnInitDialog() override;
  void ReadKeys(const std::string& file) override;
  int32_t WriteKeys(const std::string& file) override;
  void OnChosen(int32_t control) override;

 private:
  void ModelChosen();
  const ChoiceTable* versions_ = nullptr;  // Setnarrow: the version list in use
};

// The MCDU and FCU pages: list boxes only, and whether the section's device
// is physical (mode 2), which gives the page its tab.
class McduPage : public Page {
 public:
  McduPage();
  bool OnInitDialog() override;
  void ReadKeys(const std::string& file) override;
  int32_t WriteKeys(const std::string& file) override;
  bool physical() const { return physical_; }

 private:
  bool physical_ = false;
};

class FcuPage : public Page {
 public:
  FcuPage();
  bool OnInitDialog() override;
  void ReadKeys(const std::string& file) override;
  int32_t WriteKeys(const std::string& file) override;
  bool physical() const { return physical_; }

 private:
  bool physical_ = false;
};

class CalloutsPage : public Page {
 public:
  CalloutsPage();
  bool OnInitDialog() override;
  void ReadKeys(const std::string& file) override;
  int32_t WriteKeys(const std::string& file) override;
  void OnClicked(int32_t control) override;
  const std::vector<int32_t>& switches() const { return on_; }

 private:
  std::vector<int32_t> controls_, on_;
};

class FmgsPage : public Page {
 public:
  FmgsPage();
  bool OnInitDialog() override;
  void ReadKeys(const std::string& file) override;
  int32_t WriteKeys(const std::string& file) override;
  void OnClicked(int32_t control) override;
  void OnChosen(int32_t control) override;
  void OnEdited(int32_t control) override;
  void OnSpin(int32_t control, int32_t delta) override;
  double omDistance() const { return omDist_; }
  const std::string& omText() const { return omText_; }

 private:
  void LoadRule();
  void ShowSpins();
  SpinBox* SpinOf(int32_t control);
  int32_t SwitchWrite(const std::string& file, const char* key, int32_t control);

  std::string file_;
  const ChoiceTable* gpsList_ = nullptr;  // the GPS list in use
  SpinBox taxi_{kSpinTaxi}, apEngAlt_{kSpinApEngAlt}, rteRsv_{kSpinRteRsv},
      finalTime_{kSpinFinalTime};
  double omDist_ = 4.0;
  std::string omText_ = "4.0";
};

// The tabbed sheet: the seven pages in index order, made and read at once.
class ConfigSheet {
 public:
  static constexpr int32_t kPages = 7;
  ConfigSheet(std::string file, PageHost* host);
  Page& page(int32_t index) { return *pages_[static_cast<size_t>(index)]; }
  // Whether the page gets a tab: the MCDU and FCU pages only when physical.
  bool Tabbed(int32_t index) const;
  // Every page's WriteKeys in index order, hidden pages included; false when
  // any write failed.
  bool WriteAll();
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::array<std::unique_ptr<Page>, kPages> pages_;
};

}  // namespace px::setup
