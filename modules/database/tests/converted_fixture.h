// DATABASE.so in the in-process host on a navigation database written by the
// converter from a listing (generated, or the sample listing of data/).
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "fmgs/module.h"
#include "navconv/convert.h"
#include "navconv/listing.h"
#include "navlisting/navlisting.h"
#include "pxtest/test_host.h"
#include "records/database.h"
#include "tabulon/bdd.h"

namespace convdb {

class ConvertedModule : public ::testing::Test {
 protected:
  void SetUp() override {
    pxtest::TestHost::Options o;
    o.debugOutput = "file";
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), o);
    ::mkdir((dir_ / "DATABASE").c_str(), 0755);
    ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
    ASSERT_EQ(::symlink(PXT_TABULON, (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()), 0);
    ASSERT_TRUE(host_->AddLibrary(fmgs::kModDatabase, PXT_DATABASE));
  }
  void TearDown() override { host_.reset(); }

  // Converts a listing into ROOT/NAVDB for the target trainer and names that
  // folder the active database: the converter's result.
  int32_t Convert(const std::string& listing, int target = navconv::kTargetRegionWaypoint) {
    const std::string folder = dir_ / "NAVDB";
    ::mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(pxtest::WriteFile(dir_ / "listing.txt", listing));
    navconv::SectionTable table;
    int32_t r = navconv::SplitListing(table, dir_ / "listing.txt", folder, false);
    if (r == 0) r = navconv::Converter(table).ConvertDataBase(folder, false, navconv::AllSwitches(), target);
    table.DeleteAll(folder);
    // The simulator starts from nothing in memory.
    for (int i = 0; i < navconv::kTemplateCount; ++i)
      BDD_DeleteRelation(navconv::SchemaTemplate(i).name);
    std::snprintf(host_->Record().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());
    return r;
  }
  SDatabase* Db() { return static_cast<SDatabase*>(host_->Record().Database.pRecord); }

  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
};

}  // namespace convdb
