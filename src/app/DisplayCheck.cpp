/*
 * Reads three environment variables and matches the platforms named in the first against the
 * displays given by the other two. The overload without arguments gathers the values and hands
 * them to the one that decides, which touches nothing outside its argument.
 */
#include "app/DisplayCheck.h"

#include <cstdlib>

namespace corvella {
namespace {

// An unset variable and an empty one look the same to the caller. The view points into the
// environment's own storage, so it must be used before the environment changes.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// QT_QPA_PLATFORM may list fallbacks ("wayland;xcb") and options ("xcb:option").
bool NamesPlatform(std::string_view list, std::string_view platform) {
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    std::string_view entry = list.substr(0, end);
    entry = entry.substr(0, entry.find(':'));
    if (entry == platform) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

bool CanShowWindows(const DisplayEnvironment& environment) {
  const bool hasX11 = !environment.x11Display.empty();
  const bool hasWayland = !environment.waylandDisplay.empty();
  if (environment.platform.empty()) return hasX11 || hasWayland;
  const bool wantsX11 = NamesPlatform(environment.platform, "xcb");
  const bool wantsWayland = NamesPlatform(environment.platform, "wayland") ||
                            NamesPlatform(environment.platform, "wayland-egl");
  // One usable entry is enough: "wayland;xcb" with only DISPLAY set passes through the X11 half
  // below.
  if (!wantsX11 && !wantsWayland) return true;
  return (wantsX11 && hasX11) || (wantsWayland && hasWayland);
}

bool CanShowWindows() {
  return CanShowWindows(
      {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")});
}

}  // namespace corvella
