#include "exchange/CsvImport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/ByteOrder.h"
#include "engine/ChangeStep.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/ValueBytes.h"
#include "exchange/LeadingNumber.h"
#include "exchange/PictureFile.h"

namespace corvella {
namespace {

constexpr std::size_t kFieldNameLength = 19;
constexpr std::size_t kLongestText = 244;  // longer columns become Notes
constexpr int kColumnRoom = 10;
// The input limits count characters taken from the cell, before line ends are merged; the slot's
// own limit is applied afterwards.
constexpr std::size_t kTextInput = 254;
constexpr std::size_t kNoteInput = 1999;
constexpr std::size_t kNumberTextInput = 9;
constexpr int kManyLines = 10000;
// The most a record made from a line can take: 30 pictures, the largest value.
constexpr std::size_t kLargestRecord =
    1 + kRecordTagSize + kFieldSlots * (StoredRecordWriter::kLengthBytes + kImageValueSize) +
    StoredRecordWriter::kLengthBytes;
// Stored as the single byte of a PopUp value that selects no item.
constexpr std::uint8_t kNoSelection = 255;
constexpr std::uint32_t kUniqueBase = MasterRecord::kUniqueNumberBase;

bool IsLineEndByte(char c) {
  return c == '\r' || c == '\n';
}

const char* FindOrEnd(const char* from, const char* end, char byte) {
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
  return found ? static_cast<const char*>(found) : end;
}

// Where the next CR or LF at or after from lies (end when none).  nextLf is the first LF
// at or after some earlier from, so that text with many CRs and no LF is looked through
// once for LFs.
const char* NextLineEnd(const char* from, const char* end, const char*& nextLf) {
  if (nextLf < from) nextLf = FindOrEnd(from, end, '\n');
  return FindOrEnd(from, nextLf, '\r');
}

// The text a Text, Note or DB Popup slot keeps: at most limit characters of the value
// taken, each run of line-end bytes made one LF (the reader turns every line-end byte in
// quotes into a CR, so a CR LF of the file arrives as two CRs), then cut to what the slot
// holds.  Points into the value when nothing changes, else into scratch.  The text between
// line ends is copied in runs.
std::string_view StoredLineEndText(std::string_view value, bool mayHoldLineEnds, std::size_t limit,
                                   std::size_t slotLimit, std::string& scratch) {
  std::string_view text = value.substr(0, limit);
  if (!mayHoldLineEnds || text.empty()) return text.substr(0, slotLimit);
  const char* from = text.data();
  const char* const end = from + text.size();
  const char* nextLf = FindOrEnd(from, end, '\n');
  const char* lineEnd = NextLineEnd(from, end, nextLf);
  if (lineEnd == end) return text.substr(0, slotLimit);
  scratch.clear();
  for (;;) {
    scratch.append(from, static_cast<std::size_t>(lineEnd - from));
    if (lineEnd == end) break;
    scratch += '\n';
    from = lineEnd;
    while (from != end && IsLineEndByte(*from)) ++from;
    lineEnd = NextLineEnd(from, end, nextLf);
  }
  return std::string_view(scratch).substr(0, slotLimit);
}

// Returned by value: the temporary array lasts until the PutBytes call it is passed to has
// finished.
std::array<std::uint8_t, 4> NumberBytes(std::uint32_t number) {
  std::array<std::uint8_t, 4> bytes;
  WriteLE32(bytes.data(), number);
  return bytes;
}

}  // namespace

bool IsNoValueText(std::string_view text) {
  static const char kWords[] = "no value";
  const auto found = std::search(text.begin(), text.end(), kWords, kWords + 8, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return found != text.end();
}

std::array<int, kFieldSlots> CsvColumnsOfSlots(const CorvellaPDB& database, bool physicalOrder) {
  std::array<int, kFieldSlots> columns;
  // A slot that stays at -1 takes no cell from the line.
  columns.fill(-1);
  int column = 0;
  for (int i = 0; i < kFieldSlots; ++i) {
    const int slot = physicalOrder ? i : database.Master().fieldOrder[static_cast<std::size_t>(i)];
    // Unused slots take up no column. With the field order starting 2, 0, 1 and slot 0 unused,
    // slot 2 reads column 0 and slot 1 reads column 1.
    if (slot < kFieldSlots && database.Field(slot).IsUsed()) columns[slot] = column++;
  }
  return columns;
}

// Gives the counter to use once value is known to be taken. It returns either the old counter or a
// number derived from value that lies beyond it, so importing numbers in any order does not lower
// it in ordinary use.
std::uint32_t NextUniqueCounterAfter(std::uint32_t counter, std::uint32_t value) {
  if (counter > value) return counter;
  if (counter == value) return value + 1;
  // Compared unsigned: a negative number read from the file is a huge one here, so it
  // never winds the counter back to small numbers that records already hold.
  if (value <= kUniqueBase) return value + 1;
  // Above the base, the part over it is what counts: with counter 5, kUniqueBase + 9 gives 10,
  // while kUniqueBase + 3 leaves the 5. The sum is made in 64 bits so that it cannot wrap round.
  if (std::uint64_t{value} >= std::uint64_t{counter} + kUniqueBase)
    return value - (kUniqueBase - 1);
  return counter;
}

// Makes one field per value of the first line, then sizes the fields from the longest values found
// while indexing. Earlier definitions are reset first. A file without a first line leaves the
// database with no fields added, but still marked as modified.
void DefineFieldsFromCSV(CorvellaPDB& database, CsvReader& reader, bool hasFieldNames) {
  database.InitMasterRecord();
  // The pass that indexes the lines measures the values too.
  if (!reader.IsIndexed()) reader.IndexLines();
  reader.Rewind();
  CsvLine line;
  if (!reader.ReadCSVLine(line)) {
    database.SetModified(true);
    return;
  }
  // Values beyond the last slot get no field; ImportFromCSV tells the user about them at the end.
  const int columns = std::min(line.count, kFieldSlots);
  for (int slot = 0; slot < columns; ++slot) {
    FieldDefinition& field = database.Field(slot);
    field.type = FieldType::Text;
    if (hasFieldNames)
      field.SetName(line.values[static_cast<std::size_t>(slot)].substr(0, kFieldNameLength));
  }
  // The first line never counts towards the lengths, whether or not it holds names.
  if (reader.Position() < reader.Size()) {
    // Skipped when the first line is the whole file: the fields then stay Text with the size they
    // already had.
    const auto& longest = reader.LongestValues();
    for (int slot = 0; slot < columns; ++slot) {
      FieldDefinition& field = database.Field(slot);
      const std::size_t length = longest[static_cast<std::size_t>(slot)];
      // A longest value of 30 gives room for 40. At 244 the room is 254, just what a Text value
      // may take from a cell; at 245 the field becomes a Note. The cap keeps the sum within 16
      // bits.
      field.maxChars =
          static_cast<std::uint16_t>(std::min<std::size_t>(length + kColumnRoom, 0xFFFF));
      if (length > kLongestText) {
        field.type = FieldType::Note;
        field.popupsAppend = 1;
      }
    }
  }
  reader.Rewind();
  database.SetModified(true);
}

CsvRecordBuilder::CsvRecordBuilder(CorvellaPDB& database, bool physicalOrder,
                                   LinkedValueLookup& linked)
    : CsvRecordBuilder(database, CsvColumnsOfSlots(database, physicalOrder), linked) {}

CsvRecordBuilder::CsvRecordBuilder(CorvellaPDB& database,
                                   const std::array<int, kFieldSlots>& columns,
                                   LinkedValueLookup& linked)
    : database_(database), linked_(linked), columns_(columns) {
  if (database.Master().HasRecordTags()) {
    EditBuffer tagged = database.NewEditBuffer();
    tagged.SetTagText("FromCSV");
    const auto tag = tagged.Tag();
    tag_.assign(tag.begin(), tag.end());
  }
  // The values of an empty edit buffer, for a used slot that no column reaches (a field
  // order that is no permutation).
  std::vector<std::uint8_t> blank;
  database.EditBufferToStored(database.NewEditBuffer(), blank);
  const RecordValues blankValues(blank);
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    blankValues_[at].assign(blankValues.values[at].begin(), blankValues.values[at].end());
    if (database.Field(slot).IsUsed()) lastUsed_ = slot;
    // What an edit buffer's slot holds: its texts are cut to one byte less.
    const int size = std::clamp(database.GetFieldSlotSize(slot), 0, 0xFFFE);
    slotTextLimits_[static_cast<std::size_t>(slot)] =
        size > 0 ? static_cast<std::size_t>(size - 1) : 0;
  }
}

std::uint8_t CsvRecordBuilder::PopupItemFor(int slot, std::string_view text) {
  // An empty item would end the stored list early and lose the items after it.
  if (text.empty() || IsNoValueText(text)) return kNoSelection;
  const int count = database_.GetPopupItemCount(slot);
  const auto& items = database_.Popups(slot).items;
  for (int item = 0; item < count; ++item) {
    if (items[static_cast<std::size_t>(item)] == text) return static_cast<std::uint8_t>(item);
  }
  if (count >= PopupList::kMaxItems) return kNoSelection;
  database_.SetPopupItemText(std::string(text), slot, count);
  database_.MarkPopupListModified(slot);
  database_.SetModified(true);
  return static_cast<std::uint8_t>(count);
}

void CsvRecordBuilder::PutValue(StoredRecordWriter& record, int slot, std::string_view text,
                                bool mayHoldLineEnds) {
  const FormatSettings& formats = database_.Context().Formats();
  const std::size_t slotLimit = slotTextLimits_[static_cast<std::size_t>(slot)];
  switch (database_.Field(slot).type) {
    case FieldType::Text:
    case FieldType::DBPopup:
      record.PutText(StoredLineEndText(text, mayHoldLineEnds, kTextInput, slotLimit, scratch_));
      break;
    case FieldType::Note:
      record.PutText(StoredLineEndText(text, mayHoldLineEnds, kNoteInput, slotLimit, scratch_));
      break;
    case FieldType::Integer:
      record.PutBytes(NumberBytes(static_cast<std::uint32_t>(ReadLeadingInteger(text))), 4);
      break;
    case FieldType::Float:
    case FieldType::Calculated:
      // At most nine characters are kept and the number is not parsed: "-12345.678" is stored as
      // "-12345.67".
      record.PutText(text.substr(0, std::min(kNumberTextInput, slotLimit)));
      break;
    case FieldType::PopUp: {
      const std::uint8_t item = PopupItemFor(slot, text);
      record.PutBytes({&item, 1}, 1);
      break;
    }
    case FieldType::CheckBox: {
      // Only a leading "0" unticks the box. Other cells, "No" and an empty one included, are
      // stored as ticked.
      const std::uint8_t ticked = !text.empty() && text.front() == '0' ? 0 : 1;
      record.PutBytes({&ticked, 1}, 1);
      break;
    }
    case FieldType::Image: {
      ImageValueBytes picture{};
      // An empty cell or a Missing result stores an empty picture; with other results the contents
      // of picture are stored, zeroed beforehand.
      if (!text.empty() &&
          PictureFile::Load(std::string(text), picture) != PictureFile::LoadResult::Missing) {
        record.PutImage(picture);
      } else {
        record.PutImage({});
      }
      break;
    }
    case FieldType::Date:
      scratch_.assign(text);
      record.PutBytes(NumberBytes(formats.ParseDayNumber(scratch_)), 4);
      break;
    case FieldType::Time: {
      int hours = 0, minutes = 0, seconds = 0;
      scratch_.assign(text);
      formats.ParseTimeWithSeconds(scratch_, hours, minutes, seconds);
      const TimeValue time{static_cast<std::uint8_t>(seconds), static_cast<std::uint8_t>(minutes),
                           static_cast<std::uint8_t>(hours)};
      record.PutBytes(NumberBytes(time.ToBytes()), 4);
      break;
    }
    case FieldType::Linked: {
      // The cell holds only the link number. The shown text is looked up now and stored behind it.
      const std::uint32_t linkNumber = ReadLeadingNumber(text);
      const std::string shown = linked_.GetLinkedShownValue(database_, slot, linkNumber);
      // The text after the prefix, as the slot holds it: up to its room and first zero byte.
      std::string_view kept = std::string_view(shown).substr(
          0, slotLimit > kLinkedPrefixSize ? slotLimit - kLinkedPrefixSize : 0);
      kept = kept.substr(0, kept.find('\0'));
      record.PutLinked(NumberBytes(linkNumber), kept);
      break;
    }
    case FieldType::Unique:
    case FieldType::Link: {
      const std::uint32_t number = ReadLeadingNumber(text);
      record.PutBytes(NumberBytes(number), 4);
      std::uint32_t& counter = database_.Master().uniqueCounter;
      // Link numbers move the same counter as Unique ones, which keeps it ahead of both kinds.
      counter = NextUniqueCounterAfter(counter, number);
      break;
    }
    default:  // Heading and unknown types: no value
      record.PutEmpty();
      break;
  }
}

// Writes the slots in slot order whatever the column order, since a stored value is known by its
// position. False means the database refused the record; popup items and counter changes made on
// the way remain.
bool CsvRecordBuilder::AddRecordFromCSV(const CsvLineView& line) {
  StoredRecordWriter record(stored_, kLargestRecord, tag_);
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const int column = columns_[slot];
    if (column >= 0) {
      const std::string_view text = line.Value(static_cast<std::size_t>(column));
      PutValue(record, slot, text, line.InScratch(text));
    } else if (database_.Field(slot).IsUsed()) {
      const auto& blank = blankValues_[static_cast<std::size_t>(slot)];
      record.PutBytes(blank, blank.size());
    } else if (slot < lastUsed_) {
      // An empty value holds the place of an unused slot, so that the used slots after it keep
      // their positions.
      record.PutEmpty();
    } else {
      record.PutEnd();  // no used slot follows
      break;
    }
  }
  int index = CorvellaPDB::kNewRecord;
  // Records are not put in sorted order one by one; ImportFromCSV sorts an existing database once
  // at the end.
  if (!database_.StoreRecordBytes(index, record.Bytes(), /*reposition=*/false)) return false;
  database_.MarkRecordModified(index);
  database_.SetModified(true);
  return true;
}

