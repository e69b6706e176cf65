/*
 * Checks which folder the environment variables select for the settings, and that this folder can
 * be created with its parents. The variables belong to the whole process, so each test sets those
 * it relies on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "handheld/SettingsFolder.h"

namespace corvella {
namespace {

// Values for the three variables, where nullptr means not set, and the folder expected from them.
struct EnvCase {
  const char* corvellaHome;
  const char* xdg;
  const char* home;
  const char* expected;
};

class SettingsFolderTest : public ::testing::TestWithParam<EnvCase> {
 protected:
  // An empty text is set as such and differs from nullptr, which removes the variable.
  static void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
};

TEST_P(SettingsFolderTest, ChoosesFolderFromEnvironment) {
  const auto& c = GetParam();
  Set("CORVELLA_HOME", c.corvellaHome);
  Set("XDG_CONFIG_HOME", c.xdg);
  Set("HOME", c.home);
  EXPECT_EQ(SettingsFolder::Path(), std::filesystem::path(c.expected));
  EXPECT_EQ(SettingsFolder::File("CV.INI"), std::filesystem::path(c.expected) / "CV.INI");
}

// CORVELLA_HOME wins and is used as it is, the next gets /corvella added, and HOME gets
// /.config/corvella. Empty variables count as not set.
INSTANTIATE_TEST_SUITE_P(Env, SettingsFolderTest, ::testing::Values(
    EnvCase{"/tmp/ch", "/x", "/h", "/tmp/ch"},
    EnvCase{nullptr, "/x", "/h", "/x/corvella"},
    EnvCase{"", "", "/h", "/h/.config/corvella"}));

TEST(SettingsFolder, EnsureExistsCreatesNestedFolder) {
  auto base = std::filesystem::temp_directory_path() / "corvella-settings-test" / "a" / "b";
  // Removes the top folder, two levels up, so that a and b are both missing.
  std::filesystem::remove_all(base.parent_path().parent_path());
  setenv("CORVELLA_HOME", base.c_str(), 1);
  EXPECT_FALSE(std::filesystem::exists(base));
  EXPECT_TRUE(SettingsFolder::EnsureExists());
  EXPECT_TRUE(std::filesystem::is_directory(base));
  std::filesystem::remove_all(base.parent_path().parent_path());
  unsetenv("CORVELLA_HOME");
}

}  // namespace
}  // namespace corvella
