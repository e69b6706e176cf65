#include "exchange/CsvImport.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/ChangeStep.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/LeadingNumber.h"
#include "exchange/PictureFile.h"

namespace corvella {
namespace {

constexpr std::size_t kFieldNameLength = 19;
constexpr std::size_t kLongestText = 244;  // longer columns become Notes
constexpr int kColumnRoom = 10;
constexpr std::size_t kTextInput = 254;
constexpr std::size_t kNoteInput = 1999;
constexpr std::size_t kNumberTextInput = 9;
constexpr int kManyLines = 10000;
constexpr std::uint8_t kNoSelection = 255;
constexpr std::uint32_t kUniqueBase = MasterRecord::kUniqueNumberBase;

bool ContainsNoValue(const std::string& text) {
  static const char kWords[] = "no value";
  const auto found = std::search(text.begin(), text.end(), kWords, kWords + 8, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return found != text.end();
}

bool IsLineEndByte(char c) {
  return c == '\r' || c == '\n';
}

// The reader turns every line-end byte of a quoted value into a CR, so a CR LF of the file
// arrives as two CRs: here each run of them is one line end of the stored text.
std::string OneLineFeedPerRun(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsLineEndByte(text[i])) {
      out += text[i];
    } else if (i == 0 || !IsLineEndByte(text[i - 1])) {
      out += '\n';
    }
  }
  return out;
}

// Sets a text slot from at most limit characters of text, line ends made single LFs.
void SetTextWithStoredLineEnds(EditBuffer& buffer, int slot, const std::string& text,
                               std::size_t limit) {
  const std::string_view cut = std::string_view(text).substr(0, limit);
  if (std::none_of(cut.begin(), cut.end(), IsLineEndByte)) {
    buffer.SetText(slot, cut);  // nothing to convert: no copy
  } else {
    buffer.SetText(slot, OneLineFeedPerRun(cut));
  }
}

}  // namespace

std::array<int, kFieldSlots> CsvColumnsOfSlots(const CorvellaPDB& database, bool physicalOrder) {
  std::array<int, kFieldSlots> columns;
  columns.fill(-1);
  int column = 0;
  for (int i = 0; i < kFieldSlots; ++i) {
    const int slot = physicalOrder ? i : database.Master().fieldOrder[static_cast<std::size_t>(i)];
    if (slot < kFieldSlots && database.Field(slot).IsUsed()) columns[slot] = column++;
  }
  return columns;
}

std::uint32_t NextUniqueCounterAfter(std::uint32_t counter, std::uint32_t value) {
  if (counter > value) return counter;
  if (counter == value) return value + 1;
  // Compared unsigned: a negative number read from the file is a huge one here, so it
  // never winds the counter back to small numbers that records already hold.
  if (value <= kUniqueBase) return value + 1;
  if (std::uint64_t{value} >= std::uint64_t{counter} + kUniqueBase)
    return value - (kUniqueBase - 1);
  return counter;
}

