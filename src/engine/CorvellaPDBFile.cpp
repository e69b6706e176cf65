// Loading and saving a whole database file (layout in doc/pdb_format.md).

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "engine/PdbReader.h"
#include "engine/PdbWriter.h"
#include "engine/RegularFile.h"
#include "engine/TranslatableText.h"

namespace corvella {

namespace {

// The bytes of a whole file.
struct FileImage {
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t size = 0;
  std::span<const std::uint8_t> Bytes() const { return {data.get(), size}; }
};

// The largest file read whole, as for every other reader of databases.
constexpr std::uint64_t kMaximumFileSize = std::uint64_t{1} << 31;

// Reads the master record of an image: entry 0 must exist, the header must count at
// least one record and enough bytes must follow the entry's offset.
bool ReadMasterFrom(const PdbReader& reader, const PdbHeader& header, MasterRecord& master) {
  if (header.recordCount == 0) return false;
  auto bytes = reader.BytesFrom(0);
  if (!bytes) return false;
  MasterRecord decoded;
  if (!decoded.Decode(bytes->data(), bytes->size())) return false;
  master = decoded;
  return true;
}

// A damaged file can have tens of thousands of unreadable records: the one message lists
// this many and counts the rest.
constexpr int kMaxListedRecords = 10;

std::string Formatted(const char* pattern, int number) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, number);
  return text;
}

}  // namespace

int CorvellaPDB::ReadPdbHeader(const std::string& path, PdbHeader& header) {
  RegularFile file(path);
  std::uint8_t bytes[PdbHeader::kSize];
  if (file.ReadAt(0, bytes, sizeof bytes) != sizeof bytes) return 0;
  return ReadPdbHeader(bytes, header);
}

int CorvellaPDB::ReadPdbHeader(std::span<const std::uint8_t> bytes, PdbHeader& header) {
  if (!PdbReader(bytes).ReadHeader(header)) return 0;
  header.LowerCreationDateToModification();
  return header.HasOurCreator() ? 1 : -1;
}

bool CorvellaPDB::ReadMasterRecord(std::span<const std::uint8_t> bytes, MasterRecord& master) {
  PdbReader reader(bytes);
  PdbHeader header;
  return reader.ReadHeader(header) && ReadMasterFrom(reader, header, master);
}

bool CorvellaPDB::ReadMasterRecord(const std::string& path, MasterRecord& master) {
  // Only the header, the first entry of the record list and the master record are read:
  // the rest of a large file is not needed to decide whether it may be opened.
  RegularFile file(path);
  std::uint8_t front[PdbHeader::kSize + RecordListEntry::kSize];
  std::vector<std::uint8_t> masterBytes;
  const std::uint64_t fileSize = file.Size();
  const std::size_t frontSize = file.ReadAt(0, front, sizeof front);
  PdbReader reader({front, frontSize});
  PdbHeader header;
  auto entry = reader.ReadEntry(0);
  const bool ok = file.IsOpen() && reader.ReadHeader(header) && header.recordCount > 0 && entry &&
                  entry->offset <= fileSize;
  if (!ok) return false;
  masterBytes.resize(
      static_cast<std::size_t>(std::min<std::uint64_t>(MasterRecord::kSize, fileSize - entry->offset)));
  masterBytes.resize(file.ReadAt(entry->offset, masterBytes.data(), masterBytes.size()));
  MasterRecord decoded;
  if (!decoded.Decode(masterBytes.data(), masterBytes.size())) return false;
  master = decoded;
  return true;
}

void CorvellaPDB::ShowReadError(const TextPattern& text) const {
  context_.Prompts().ShowMessage(text, CORVELLA_TEXT("Core", "ERROR!"), MessageIcon::Error);
}

bool CorvellaPDB::LoadFromFile(const std::string& path) {
  Clear();
  SetFileName(path);
  FileImage image;
  RegularFile file(path);
  if (!file.ReadWhole(image.data, image.size, kMaximumFileSize)) {
    ShowReadError(
        TextPattern::Fill("ERROR: Cannot Open File: %1 for reading\n", {TextPattern::Path(path)}));
    return false;
  }
  return LoadParsed(image.Bytes(), nullptr);
}

