// The MCDU in the in-process host: MCDU.so (or MCDU 1 linked into the test,
// whose state the test then reads and whose pages it builds), MCDU2.so when
// asked, fakes of the neighbours and the headless drivers in the root's
// MCDU/MCDU_V/, each driver's control API bound from the same file.
#pragma once
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "mcdu/core.h"
#include "mcdu/module.h"
#include "mcdu/page_numbers.h"
#include "mcduv/control.h"
#include "pxkit/neighbours.h"
#include "pxtest/test_host.h"

namespace {

[[maybe_unused]] bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class McduHost : public ::testing::Test {
 protected:
  void SetUp() override { MakeRoot(); }
  void TearDown() override {
    if (host_) KeepConvertedPages();
    host_.reset();
    drv_[0].reset();
    drv_[1].reset();
  }

  // A root with the two driver files (or the libraries given) in MCDU/MCDU_V/.
  void MakeRoot(const std::string& driver1 = PXT_MCDU_V, const std::string& driver2 = PXT_MCDU_V2) {
    TearDown();
    dir_ = std::make_unique<pxtest::TempDir>();
    pxkit::CallLog::Get().Clear();
    host_ = std::make_unique<pxtest::TestHost>(dir_->Path(), pxtest::TestHost::Options{true, "file"});
    HostRecord& h = host_->Record();
    h.lAircraftType = 1002;
    h.Mcdu.lMcduMode = 1;
    std::snprintf(h.szAircraftVersion, sizeof h.szAircraftVersion, "A330-300");
    ::mkdir((*dir_ / "MCDU").c_str(), 0755);
    ::mkdir((*dir_ / "MCDU/MCDU_V").c_str(), 0755);
    CopyPageFiles(*dir_ / "MCDU/A330A340");
    const std::string files[2] = {driver1, driver2};
    for (int i = 0; i < 2; ++i) {
      if (files[i].empty()) continue;
      const std::string link = DriverFile(i);
      ASSERT_EQ(::symlink(files[i].c_str(), link.c_str()), 0);
      // The driver file the MCDU will load: one instance, the same screen.
      if (files[i] == PXT_MCDU_V || files[i] == PXT_MCDU_V2) {
        drv_[i] = std::make_unique<mcduv::Control>(link);
        ASSERT_TRUE(drv_[i]->Ok());
        drv_[i]->Reset();
      }
    }
  }
  // The generated page files, copied (LectPage rewrites the list and writes
  // the .BIN files beside them); once a start converted them, the converted
  // folder instead, so that only the first test of the program converts.
  static std::string& ConvertedPages() {
    static pxtest::TempDir dir;
    static std::string path;
    if (path.empty()) path = dir / "converted";
    return path;
  }
  static bool& HaveConverted() {
    static bool have = false;
    return have;
  }
  static void CopyFolder(const std::string& from, const std::string& to) {
    ::mkdir(to.c_str(), 0755);
    DIR* d = ::opendir(from.c_str());
    ASSERT_NE(d, nullptr) << from;
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream in(from + "/" + e->d_name, std::ios::binary);
      std::ofstream out(to + "/" + e->d_name, std::ios::binary);
      out << in.rdbuf();
    }
    ::closedir(d);
  }
  static void CopyPageFiles(const std::string& to) {
    CopyFolder(HaveConverted() ? ConvertedPages() : PXT_MCDU_PAGES, to);
  }
  // Keeps the root's page folder once every page of the list is a .BIN.
  void KeepConvertedPages() {
    if (HaveConverted() || !dir_) return;
    const std::string folder = *dir_ / "MCDU/A330A340";
    std::ifstream list(folder + "/A330A340.INI");
    std::string line;
    int bins = 0;
    while (std::getline(list, line)) {
      if (line.find(".INI") != std::string::npos) return;
      if (line.find(".BIN") != std::string::npos) ++bins;
    }
    if (bins != 93) return;
    CopyFolder(folder, ConvertedPages());
    HaveConverted() = true;
  }
  std::string DriverFile(int i) {
    return *dir_ / (i == 0 ? "MCDU/MCDU_V/MCDU_V.so" : "MCDU/MCDU_V/MCDU_V2.so");
  }
  // MCDU.so (or MCDU 1 linked in), MCDU2.so when asked, and the neighbours.
  void Load(bool second, int32_t leaveOut = -1, bool firstInProcess = false) {
    if (firstInProcess)
      host_->AddFunctions(fmgs::kModMcdu, Fmgs01Init, Fmgs01Exec, Fmgs01Test);
    else
      ASSERT_TRUE(host_->AddLibrary(fmgs::kModMcdu, PXT_MCDU));
    if (second) {
      ASSERT_TRUE(host_->AddLibrary(fmgs::kModMcdu2, PXT_MCDU2));
    }
    pxkit::RegisterMcduNeighbours(*host_, leaveOut);
  }
  HostRecord& Hr() { return host_->Record(); }
  SMcdu* Rec(int i) { return static_cast<SMcdu*>(Hr().Mcdu.pRecord[i]); }
  mcduv::Control& Drv(int i) { return *drv_[i]; }
  std::string Events() { return host_->Events(); }

  std::unique_ptr<pxtest::TempDir> dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  std::unique_ptr<mcduv::Control> drv_[2];
};

// MCDU 1 in process, started and bound, its page table then emptied: each
// test builds the pages it shows.
class McduEngine : public McduHost {
 protected:
  void SetUp() override {
    McduHost::SetUp();
    Load(false, -1, true);
    ASSERT_EQ(host_->Start(), 0) << Events();
    ASSERT_EQ(host_->Bind(), 0) << Events();
    mcdu::FreePages();
    for (mcdu::SMcduPage& p : S().Pages) p = mcdu::SMcduPage{};
  }
  mcdu::McduState& S() { return mcdu::State(); }
  std::string Line(int32_t n) { return Drv(0).Line(n); }
  std::string Attr(int32_t n) { return Drv(0).Attr(n); }
  mcduv::Counts Counts() { return Drv(0).GetCounts(); }
  // Shows a page built here (no handler), with its screen sent.
  void Show(int32_t page) {
    ASSERT_EQ(mcdu::ChangePage(page), 0);
    mcdu::RedrawPage();
  }
  // A text data field (format 3) shown only.
  DataField Text(const char* value, int32_t state = FIELD_VALUE) {
    return DataField{0, state, 3, const_cast<char*>(value), nullptr};
  }
};

}  // namespace
