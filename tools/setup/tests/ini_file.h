// A simulator INI file in a temporary folder of its own, per test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Owns one folder with one SIM.INI in it, from construction to destruction. It takes the folder
// name from the running test, so it has to be created while a test runs.
class IniFile {
 public:
  explicit IniFile(const std::string& text) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("pxsetup_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" +
            info->name());
    std::string leaf = dir_.filename().string();
    for (char& c : leaf)
      if (c == '/') c = '_';
    dir_ = dir_.parent_path() / leaf;
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "SIM.INI").string();
    Set(text);
  }
  ~IniFile() {
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy would own the same folder, and the first of the two to go would delete it under the
  // other.
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& path() const { return path_; }
  void Set(const std::string& text) const {
    // The unnamed stream is closed at the end of the statement, so the text is on disk on return.
    // Binary mode keeps the line ends as given.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
  }
  // Returns the file unchanged, line ends included; a missing file gives an empty string, just
  // like an empty one.
  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  std::filesystem::path dir_;
  std::string path_;
};
