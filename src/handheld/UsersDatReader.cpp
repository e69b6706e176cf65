#include "handheld/UsersDatReader.h"

#include <system_error>

#include "engine/ByteOrder.h"
#include "handheld/ReadSmallFile.h"

namespace corvella {

namespace {
constexpr std::size_t kFirstEntry = 13;
constexpr std::uint8_t kMarkerFirst = 0x01;
constexpr std::uint8_t kMarkerSecond = 0x80;

// Reads a length byte and that many bytes at pos; false when they are not all present.
bool ReadCounted(std::span<const std::uint8_t> bytes, std::size_t& pos, std::string& out) {
  if (pos >= bytes.size()) return false;
  std::size_t length = bytes[pos++];
  if (bytes.size() - pos < length) return false;
  out.assign(reinterpret_cast<const char*>(bytes.data() + pos), length);
  pos += length;
  return true;
}

// Moves pos past the next 01 80 pair.  The byte after a 01 is always consumed, so in
// 01 01 80 the second 01 does not start a pair.  False when no pair follows.
bool SkipPastMarker(std::span<const std::uint8_t> bytes, std::size_t& pos) {
  while (pos < bytes.size()) {
    if (bytes[pos++] != kMarkerFirst) continue;
    if (pos >= bytes.size()) return false;
    if (bytes[pos++] == kMarkerSecond) return true;
  }
  return false;
}
}  // namespace

std::vector<UsersDatEntry> UsersDatReader::Parse(std::span<const std::uint8_t> bytes) {
  std::vector<UsersDatEntry> entries;
  if (bytes.empty()) return entries;
  const std::size_t count = bytes[0];
  std::size_t pos = kFirstEntry;
  for (std::size_t i = 0; i < count; ++i) {
    // magic (2), two unread bytes, then the name's length byte
    if (pos > bytes.size() || bytes.size() - pos < 4) break;
    UsersDatEntry entry;
    entry.magic = ReadLE16(bytes.data() + pos);
    pos += 4;
    if (!ReadCounted(bytes, pos, entry.name)) break;
    if (!ReadCounted(bytes, pos, entry.subfolder)) break;
    entries.push_back(std::move(entry));
    if (pos < bytes.size()) ++pos;  // the byte after the subfolder is not used
    if (i + 1 < count && !SkipPastMarker(bytes, pos)) break;
  }
  return entries;
}

std::vector<UsersDatEntry> UsersDatReader::ReadFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadSmallFile(file, kMaxFileSize);
  if (!text || text->empty()) return {};
  return Parse({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
}

}  // namespace corvella
