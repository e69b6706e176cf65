#include "app/DesktopRecentFiles.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace corvella {

namespace {

struct BookmarksDeleter {
  void operator()(GBookmarkFile* bookmarks) const { g_bookmark_file_free(bookmarks); }
};
struct TextDeleter {
  void operator()(gchar* text) const { g_free(text); }
};

}  // namespace

std::string DesktopRecentFiles::ListFile() {
  // Not g_get_user_data_dir(): GLib keeps the first answer for the whole process.
  std::filesystem::path folder;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
    folder = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return (folder / "recently-used.xbel").string();
}

bool DesktopRecentFiles::Add(const std::string& path) {
  const std::string list = ListFile();
  if (list.empty() || path.empty()) return false;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return false;
  std::unique_ptr<gchar, TextDeleter> uri(
      g_filename_to_uri(absolute.lexically_normal().c_str(), nullptr, nullptr));
  if (!uri) return false;

  std::unique_ptr<GBookmarkFile, BookmarksDeleter> bookmarks(g_bookmark_file_new());
  // A list that is not there yet, or empty, is started afresh.
  const bool empty = std::filesystem::file_size(list, error) == 0 && !error;
  GError* readError = nullptr;
  if (!empty && !g_bookmark_file_load_from_file(bookmarks.get(), list.c_str(), &readError)) {
    const bool missing = g_error_matches(readError, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    g_error_free(readError);
    if (!missing) return false;
  }
  g_bookmark_file_set_mime_type(bookmarks.get(), uri.get(), kMimeType);
  // Adding the application again counts one more use and stamps the time.
  g_bookmark_file_add_application(bookmarks.get(), uri.get(), kApplication, kCommand);

  std::filesystem::create_directories(std::filesystem::path(list).parent_path(), error);
  // g_bookmark_file_to_file writes a temporary file beside the list and renames it.
  GError* writeError = nullptr;
  if (!g_bookmark_file_to_file(bookmarks.get(), list.c_str(), &writeError)) {
    g_error_free(writeError);
    return false;
  }
  return true;
}

}  // namespace corvella
