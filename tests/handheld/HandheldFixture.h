#pragma once
// A temporary settings folder (CORVELLA_HOME) and J-Pilot home (JPILOT_HOME, without a
// .jpilot folder until a test makes one) per test, with helpers that write the registry
// file and the Palm core folder's users.dat in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "handheld/RegistryFile.h"
#include "support/ScopedEnvironment.h"

namespace corvella::test {

class HandheldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = std::filesystem::temp_directory_path() /
            ("corvella-handheld-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "home");
    setenv("CORVELLA_HOME", (root_ / "home").c_str(), 1);
    jpilotHome_.emplace("JPILOT_HOME", JPilotHome());
    registry_.emplace();  // "registry.reg" in the settings folder just set
    ASSERT_EQ(registry_->FilePath(), RegistryPath());
  }
  void TearDown() override {
    unsetenv("CORVELLA_HOME");
    jpilotHome_.reset();
    std::filesystem::remove_all(root_);
  }

  RegistryFile& Reg() { return *registry_; }
  std::string Root() const { return root_.string(); }
  std::filesystem::path RegistryPath() const { return root_ / "home" / "registry.reg"; }
  std::string JPilotHome() const { return (root_ / "jpilot-home").string(); }
  // Makes the J-Pilot folder, so that the user lists built from now on hold J-Pilot.
  std::string MakeJPilotFolder() const {
    std::filesystem::create_directories(root_ / "jpilot-home" / ".jpilot");
    return JPilotHome() + "/.jpilot";
  }

  // Writes registry.reg: the header line, a blank line, then body as given.
  void WriteRegistry(const std::string& body) const {
    WriteText(RegistryPath(), "Windows Registry Editor Version 5.00\n\n" + body);
  }
  std::string RegistryText() const { return ReadText(RegistryPath()); }

  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  static void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path root_;
  std::optional<RegistryFile> registry_;
  std::optional<ScopedEnvironment> jpilotHome_;
};

}  // namespace corvella::test