bool CorvellaPDB::LoadFromBytes(std::span<const std::uint8_t> bytes, const std::string& fileName,
                                std::shared_ptr<const void> owner) {
  Clear();
  SetFileName(fileName);
  return LoadParsed(bytes, owner);
}

bool CorvellaPDB::LoadParsed(std::span<const std::uint8_t> bytes,
                             const std::shared_ptr<const void>& owner) {
  PdbReader reader(bytes);
  loaded_ = false;
  unreadRecords_ = 0;
  leftOutRecords_ = 0;

  PdbHeader header;
  if (!reader.ReadHeader(header) || !header.HasOurCreator()) {
    ShowReadError("ERROR: Reading header!\nMake sure you are converting a Corvella data file!\n");
    return false;
  }
  header.LowerCreationDateToModification();
  std::uint32_t now = context_.Time().LocalSecondsSince1970();
  if (header.creationDate == 0) header.creationDate = now;
  if (header.modificationDate == 0) header.modificationDate = now;
  header_ = header;

  if (!ReadMasterFrom(reader, header_, master_)) {
    ShowReadError("ERROR: Reading MasterRecord\n");
    return false;
  }
  auto masterEntry = reader.ReadEntry(0);
  masterAttributes_ = masterEntry->attributes;
  masterUniqueId_ = masterEntry->uniqueId;

  if (CheckOpenAccess() < 0) {
    context_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "Action Not Allowed for this Database!"),
                                   CORVELLA_TEXT("Core", "ACCESS DENIED"), MessageIcon::Warning);
    return false;
  }

  const int containerRecords = header_.recordCount;
  // Popup lists: a record that cannot be read ends them without a message.
  for (int slot = 0; slot < kFieldSlots && slot + 1 < containerRecords; ++slot) {
    auto entry = reader.ReadEntry(slot + 1);
    if (!entry) break;
    auto own = reader.RecordBytes(slot + 1, containerRecords);
    auto from = own ? own : reader.BytesFrom(slot + 1);
    if (!from) break;
    popups_[slot].Decode(from->data(), from->size());
    popups_[slot].attributes = entry->attributes;
    popups_[slot].uniqueId = entry->uniqueId;
  }

  // User records; one that cannot be read is kept without bytes so that the records
  // after it keep their positions.  The failures are gathered into one message.
  std::string unreadList;
  std::string listCut;  // the record-list entry at which the list ran out of the file
  int failedRecords = 0;
  auto report = [&](const std::string& text) {
    if (failedRecords++ < kMaxListedRecords) unreadList += text;
  };
  const int fileRecords = std::max(containerRecords - kDescriptorRecords, 0);
  const int userRecords = std::min(fileRecords, kMaxRecords);
  try {
    records_.reserve(static_cast<std::size_t>(userRecords));
    for (int k = 0; k < userRecords; ++k) {
      const int index = k + kDescriptorRecords;
      auto entry = reader.ReadEntry(index);
      if (!entry) {
        // The record list runs past the end of the file: so does every later entry.
        listCut = Formatted("ERROR:Reading Record Info: %d\n", index);
        break;
      }
      RecordEntry record;
      record.key = NewRecordKey();
      record.attributes = entry->attributes;
      record.uniqueId = entry->uniqueId;
      auto own = reader.RecordBytes(*entry, index, containerRecords);
      if (!own || own->size() >= 65535) {
        report(Formatted("ERROR:Reading Record: %d\n", k));
      } else if (owner) {
        // Known by the whole image, which every record read from it keeps alive.
        record.bytes = SharedBytes(std::shared_ptr<const std::uint8_t[]>(owner, bytes.data()),
                                   own->data(), own->size(), bytes.size());
      } else {
        record.bytes = recordArena_.Store(*own);
      }
      records_.push_back(std::move(record));
    }
  } catch (const std::bad_alloc&) {
    context_.Prompts().ShowMessage(
        CORVELLA_TEXT("Core", "Not enough memory to read in database values!"),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
  }
  if (failedRecords > kMaxListedRecords) {
    unreadList += Formatted("... and %d more\n", failedRecords - kMaxListedRecords);
  }
  unreadList += listCut;
  unreadRecords_ = failedRecords + (listCut.empty() ? 0 : 1);
  // The program keeps kMaxRecords; the entries the file's list holds beyond them are
  // counted, so that the file is never saved over with them missing.
  if (listCut.empty()) {
    for (int k = userRecords; k < fileRecords; ++k) {
      if (!reader.ReadEntry(k + kDescriptorRecords)) break;
      ++leftOutRecords_;
    }
  }
  if (!unreadList.empty()) ShowReadError(TextPattern::Stored(unreadList));

  // Pending recalculation and resort left by an earlier session or the handheld.
  if (master_.recalculationPending != 0) {
    bool anyCalculated = false;
    for (const auto& field : master_.fields) {
      anyCalculated = anyCalculated || field.type == FieldType::Calculated;
    }
    if (!anyCalculated) master_.recalculationPending = 0;
  }
  if (master_.recalculationPending != 0) {
    Recalculate(master_.recalculationPending - kDescriptorRecords);
  } else if (master_.resortPending != 0) {
    SortAndRecalculate();
  }

  loaded_ = true;
  RebuildVisibleList();
  // Undo never goes back past what was read.
  highestCounter_ = master_.uniqueCounter;
  savedCounter_ = master_.uniqueCounter;
  if (history_.IsEnabled()) history_.Reset(!modified_, Live());
  return true;
}