void ShowColumnsLeftOut(UserPrompts& prompts, long long columns) {
  if (columns <= kFieldSlots) return;
  prompts.ShowMessage(
      TextPattern::Fill(CORVELLA_TEXT("Core",
                                      "%1 columns of the CSV file were left out, from "
                                      "column %2 on: a database holds %3 fields."),
                        {TextPattern::Number(columns - kFieldSlots),
                         TextPattern::Number(kFieldSlots + 1), TextPattern::Number(kFieldSlots)}),
      CORVELLA_TEXT("Core", "INFO"), MessageIcon::Warning);
}

namespace {

// Said once after the import, so that nothing is lost without a word.
void ReportLostText(UserPrompts& prompts, std::size_t replaced, int widestLine) {
  if (replaced > 0) {
    prompts.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core",
                                        "%1 characters of the CSV file have no place "
                                        "in the database's character set "
                                        "(Windows-1252) and were imported as \"?\"."),
                          {TextPattern::Number(static_cast<long long>(replaced))}),
        CORVELLA_TEXT("Core", "INFO"), MessageIcon::Warning);
  }
  ShowColumnsLeftOut(prompts, widestLine);
}

}  // namespace

CsvImportResult ImportFromCSV(CorvellaPDB& database, const std::string& path,
                              const CsvImportOptions& options) {
  UserPrompts& prompts = database.Context().Prompts();
  std::optional<CsvReader> reader = CsvReader::Open(path, options.separator);
  if (!reader) {
    prompts.ShowMessage(CORVELLA_TEXT("Core", "ERROR:Opening CSV File for Reading"),
                        CORVELLA_TEXT("Core", "Error"), MessageIcon::Error);
    return CsvImportResult::CannotOpen;
  }
  std::size_t replaced = 0;
  if (std::optional<CsvStoredText> text = CsvStoredTextOf(reader->Bytes(), options.encoding)) {
    replaced = text->replaced;
    reader.emplace(std::move(text->bytes), options.separator);
  }
  std::optional<LinkedValueLookup> ownLookup;
  LinkedValueLookup* linked = options.linked;
  if (linked == nullptr) linked = &ownLookup.emplace(database.Context());
  // Open editors store what they hold first, as steps of their own; then everything the
  // import does is one step.
  if (options.mode == CsvImportMode::ReplaceRecords && options.commitEditors) {
    options.commitEditors();
  }
  ChangeStep step(database, CORVELLA_TEXT("Core", "Import"), ImportStepGuard(options.mode));
  const bool newDatabase = options.mode == CsvImportMode::NewDatabase;
  // A database without a history cannot take an import back, so it is not stopped halfway;
  // a new database is dropped by its caller instead.
  const bool cancellable = step.AllowCancel() || newDatabase;

  if (newDatabase) prompts.ProgressStart(CORVELLA_TEXT("Core", "Inspecting .CSV File..."), 0, 100);
  const int count = GetNumberOfRecords(*reader, options.hasFieldNames);
  if (newDatabase) {
    if (count > kManyLines)
      prompts.ProgressText(
          CORVELLA_TEXT("Core", "Inspecting .CSV File... This may take some time..."));
    database.SetDatabaseName(options.databaseName);
    DefineFieldsFromCSV(database, *reader, options.hasFieldNames);
  }
  CsvLineView line;
  reader->Rewind();
  int widestLine = 0;  // the most values on one line, the name line included
  if (options.hasFieldNames && reader->ReadCSVLine(line)) widestLine = line.count;

  if (options.mode == CsvImportMode::ReplaceRecords) {
    // The next unique number stays: the deleted records' numbers were handed out, and
    // children in other files may still hold them.
    database.DeleteRecords(2, /*notifyLinks=*/false);
    database.RebuildVisibleList();
  }

  prompts.ProgressStart(CORVELLA_TEXT("Core", "Importing from .CSV File..."), 0, count);
  CsvImportResult result = CsvImportResult::Imported;
  CsvRecordBuilder builder(database, options.physicalOrder, *linked);
  database.ReserveRecords(database.GetRecordCount() + count);
  // Reused: no new text per line.
  TextPattern reading =
      TextPattern::Fill(CORVELLA_TEXT("Core", "Reading CSV Line #%1"), {TextPattern::Number(0)});
  TextPattern writing =
      TextPattern::Fill(CORVELLA_TEXT("Core", "Writing PDB Record #%1"), {TextPattern::Number(0)});
  auto setStatus = [&](TextPattern& status, int number) {
    status.SetNumber(0, number);
    prompts.ProgressText(status);
  };
  for (int i = 0; i < count; ++i) {
    prompts.ProgressPosition(i);
    if (cancellable && prompts.ProgressCancelled()) {
      result = CsvImportResult::Cancelled;
      break;
    }
    setStatus(reading, i);
    if (!reader->ReadCSVLine(line)) {
      prompts.ShowMessage(TextPattern::Fill(CORVELLA_TEXT("Core", "Error:Reading Line %1!"),
                                            {TextPattern::Number(i + 1)}),
                          CORVELLA_TEXT("Core", "Error"), MessageIcon::Error);
      result = CsvImportResult::Incomplete;
      break;
    }
    widestLine = std::max(widestLine, line.count);
    setStatus(writing, i);
    if (!builder.AddRecordFromCSV(line)) {
      // The database is full (65000 records) or the record would be too large.
      prompts.ShowMessage(TextPattern::Fill(CORVELLA_TEXT("Core", "Error:Writing PDB Record #%1!"),
                                            {TextPattern::Number(i)}),
                          CORVELLA_TEXT("Core", "Error"), MessageIcon::Error);
      result = CsvImportResult::Incomplete;
      break;
    }
  }
  if (!newDatabase && result != CsvImportResult::Cancelled) {
    database.Sort();
    database.RequestRecalculation(0, 1);
    // Cancelling the recalculation cancels the command.
    if (cancellable && prompts.ProgressCancelled()) result = CsvImportResult::Cancelled;
  }
  if (result == CsvImportResult::Cancelled) {
    step.Cancel();
    database.RebuildVisibleList();
    prompts.ProgressEnd();
    return result;
  }
  database.RebuildVisibleList();
  prompts.ProgressEnd();
  ReportLostText(prompts, replaced, widestLine);
  return result;
}

}  // namespace corvella
