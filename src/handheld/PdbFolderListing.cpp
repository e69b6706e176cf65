/*
 * Collects the folder's database files, reads each header and turns it into an entry whose date is
 * already formatted text. Sorting works on those entries alone, without going back to the disk:
 * Sort calls Compare, which has MinuteOf parse the date text again. The same FormatSettings must
 * therefore be used for listing and sorting, or the dates may not read back.
 */
#include "handheld/PdbFolderListing.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/CaseInsensitive.h"
#include "engine/CorvellaPDB.h"
#include "engine/PdbHeader.h"

namespace corvella {

namespace fs = std::filesystem;

namespace {

// The file's local modification time as packed file date and time (the date from 1980).
void PackedFileTime(const fs::path& path, std::uint16_t& date, std::uint16_t& time) {
  // Both stay 0 when the time cannot be read or converted, so the caller formats zeros and the
  // file is still listed.
  date = 0;
  time = 0;
  std::error_code error;
  const auto written = fs::last_write_time(path, error);
  if (error) return;
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return;
  // The year has seven bits, so it is held to 0 to 127, that is 1980 to 2107; a year outside would
  // spill over or turn negative.
  const int year = std::clamp(local.tm_year + 1900 - 1980, 0, 127);
  // 15 March 2024 packs as 44 * 512 + 3 * 32 + 15 = 22639, and 13:05:30 as 13 * 2048 + 5 * 32 + 15
  // = 26799. Seconds are halved to fit five bits, so odd ones are lost.
  date = static_cast<std::uint16_t>((year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  time =
      static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

// Reduces a long difference to its sign, since narrowing it to int could change the sign of a
// large one.
int Sign(long difference) {
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

}  // namespace

std::vector<PdbFolderEntry> PdbFolderListing::List(const std::string& folder,
                                                   const FormatSettings& formats) {
  std::vector<PdbFolderEntry> entries;
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return entries;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (CaseInsensitive::Equal(path.extension().string(), ".pdb") && it->is_regular_file(error)) {
      files.push_back(path);
    }
  }
  // Directory iteration has no set order; sorting makes the result repeatable and gives later
  // stable sorts a known starting order.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    PdbHeader header;
    if (CorvellaPDB::ReadPdbHeader(path.string(), header) != 1) continue;
    PdbFolderEntry entry;
    entry.databaseName = header.Name();
    entry.records = static_cast<long>(header.recordCount) - CorvellaPDB::kDescriptorRecords;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    PackedFileTime(path, date, time);
    entry.lastModified =
        formats.FormatPackedFileDate(date) + " " + formats.FormatPackedFileTime(time);
    entry.fileName = path.string();
    const auto size = fs::file_size(path, error);
    // A file whose size cannot be read stays in the list with size 0.
    entry.fileSize = error ? 0 : static_cast<long>(size);
    entries.push_back(std::move(entry));
  }
  return entries;
}

long PdbFolderListing::MinuteOf(const std::string& dateAndTime, const FormatSettings& formats) {
  // The date text holds no blank; the time text may ("1:05 PM").
  const auto blank = dateAndTime.find(' ');
  const std::string dateText = dateAndTime.substr(0, blank);
  // Text without a blank is taken as a date alone, with an empty time.
  const std::string timeText = blank == std::string::npos ? "" : dateAndTime.substr(blank + 1);
  int hours = 0;
  int minutes = 0;
  formats.ParseTime(timeText, hours, minutes);
  // Left as it is, an hour of 255 would add 15300 minutes and move the entry more than ten days
  // on.
  if (hours == 255) hours = 0;
  // Day number 10 with hours 13 and minutes 5 gives 14400 + 780 + 5 = 15185.
  return static_cast<long>(formats.ParseDayNumber(dateText)) * 1440 + hours * 60 + minutes;
}

int PdbFolderListing::Compare(const PdbFolderEntry& a, const PdbFolderEntry& b, int column,
                              const FormatSettings& formats) {
  switch (column) {
    case kDatabaseName:
      return a.databaseName.compare(b.databaseName);
    case kRecords:
      return Sign(a.records - b.records);
    case kLastModified:
      return Sign(MinuteOf(a.lastModified, formats) - MinuteOf(b.lastModified, formats));
    case kFileName:
      return a.fileName.compare(b.fileName);
    case kFileSize:
      return Sign(a.fileSize - b.fileSize);
    default:
      return 0;
  }
}

void PdbFolderListing::Sort(std::vector<PdbFolderEntry>& entries, int column, bool ascending,
                            const FormatSettings& formats) {
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const PdbFolderEntry& a, const PdbFolderEntry& b) {
                     const int order = Compare(a, b, column, formats);
                     // Descending order tests for > 0 rather than negating the ascending answer:
                     // equal entries must compare false both ways for the sort to be valid and to
                     // keep their order.
                     return ascending ? order < 0 : order > 0;
                   });
}

}  // namespace corvella
