/*
 * Changes a field's type in three stages: ClassifyTypeChange picks the class of the change,
 * ConversionFor picks the function that reads one old value, and RewriteRecords stores the
 * results. Old values are collected while the slot still has its old type; only then does
 * SetDefinition switch it, since reading depends on the definition. Blank and Lose both end in
 * BlankField. One ChangeStep spans the whole conversion, so a cancel halfway takes back the
 * definition together with the records already rewritten. The unique counter in the master record
 * is shared: fresh numbers are drawn from it, and adopted ones push it forward.
 */
#include "exchange/FieldTypeConversion.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/ByteOrder.h"
#include "engine/ChangeStep.h"
#include "engine/RecordFraming.h"
#include "engine/TranslatableText.h"

namespace corvella {

namespace {

// Fresh numbers are this base plus the counter. SetNextNumberAfter takes the base off again before
// it compares.
constexpr std::uint32_t kBase = MasterRecord::kUniqueNumberBase;
// Cancelling is polled and the progress moved at records 0, 10, 20 and so on, not at each record.
constexpr int kProgressEvery = 10;

constexpr const char* kLossQuestion =
    CORVELLA_TEXT("Core", "Can't Switch these Field Types without data loss.  Continue?");

// A change between two of these types is of class Keep: Float to Note, for example, sets the type
// and leaves the stored bytes alone.
bool IsTextLike(FieldType type) {
  switch (type) {
    case FieldType::Text:
    case FieldType::Float:
    case FieldType::Note:
    case FieldType::DBPopup:
    case FieldType::Calculated:
      return true;
    default:
      return false;
  }
}

bool IsNumbered(FieldType type) {
  return type == FieldType::Unique || type == FieldType::Link || type == FieldType::Linked;
}

bool OneOf(FieldType type, std::initializer_list<FieldType> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Empty when the slot holds no number. The callers differ in what they make of that: NumberAsText
// gives an empty text, StoredNumberOf gives 0.
std::optional<std::uint32_t> StoredNumber(const CorvellaPDB& database, int record, int slot) {
  return GetStoredNumber(database.GetRecordData(record), slot);
}

// The value a record gets, decided under the old definition and written under the new.
struct NewValue {
  // One of the two carries the value, and Conversion::numberOut tells which one is written; the
  // other stays at its default.
  std::string text;
  std::uint32_t number = 0;
};

// How one conversion turns a record's old value into the new one.
struct Conversion {
  const char* status = nullptr;
  bool numberOut = false;  // writes `number` (else `text`)
  // Null for text-like to Integer, which ConvertFieldType works out itself.
  NewValue (*make)(const CorvellaPDB&, int record, int slot) = nullptr;
};

std::string OldText(const CorvellaPDB& database, int record, int slot) {
  std::string text;
  database.GetFieldText(record, slot, text);
  return text;
}

// The old number in decimal, as an Integer field would show it ("" without a value).
std::string OldNumberText(const CorvellaPDB& database, int record, int slot) {
  auto number = StoredNumber(database, record, slot);
  // The cast to signed matters for large stored values: 4294967295 comes out as "-1".
  return number ? std::to_string(static_cast<std::int32_t>(*number)) : std::string();
}

std::uint32_t LeadingNumber(const std::string& text) {
  return static_cast<std::uint32_t>(ReadWholeNumber(text));
}

NewValue TextToNumber(const CorvellaPDB& db, int record, int slot) {
  return {{}, LeadingNumber(OldText(db, record, slot))};
}

// Every number but 0 checks the box: "7" gives 1 and "0" gives 0, so the byte stored later is 0 or
// 1.
NewValue TextToCheckBox(const CorvellaPDB& db, int record, int slot) {
  return {{}, ReadWholeNumber(OldText(db, record, slot)) != 0 ? 1u : 0u};
}

NewValue TextToDate(const CorvellaPDB& db, int record, int slot) {
  return {{}, db.Context().Formats().ParseDayNumber(OldText(db, record, slot))};
}

NewValue TextToTime(const CorvellaPDB& db, int record, int slot) {
  const std::string text = OldText(db, record, slot);
  // An empty text has a stored value of its own. Going on would build a time from hours and
  // minutes that start at 0, which is midnight.
  if (text.empty()) return {{}, kNoTime.ToBytes()};
  int hours = 0;
  int minutes = 0;
  db.Context().Formats().ParseTime(text, hours, minutes);
  // The minutes stand before the hours, in the order of TimeValue's members.
  const TimeValue time{0, static_cast<std::uint8_t>(minutes), static_cast<std::uint8_t>(hours)};
  return {{}, time.ToBytes()};
}

NewValue ShownText(const CorvellaPDB& db, int record, int slot) {
  return {OldText(db, record, slot), 0};
}

NewValue NumberAsText(const CorvellaPDB& db, int record, int slot) {
  return {OldNumberText(db, record, slot), 0};
}

NewValue StoredNumberOf(const CorvellaPDB& db, int record, int slot) {
  return {{}, StoredNumber(db, record, slot).value_or(0)};
}

// No result means that values cannot be carried over one by one. ConvertFieldType then blanks the
// field, except for Integer to Link, where the stored numbers stay as they are.
std::optional<Conversion> ConversionFor(FieldType from, FieldType to) {
  if (IsTextLike(from)) {
    switch (to) {
      case FieldType::Integer:
        // Unlike the other number targets this one is written as text, so numberOut is false.
        return Conversion{CORVELLA_TEXT("Core", "Converting To Integer..."), false, nullptr};
      case FieldType::CheckBox:
        return Conversion{CORVELLA_TEXT("Core", "Converting To CheckBox..."), true, TextToCheckBox};
      case FieldType::Unique:
        return Conversion{CORVELLA_TEXT("Core", "Converting To Unique..."), true, TextToNumber};
      case FieldType::Link:
        return Conversion{CORVELLA_TEXT("Core", "Converting To Link..."), true, TextToNumber};
      case FieldType::Linked:
        return Conversion{CORVELLA_TEXT("Core", "Converting To Linked..."), true, TextToNumber};
      case FieldType::Date:
        return Conversion{CORVELLA_TEXT("Core", "Converting To Date..."), true, TextToDate};
      case FieldType::Time:
        return Conversion{CORVELLA_TEXT("Core", "Converting To Time..."), true, TextToTime};
      default:
        return std::nullopt;
    }
  }
  // Unique, Link and Linked first become an Integer holding their stored number.
  if (from == FieldType::Integer || IsNumbered(from)) {
    switch (to) {
      case FieldType::Text:
        return Conversion{CORVELLA_TEXT("Core", "Converting To String..."), false, NumberAsText};
      case FieldType::Float:
        return Conversion{CORVELLA_TEXT("Core", "Converting To Float..."), false, NumberAsText};
      case FieldType::Linked:
        return Conversion{CORVELLA_TEXT("Core", "Converting To Linked..."), true, StoredNumberOf};
      default:
        return std::nullopt;
    }
  }
  if (OneOf(from, {FieldType::PopUp, FieldType::CheckBox, FieldType::Date, FieldType::Time}) &&
      to == FieldType::Text) {
    return Conversion{CORVELLA_TEXT("Core", "Converting To String..."), false, ShownText};
  }
  return std::nullopt;
}

// Gives the slot its new type (and most characters where the type has them).
void SetDefinition(CorvellaPDB& database, int slot, FieldType type, int maxChars) {
  FieldDefinition& field = database.Field(slot);
  field.type = type;
  if (type == FieldType::Text || type == FieldType::DBPopup) {
    // The clamp comes before the narrowing: 300 becomes 254, and -1 becomes 0 where a bare cast
    // would give 65535. Types other than these two leave maxChars untouched.
    field.maxChars = static_cast<std::uint16_t>(std::clamp(maxChars, 0, 254));
  }
}

// Rewrites every record under the slot's new definition: the slot is cleared and `fill`
// writes its new value; every other slot keeps its value.
// False when the person cancelled it (only when cancellable: the caller takes it back).
template <typename Fill>
bool RewriteRecords(CorvellaPDB& database, int slot, const char* status, bool cancellable,
                    Fill fill) {
  UserPrompts& prompts = database.Context().Prompts();
  const int count = database.GetRecordCount();
  prompts.ProgressStart(status, 0, count);
  EditBuffer buffer;
  for (int r = 0; r < count; ++r) {
    // The caller has already switched the definition, and earlier records may be stored in the new
    // form. After false it must therefore cancel its ChangeStep, or the database stays half
    // converted.
    if (cancellable && r % kProgressEvery == 0 && prompts.ProgressCancelled()) {
      prompts.ProgressEnd();
      return false;
    }
    // A record that cannot be loaded is passed over, and the others are still rewritten.
    if (database.LoadEditBuffer(r, buffer)) {
      auto value = buffer.Slot(slot);
      // Clearing the whole slot keeps the tail of a longer old value from surviving behind a
      // shorter new one. It also supplies the blank value when `fill` writes nothing.
      std::fill(value.begin(), value.end(), std::uint8_t{0});
      fill(buffer, r);
      // StoreRecord gets a copy, so the loop counter holds whatever the call does with its
      // argument.
      int index = r;
      database.StoreRecord(index, buffer, false);
    }
    if (r % kProgressEvery == 0) prompts.ProgressPosition(r);
  }
  prompts.ProgressEnd();
  database.SetModified(true);
  return true;
}

// After existing data became Unique or Link values: the next number follows the largest,
// a value of 100,000,000 or more counting without that base.  It never goes lower: numbers
// above the largest were handed out too (to records since deleted, whose children in other
// files hold them, or to another Unique or Link slot).
void SetNextNumberAfter(CorvellaPDB& database, const std::vector<NewValue>& values) {
  std::uint32_t largest = 0;
  for (const NewValue& value : values) {
    // Values 5 and 100,000,007 count as 5 and 7, so the counter becomes 8, or stays at 12 if it
    // was there already. The subtraction leaves at most 4,194,967,295, so adding 1 below cannot
    // wrap around.
    std::uint32_t counted = value.number > kBase - 1 ? value.number - kBase : value.number;
    largest = std::max(largest, counted);
  }
  database.Master().uniqueCounter = std::max(largest + 1, database.Master().uniqueCounter);
}

// The blank frame: the new type with the value of a new blank record, fresh numbers for
// Unique and Link.
// False when cancelled (see RewriteRecords).
bool BlankField(CorvellaPDB& database, int slot, FieldType newType, int newMaxChars,
                bool cancellable) {
  SetDefinition(database, slot, newType, newMaxChars);
  const bool numbered = newType == FieldType::Unique || newType == FieldType::Link;
  return RewriteRecords(database, slot, CORVELLA_TEXT("Core", "Converting From Not-Used..."),
                        cancellable, [&](EditBuffer& buffer, int) {
                          // With the counter at 8 the first record gets 100,000,008, the next
                          // 100,000,009, and the counter ends one past the last number given. For
                          // other types nothing is written, and the cleared slot is the value.
                          if (numbered)
                            buffer.SetNumber(slot, kBase + database.Master().uniqueCounter++);
                        });
}

// Null means that the conversion needs no question. Integer to Unique has none here because its
// class is Keep, which ConvertFieldType settles before it asks.
const char* QuestionFor(FieldType from, FieldType to) {
  const bool fromText = IsTextLike(from);
  if (fromText && to == FieldType::Unique) {
    return CORVELLA_TEXT("Core",
                         "Use the existing data in this field for the unique values? (Note: The "
                         "values must be unique numbers for this to convert properly.)");
  }
  if ((fromText || from == FieldType::Integer) && to == FieldType::Link) {
    return CORVELLA_TEXT("Core",
                         "Use the existing data in this field for the link values? (Note: The "
                         "values must be unique numbers for this to convert properly.)");
  }
  if ((fromText || from == FieldType::Integer) && to == FieldType::Linked) {
    return CORVELLA_TEXT("Core",
                         "Use the existing data in this field for the linked values? (Note: The "
                         "values must be numbers that relate to the link field for this to "
                         "convert properly.)");
  }
  return nullptr;
}

}  // namespace

TypeChange ClassifyTypeChange(FieldType from, FieldType to, int recordCount) {
  // This test comes first, so it wins over all the others: without records even Not Used to
  // Unique, or Image to Text, only sets the type.
  if (to == FieldType::NotUsed || from == to || recordCount <= 0) return TypeChange::Keep;
  if (from == FieldType::NotUsed) return TypeChange::Blank;
  if (IsTextLike(from)) {
    if (IsTextLike(to)) return TypeChange::Keep;
    // ConversionFor must have an entry for each type in this list, or the change would end in
    // blank values although no loss was announced.
    if (OneOf(to, {FieldType::Integer, FieldType::CheckBox, FieldType::Unique, FieldType::Date,
                   FieldType::Time, FieldType::Link, FieldType::Linked})) {
      return TypeChange::Convert;
    }
    return TypeChange::Lose;
  }
  if (from == FieldType::Integer) {
    if (to == FieldType::Unique) return TypeChange::Keep;
    // Link is a Convert although the stored numbers stay the same, because the person has to be
    // asked and the counter has to move past the largest number.
    if (OneOf(to, {FieldType::Text, FieldType::Float, FieldType::Link, FieldType::Linked})) {
      return TypeChange::Convert;
    }
    return TypeChange::Lose;
  }
  if (OneOf(from, {FieldType::PopUp, FieldType::CheckBox, FieldType::Date, FieldType::Time})) {
    return to == FieldType::Text ? TypeChange::Convert : TypeChange::Lose;
  }
  if (IsNumbered(from)) {
    // These share one stored number, so the type alone changes. Linked is not among the targets:
    // Unique to Linked counts as a loss.
    if (OneOf(to, {FieldType::Unique, FieldType::Integer, FieldType::Link}))
      return TypeChange::Keep;
    if (to == FieldType::Text || to == FieldType::Float) return TypeChange::Convert;
    return TypeChange::Lose;
  }
  return TypeChange::Lose;  // Image, Heading and codes from a damaged file
}

// Any answer other than Yes counts as a refusal.
bool ConfirmDataLoss(UserPrompts& prompts) {
  return prompts.AskQuestion(kLossQuestion, CORVELLA_TEXT("Core", "QUESTION"),
                             QuestionButtons::YesNo, MessageIcon::Question) == Answer::Yes;
}

bool ConvertFieldType(CorvellaPDB& database, int slot, FieldType newType, int newMaxChars) {
  // A slot out of range is no cancellation, so it gives true with nothing done; ChangeFieldType
  // gives false for the same slot.
  if (slot < 0 || slot >= kFieldSlots) return true;
  ChangeStep step(database, CORVELLA_TEXT("Core", "Field Properties"));
  // When the step cannot be taken back, RewriteRecords never looks at the cancel button and runs
  // to its end.
  const bool cancellable = step.AllowCancel();
  const auto blank = [&] {
    if (BlankField(database, slot, newType, newMaxChars, cancellable)) return true;
    step.Cancel();
    return false;
  };
  const FieldType oldType = database.Field(slot).type;
  // Classified again here, because the field editor may call this function directly and not
  // through ChangeFieldType.
  const TypeChange change = ClassifyTypeChange(oldType, newType, database.GetRecordCount());
  if (change == TypeChange::Keep) {
    SetDefinition(database, slot, newType, newMaxChars);
    database.SetModified(true);
    return true;
  }
  auto conversion = ConversionFor(oldType, newType);
  // Integer to Link is the one Convert without an entry in ConversionFor. The exception for
  // Integer lets it through to its own branch below.
  if (change != TypeChange::Convert || (!conversion && oldType != FieldType::Integer)) {
    return blank();
  }
  if (auto question = QuestionFor(oldType, newType)) {
    Answer answer = database.Context().Prompts().AskQuestion(
        question, CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo, MessageIcon::Question);
    // No does not call off the change: the field still gets its new type, but with blank or
    // freshly numbered values in place of the old data.
    if (answer != Answer::Yes) {
      return blank();
    }
  }
  if (oldType == FieldType::Integer && newType == FieldType::Link) {
    // The stored numbers already are link numbers: only the type and the counter change.
    std::vector<NewValue> values;
    for (int r = 0; r < database.GetRecordCount(); ++r) {
      // Read only to find the largest number; nothing here is written back.
      values.push_back(StoredNumberOf(database, r, slot));
    }
    SetDefinition(database, slot, newType, newMaxChars);
    SetNextNumberAfter(database, values);
    database.SetModified(true);
    return true;
  }

  // Every new value is worked out under the old definition, then written under the new.
  std::vector<NewValue> values;
  // From here on `conversion` holds a value, since Integer to Link has returned, so it is used
  // without a test.
  values.reserve(static_cast<std::size_t>(database.GetRecordCount()));
  for (int r = 0; r < database.GetRecordCount(); ++r) {
    if (conversion->make) {
      values.push_back(conversion->make(database, r, slot));
    } else {  // text-like to Integer: the leading whole number, kept as its decimal text
      values.push_back({std::to_string(ReadWholeNumber(OldText(database, r, slot))), 0});
    }
  }
  SetDefinition(database, slot, newType, newMaxChars);
  const bool numberOut = conversion->numberOut;
  const bool done = RewriteRecords(
      database, slot, conversion->status, cancellable, [&](EditBuffer& buffer, int r) {
        // RewriteRecords passes the record's own index, even after skipping one, so it matches the
        // order in which the values were collected.
        const NewValue& value = values[static_cast<std::size_t>(r)];
        // Must be tested before numberOut, which is true for CheckBox as well: a check box is
        // stored as a single byte, not as a number.
        if (newType == FieldType::CheckBox) {
          buffer.SetByte(slot, static_cast<std::uint8_t>(value.number));
        } else if (numberOut) {
          buffer.SetNumber(slot, value.number);  // Linked: the prefix's link number, no text
        } else {
          buffer.SetText(slot, value.text);
        }
      });
  if (!done) {
    step.Cancel();
    return false;
  }
  // Linked is left out because its values point to numbers given out elsewhere, and this counter
  // does not follow them.
  if (newType == FieldType::Unique || newType == FieldType::Link) {
    SetNextNumberAfter(database, values);
  }
  return true;
}

bool ChangeFieldType(CorvellaPDB& database, int slot, FieldType newType, int newMaxChars) {
  if (slot < 0 || slot >= kFieldSlots) return false;
  const TypeChange change =
      ClassifyTypeChange(database.Field(slot).type, newType, database.GetRecordCount());
  // Asked before anything is touched, so a No leaves the database as it is.
  if (change == TypeChange::Lose && !ConfirmDataLoss(database.Context().Prompts())) return false;
  return ConvertFieldType(database, slot, newType, newMaxChars);
}

}  // namespace corvella
