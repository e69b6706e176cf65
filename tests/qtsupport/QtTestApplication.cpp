// The one QApplication of the window tests, created before the first test runs.  Windows
// are drawn offscreen, on one screen of 1024 x 768 pixels whose windows have borders of 2
// pixels (offscreen-screen.json), so that the tests need no display and know the screen.
#include <gtest/gtest.h>

#include <QApplication>

#include "views/AccessibleInterfaces.h"
#include "views/TitleRoom.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CORVELLA_TEST_SCREEN_FILE);
    }
    static int argc = 1;
    static char name[] = "window_tests";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
    corvella::AccessibleInterfaces::Install();
    // Dialogs are as wide as their titles, as in the program.
    corvella::TitleRoom::Install(*application_);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  QApplication* application_ = nullptr;
};

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