std::vector<std::uint8_t> CorvellaPDB::SaveToBytes() {
  header_.modificationDate = context_.Time().LocalSecondsSince1970();
  // The master record is marked dirty in the file, and in memory to match it.
  if (modified_) masterAttributes_ |= RecordEntry::kDirtyAttribute;
  PdbContent content{header_, &master_, masterAttributes_, masterUniqueId_, &popups_, &records_};
  history_.Absorb(Live());  // the date and mark set above are no change
  VectorSink sink;
  PdbWriter::Write(content, sink);
  return std::move(sink.bytes);
}

bool CorvellaPDB::SaveToFile() {
  header_.modificationDate = context_.Time().LocalSecondsSince1970();
  // The master record is marked dirty in the file, and in memory to match it.
  if (modified_) masterAttributes_ |= RecordEntry::kDirtyAttribute;
  PdbContent content{header_, &master_, masterAttributes_, masterUniqueId_, &popups_, &records_};
  AtomicFileWriter file(fileName_);
  saveFailure_ = TextPattern();
  if (fileName_.empty()) {
    saveFailure_ = CORVELLA_TEXT("Core", "The database has no file name.");
    return false;
  }
  if (const int inFile = RecordsInFile(fileName_); inFile > kMaxRecords) {
    saveFailure_ = TextPattern::Fill(
        CORVELLA_TEXT("Core",
                      "The file %1 holds %2 records, more than the 65,000 this program "
                      "keeps: it is not saved over, so that none of them is lost."),
        {TextPattern::Path(fileName_), TextPattern::Number(inFile)});
    return false;
  }
  if (!file.Open() || !PdbWriter::Write(content, file) || !file.Commit()) {
    history_.Absorb(Live());  // the date and mark set above are no change
    const std::string reason = file.FailureReason();
    saveFailure_ = reason.empty()
                       ? TextPattern(CORVELLA_TEXT("Core", "The file could not be written."))
                       : TextPattern::Path(reason);
    return false;
  }
  SetModified(false);
  // The file holds what the database holds.
  leftOutRecords_ = 0;
  return true;
}

int CorvellaPDB::RecordsInFile(const std::string& path) {
  RegularFile file(path);
  std::uint8_t bytes[PdbHeader::kSize];
  PdbHeader header;
  if (file.ReadAt(0, bytes, sizeof bytes) != sizeof bytes || ReadPdbHeader(bytes, header) != 1) {
    return -1;
  }
  // As many as the file has room for in its record list: a header may claim more.
  const std::uint64_t size = file.Size();
  const std::uint64_t listed =
      size > PdbHeader::kSize ? (size - PdbHeader::kSize) / RecordListEntry::kSize : 0;
  const auto entries = std::min<std::uint64_t>(header.recordCount, listed);
  return std::max(static_cast<int>(entries) - kDescriptorRecords, 0);
}

}  // namespace corvella
