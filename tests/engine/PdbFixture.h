/*
 * Builds a complete database file in memory and offers scratch folders and file helpers to pass it
 * to the code under test. A test adjusts the header, master, popups or records of a PdbFixture and
 * then calls Build. Build lays the parts out and fills in the record count and offsets itself, so
 * values set for those in the header are overwritten.
 */
#pragma once
// Database files for tests, assembled byte by byte from the documented layout
// (doc/pdb_format.md) without using the engine's own encoders.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvella::test {

using Bytes = std::vector<std::uint8_t>;

// The Put helpers overwrite bytes in place and never grow the vector, so it must already reach
// past the last byte written.
inline void PutBE16(Bytes& b, std::size_t at, unsigned v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}
inline void PutBE32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
inline std::uint32_t GetBE32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
// Writes no ending zero; in a new header or master the zero fill after the text provides it.
inline void PutText(Bytes& b, std::size_t at, const std::string& text) {
  std::memcpy(b.data() + at, text.data(), text.size());
}

// Field definition offsets inside the master record.
constexpr std::size_t FieldAt(int slot) {
  // Slot 29 starts at 222 + 56 * 29 = 1846 and ends just before byte 1902.
  return 222 + 56 * static_cast<std::size_t>(slot);
}

// The master record of a new database.
inline Bytes NewMasterBytes() {
  Bytes m(2152, 0);
  PutBE32(m, 0, 1);
  PutBE32(m, 4 + 88, 65000);
  PutBE32(m, 96 + 88, 65000);
  for (int k = 0; k < 3; ++k) {
    m[188 + 2 * k] = 255;
    m[189 + 2 * k] = 1;
  }
  m[194] = 255;
  m[195] = 1;
  PutBE16(m, 196, 31);
  m[200] = 1;
  m[201] = 1;
  for (int s = 0; s < 30; ++s) {
    std::size_t f = FieldAt(s);
    PutBE16(m, f + 2, 40);
    m[f + 5] = 1;
    PutBE16(m, f + 6, 58);
    m[f + 8] = 1;
    m[f + 9] = 1;
    m[f + 35] = 255;
    PutText(m, f + 36, "Field " + std::to_string(s + 1));
    // Starts with the slots in their natural order, 0 to 29.
    m[1948 + s] = static_cast<std::uint8_t>(s);
  }
  m[1902] = 255;
  m[1946] = 2;
  return m;
}

inline void SetFieldType(Bytes& master, int slot, unsigned type) {
  PutBE16(master, FieldAt(slot), type);
}

struct FixtureRecord {
  Bytes bytes;
  std::uint8_t attributes = 0;
  std::uint32_t uniqueId = 0;
};

struct PdbFixture {
  Bytes header = Bytes(78, 0);
  Bytes master = NewMasterBytes();
  std::uint8_t masterAttributes = 0;
  std::uint32_t masterUniqueId = 0;
  std::array<FixtureRecord, 30> popups;
  std::vector<FixtureRecord> records;

  PdbFixture() {
    PutText(header, 0, "Fixture");
    PutBE16(header, 32, 0x0008);
    PutBE32(header, 36, 3000000000u);  // creation date
    PutBE32(header, 40, 3000000100u);  // modification date
    PutText(header, 60, "DATA");
    PutText(header, 64, "Crvl");
    for (auto& p : popups) p.bytes = {0, 0, 0};
  }

  // The whole file: header, record list, gap, app info, then the records in order.
  Bytes Build() const {
    // The master and the 30 popups come before the data records, which makes 31 fixed entries.
    std::size_t count = 31 + records.size();
    Bytes file = header;
    PutBE16(file, 76, static_cast<unsigned>(count));
    // Without data records this is 78 + 8 * 31 + 2 = 328, and the first record starts 40 bytes
    // later at 368.
    std::uint32_t appInfo = static_cast<std::uint32_t>(78 + 8 * count + 2);
    PutBE32(file, 52, appInfo);
    file.resize(appInfo + 40, 0);
    std::vector<const FixtureRecord*> all;
    FixtureRecord masterRecord{master, masterAttributes, masterUniqueId};
    all.push_back(&masterRecord);
    for (const auto& p : popups) all.push_back(&p);
    for (const auto& r : records) all.push_back(&r);
    for (std::size_t i = 0; i < all.size(); ++i) {
      std::size_t entry = 78 + 8 * i;
      // The current file size is this record's offset, so it must be stored before the bytes are
      // appended.
      PutBE32(file, entry, static_cast<std::uint32_t>(file.size()));
      file[entry + 4] = all[i]->attributes;
      // The list has room for 24 bits of the id; the top byte is dropped.
      file[entry + 5] = static_cast<std::uint8_t>(all[i]->uniqueId >> 16);
      file[entry + 6] = static_cast<std::uint8_t>(all[i]->uniqueId >> 8);
      file[entry + 7] = static_cast<std::uint8_t>(all[i]->uniqueId);
      file.insert(file.end(), all[i]->bytes.begin(), all[i]->bytes.end());
    }
    return file;
  }
};

// A scratch folder removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    // The process id separates test programs running at once, and the counter separates folders
    // within one.
    path_ = std::filesystem::temp_directory_path() /
            ("corvella-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code remove_all reports a failure there instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as empty bytes, the same as an empty file.
inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace corvella::test
