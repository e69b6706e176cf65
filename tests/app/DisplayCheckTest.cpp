/*
 * A table of platform names and display variables is run through CanShowWindows, which answers
 * from the values passed in, so no real display is needed.
 */
#include <gtest/gtest.h>

#include "app/DisplayCheck.h"

namespace corvella {
namespace {

struct DisplayCase {
  const char* platform;
  const char* x11;
  const char* wayland;
  bool canShow;
};

TEST(DisplayCheck, NeedsTheDisplayOfTheChosenPlatform) {
  // With no platform named, either display will do. A named one needs its own: xcb with only
  // wayland-0 fails.
  const DisplayCase cases[] = {
      {"", "", "", false},
      {"", ":0", "", true},
      {"", "", "wayland-0", true},
      {"xcb", "", "wayland-0", false},
      {"xcb", ":1", "", true},
      {"xcb:nograb", ":1", "", true},
      {"wayland", ":0", "", false},
      {"wayland", "", "wayland-0", true},
      {"wayland;xcb", ":0", "", true},  // the fallback list is tried in turn
      {"offscreen", "", "", true},
      {"minimal", "", "", true},
      {"vnc", "", "", true},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(std::string("platform '") + c.platform + "' DISPLAY '" + c.x11 +
                 "' WAYLAND_DISPLAY '" + c.wayland + "'");
    EXPECT_EQ(CanShowWindows({c.platform, c.x11, c.wayland}), c.canShow);
  }
}

}  // namespace
}  // namespace corvella