void DefineFieldsFromCSV(CorvellaPDB& database, CsvReader& reader, bool hasFieldNames) {
  database.InitMasterRecord();
  reader.Rewind();
  CsvLine line;
  if (!reader.ReadCSVLine(line)) {
    database.SetModified(true);
    return;
  }
  const int columns = std::min(line.count, kFieldSlots);
  for (int slot = 0; slot < columns; ++slot) {
    FieldDefinition& field = database.Field(slot);
    field.type = FieldType::Text;
    if (hasFieldNames)
      field.SetName(line.values[static_cast<std::size_t>(slot)].substr(0, kFieldNameLength));
  }
  // The first line never counts towards the lengths, whether or not it holds names.
  std::array<std::size_t, kFieldSlots> longest{};
  std::array<std::size_t, CsvLine::kMinimumValues> lengths{};
  int count = 0;
  bool secondLine = false;
  while (reader.ReadCSVLineLengths(lengths, count)) {
    secondLine = true;
    for (int slot = 0; slot < columns; ++slot)
      longest[slot] = std::max(longest[slot], lengths[slot]);
  }
  if (secondLine) {
    for (int slot = 0; slot < columns; ++slot) {
      FieldDefinition& field = database.Field(slot);
      field.maxChars =
          static_cast<std::uint16_t>(std::min<std::size_t>(longest[slot] + kColumnRoom, 0xFFFF));
      if (longest[slot] > kLongestText) {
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
    : database_(database),
      linked_(linked),
      columns_(CsvColumnsOfSlots(database, physicalOrder)),
      blank_(database.NewEditBuffer()) {
  if (database.Master().HasRecordTags()) blank_.SetTagText("FromCSV");
}

std::uint8_t CsvRecordBuilder::PopupItemFor(int slot, const std::string& text) {
  // An empty item would end the stored list early and lose the items after it.
  if (text.empty() || ContainsNoValue(text)) return kNoSelection;
  const int count = database_.GetPopupItemCount(slot);
  const auto& items = database_.Popups(slot).items;
  for (int item = 0; item < count; ++item) {
    if (items[static_cast<std::size_t>(item)] == text) return static_cast<std::uint8_t>(item);
  }
  if (count >= PopupList::kMaxItems) return kNoSelection;
  database_.SetPopupItemText(text, slot, count);
  database_.MarkPopupListModified(slot);
  database_.SetModified(true);
  return static_cast<std::uint8_t>(count);
}

void CsvRecordBuilder::SetValue(int slot, const std::string& text) {
  const FormatSettings& formats = database_.Context().Formats();
  switch (database_.Field(slot).type) {
    case FieldType::Text:
    case FieldType::DBPopup:
      SetTextWithStoredLineEnds(buffer_, slot, text, kTextInput);
      break;
    case FieldType::Note:
      SetTextWithStoredLineEnds(buffer_, slot, text, kNoteInput);
      break;
    case FieldType::Integer:
      buffer_.SetText(slot, std::to_string(ReadLeadingInteger(text)));
      break;
    case FieldType::Float:
    case FieldType::Calculated:
      buffer_.SetText(slot, std::string_view(text).substr(0, kNumberTextInput));
      break;
    case FieldType::PopUp:
      buffer_.SetByte(slot, PopupItemFor(slot, text));
      break;
    case FieldType::CheckBox:
      buffer_.SetByte(slot, !text.empty() && text.front() == '0' ? 0 : 1);
      break;
    case FieldType::Image: {
      ImageValueBytes picture{};
      if (!text.empty() && PictureFile::Load(text, picture) != PictureFile::LoadResult::Missing) {
        auto value = buffer_.Slot(slot);
        std::copy_n(picture.begin(), std::min(picture.size(), value.size()), value.begin());
      }
      break;
    }
    case FieldType::Date:
      buffer_.SetNumber(slot, formats.ParseDayNumber(text));
      break;
    case FieldType::Time: {
      int hours = 0, minutes = 0, seconds = 0;
      formats.ParseTimeWithSeconds(text, hours, minutes, seconds);
      const TimeValue time{static_cast<std::uint8_t>(seconds), static_cast<std::uint8_t>(minutes),
                           static_cast<std::uint8_t>(hours)};
      buffer_.SetNumber(slot, time.ToBytes());
      break;
    }
    case FieldType::Linked: {
      const std::uint32_t linkNumber = ReadLeadingNumber(text);
      buffer_.SetNumber(slot, linkNumber);
      buffer_.SetLinkedText(slot, linked_.GetLinkedShownValue(database_, slot, linkNumber));
      break;
    }
    case FieldType::Unique:
    case FieldType::Link: {
      const std::uint32_t number = ReadLeadingNumber(text);
      buffer_.SetNumber(slot, number);
      std::uint32_t& counter = database_.Master().uniqueCounter;
      counter = NextUniqueCounterAfter(counter, number);
      break;
    }
    default:  // Not Used, Heading: nothing to store
      break;
  }
}

bool CsvRecordBuilder::AddRecordFromCSV(const CsvLine& line) {
  buffer_ = blank_;
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const int column = columns_[slot];
    if (column < 0) continue;
    SetValue(slot, line.Value(static_cast<std::size_t>(column)));
  }
  int index = CorvellaPDB::kNewRecord;
  if (!database_.StoreRecord(index, buffer_, /*reposition=*/false)) return false;
  database_.MarkRecordModified(index);
  database_.SetModified(true);
  return true;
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
                          {std::to_string(replaced)}),
        CORVELLA_TEXT("Core", "INFO"), MessageIcon::Information);
  }
  if (widestLine > kFieldSlots) {
    const int first = kFieldSlots + 1;
    prompts.ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core",
                                        "%1 columns of the CSV file were left out, from "
                                        "column %2 on: a database holds %3 fields."),
                          {std::to_string(widestLine - kFieldSlots), std::to_string(first),
                           std::to_string(kFieldSlots)}),
        CORVELLA_TEXT("Core", "INFO"), MessageIcon::Information);
  }
}

}  // namespace

