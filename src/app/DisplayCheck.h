#pragma once
// Whether the window can be shown at all, decided from the environment before any Qt
// object exists: without a display Qt aborts the process instead of returning an error.

#include <string_view>

namespace corvella {

struct DisplayEnvironment {
  std::string_view platform;        // QT_QPA_PLATFORM, empty when unset
  std::string_view x11Display;      // DISPLAY
  std::string_view waylandDisplay;  // WAYLAND_DISPLAY
};

// True when the chosen (or default) platform has what it needs: an X display for xcb, a
// Wayland display for wayland, either one when no platform is chosen.  Platforms that
// draw without a display server (offscreen, minimal, vnc, the framebuffer ones) need none.
bool CanShowWindows(const DisplayEnvironment& environment);

// The same for this process's environment.
bool CanShowWindows();

}  // namespace corvella
