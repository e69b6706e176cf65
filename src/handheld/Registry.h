#pragma once
// The current user's registry (HKEY_CURRENT_USER), behind an interface so that the
// handheld code runs the same over the real registry on Windows, over the text file
// "registry.reg" elsewhere (RegistryFile) and over fixtures in tests.
//
// Key paths are relative to HKEY_CURRENT_USER and use "\" between parts, as the registry
// does ("Software\Palm Computing\Pilot Desktop\Core"); a leading "\" is allowed.  Keys and
// value names are matched without regard to letter case.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvella {

class Registry {
 public:
  virtual ~Registry() = default;

  // True when the key exists (a key exists when it or any key below it holds an entry).
  virtual bool KeyExists(const std::string& key) const = 0;

  // A string value; nothing when the key or value is missing or the value is no string.
  virtual std::optional<std::string> ReadString(const std::string& key,
                                                const std::string& name) const = 0;

  // A DWORD value; nothing when the key or value is missing or the value is no DWORD.
  virtual std::optional<std::uint32_t> ReadDword(const std::string& key,
                                                 const std::string& name) const = 0;

  // The names of the keys directly below key, in enumeration order.
  virtual std::vector<std::string> ListSubkeys(const std::string& key) const = 0;

  // Sets a value, creating the key when missing.  False when nothing could be written
  // (also for texts the store cannot hold, such as line breaks in a name or value).
  virtual bool WriteString(const std::string& key, const std::string& name,
                           const std::string& value) = 0;
  virtual bool WriteDword(const std::string& key, const std::string& name, std::uint32_t value) = 0;
};

}  // namespace corvella