CsvImportResult ImportFromCSV(CorvellaPDB& database, const std::string& path,
                              const CsvImportOptions& options) {
  UserPrompts& prompts = database.Context().Prompts();
  std::optional<CsvReader> reader = CsvReader::Open(path, options.separator);
  if (!reader) {
    prompts.ShowMessage(CORVELLA_TEXT("Core", "ERROR:Opening CSV File for Reading"),
                        CORVELLA_TEXT("Core", "Error"), MessageIcon::Warning);
    return CsvImportResult::CannotOpen;
  }
  std::size_t replaced = 0;
  const bool utf8 = options.encoding ? *options.encoding != CsvEncoding::Windows1252
                                     : CsvTextIsUtf8(reader->Bytes());
  if (utf8) {
    CsvStoredText text = CsvUtf8ToStoredText(reader->Bytes());
    replaced = text.replaced;
    reader.emplace(std::move(text.bytes), options.separator);
  }
  std::optional<LinkedValueLookup> ownLookup;
  LinkedValueLookup* linked = options.linked;
  if (linked == nullptr) linked = &ownLookup.emplace(database.Context());
  // Open editors store what they hold first, as steps of their own; then everything the
  // import does is one step.
  if (options.mode == CsvImportMode::ReplaceRecords && options.commitEditors) {
    options.commitEditors();
  }
  const ChangeStep step(database, CORVELLA_TEXT("Core", "Import"));

  const bool newDatabase = options.mode == CsvImportMode::NewDatabase;
  if (newDatabase) prompts.ProgressStart(CORVELLA_TEXT("Core", "Inspecting .CSV File..."), 0, 100);
  const int count = GetNumberOfRecords(*reader, options.hasFieldNames);
  if (newDatabase) {
    if (count > kManyLines)
      prompts.ProgressText(
          CORVELLA_TEXT("Core", "Inspecting .CSV File... This may take some time..."));
    database.SetDatabaseName(options.databaseName);
    DefineFieldsFromCSV(database, *reader, options.hasFieldNames);
  }
  CsvLine line;
  reader->Rewind();
  int widestLine = 0;  // the most values on one line, the name line included
  if (options.hasFieldNames && reader->ReadCSVLine(line)) widestLine = line.count;

  if (options.mode == CsvImportMode::ReplaceRecords) {
    database.DeleteRecords(2, /*notifyLinks=*/false);
    database.Master().uniqueCounter = 1;
    database.RebuildVisibleList();
  }

  prompts.ProgressStart(CORVELLA_TEXT("Core", "Importing from .CSV File..."), 0, count);
  CsvImportResult result = CsvImportResult::Imported;
  CsvRecordBuilder builder(database, options.physicalOrder, *linked);
  database.ReserveRecords(database.GetRecordCount() + count);
  std::string status;  // reused: no allocation per line
  TextPattern::Remember(CORVELLA_TEXT("Core", "Reading CSV Line #%1"));
  TextPattern::Remember(CORVELLA_TEXT("Core", "Writing PDB Record #%1"));
  auto setStatus = [&](const char* text, int number) {
    status.assign(text);
    status += std::to_string(number);
    prompts.ProgressText(status);
  };
  for (int i = 0; i < count; ++i) {
    prompts.ProgressPosition(i);
    setStatus("Reading CSV Line #", i);
    if (!reader->ReadCSVLine(line)) {
      prompts.ShowMessage(TextPattern::Fill(CORVELLA_TEXT("Core", "Error:Reading Line %1!"),
                                            {std::to_string(i + 1)}),
                          CORVELLA_TEXT("Core", "Error"), MessageIcon::Warning);
      result = CsvImportResult::Incomplete;
      break;
    }
    widestLine = std::max(widestLine, line.count);
    setStatus("Writing PDB Record #", i);
    if (!builder.AddRecordFromCSV(line)) {
      // The database is full (65000 records) or the record would be too large.
      prompts.ShowMessage(TextPattern::Fill(CORVELLA_TEXT("Core", "Error:Writing PDB Record #%1!"),
                                            {std::to_string(i)}),
                          CORVELLA_TEXT("Core", "Error"), MessageIcon::Warning);
      result = CsvImportResult::Incomplete;
      break;
    }
  }
  if (!newDatabase) {
    database.Sort();
    database.RequestRecalculation(0, 1);
  }
  database.RebuildVisibleList();
  prompts.ProgressEnd();
  ReportLostText(prompts, replaced, widestLine);
  return result;
}

}  // namespace corvella
