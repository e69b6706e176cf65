#pragma once
// Path texts of the handheld folders.  Folder parts are joined with "/"; folder texts are
// compared as texts, letter case ignored, the way the handheld users' folders are matched.

#include <string>
#include <string_view>

namespace corvella {

class HandheldPaths {
 public:
  // base + "/" + part.
  static std::string Join(std::string_view base, std::string_view part);
  // The text without the "/" and "\" it ends with ("/home/me/x//" -> "/home/me/x").
  static std::string WithoutTrailingSeparators(std::string_view folder);
  // True when a name read from outside data (a users.dat subfolder, a partner name) stays
  // inside the folder it is joined to: not empty, not starting with a separator, and no
  // ".." part ("/" and "\" both count as separators here).
  static bool StaysInside(std::string_view name);
  // The part after the last "/" (the whole text when there is none).
  static std::string FileName(std::string_view path);
  // The part before the last "/", without it ("" when there is none).
  static std::string Folder(std::string_view path);
  static bool FileExists(const std::string& path);
  // True when both texts name the same existing file (links and letter case resolved by
  // the file system, so two names differing only in case are different files here).
  static bool SameFile(const std::string& a, const std::string& b);
  // Copies source over target through a temporary file beside target and a rename, so
  // that target is never left half written.  False when the copy failed.
  static bool CopyReplacing(const std::string& source, const std::string& target);
};

}  // namespace corvella
