/*
 * Converts field values between the bytes a record stores and typed SQL values, in both
 * directions. FromStored makes the typed value, ToStored makes the bytes again and reports in fit
 * what did not go in unchanged, and ComesBack tells whether that round trip gives the very same
 * bytes. ComesBack judges several types from the bytes alone, without converting, so a change to
 * ToStored's limits or to its form of an empty value must be made there too. Stored text is
 * Windows-1252 and SQL text is UTF-8. No state is kept between calls except a constant last day;
 * results go into objects the caller passes in.
 */
#include "exchange/TypedFieldValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/ByteOrder.h"
#include "engine/Windows1252.h"
#include "exchange/CsvImport.h"
#include "exchange/ExportValue.h"
#include "exchange/LeadingNumber.h"
#include "exchange/PictureEncoding.h"
#include "exchange/PictureFile.h"

namespace corvella {
namespace {

// The most characters a text field takes, not counting the zero byte PutText adds. A smaller field
// slot lowers the limit further.
constexpr std::size_t kTextInput = 254;
constexpr std::size_t kNoteInput = kNoteSlotSize - 1;
// The item index a PopUp value holds when nothing is chosen.
constexpr std::uint8_t kNoSelection = 255;

// number's last digits into text[at, at + width), zero-padded (a larger number keeps its
// last digits: the widths fit every value that comes here).
void PutDigits(std::string& text, std::size_t at, int width, int number) {
  for (int i = width - 1; i >= 0; --i) {
    text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text as a decimal number: an optional sign, digits with at most one "." or ","
// among or before them, and an optional exponent; blanks around it allowed.
bool ReadNumberText(std::string_view text, double& number) {
  text = Trimmed(text);
  if (text.empty() || text.size() > 64) return false;
  // At most one character is written for each one read, so the 64 allowed above always fit.
  char buffer[66];
  std::size_t length = 0;
  bool separator = false;
  bool digit = false;
  std::size_t i = 0;
  if (text[0] == '+' || text[0] == '-') {
    // A leading "+" is dropped because std::from_chars does not accept one there; after the "e" it
    // does.
    if (text[0] == '-') buffer[length++] = '-';
    ++i;
  }
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
      buffer[length++] = c;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      buffer[length++] = '.';
    } else {
      break;
    }
  }
  // Refuses a sign or separator without a digit, such as "-" or ".".
  if (!digit) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    buffer[length++] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) buffer[length++] = text[i++];
    bool exponentDigit = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      buffer[length++] = text[i++];
      exponentDigit = true;
    }
    if (!exponentDigit) return false;
  }
  if (i != text.size()) return false;
  const auto [end, error] = std::from_chars(buffer, buffer + length, number);
  // A number too large for a double, such as 1e999, comes back as an error and is refused too.
  return error == std::errc() && end == buffer + length && std::isfinite(number);
}

// The whole text as a whole number (blanks around it allowed).
bool ReadWholeText(std::string_view text, std::int64_t& number) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The shortest form that reads back as the same double, with an exponent where that is shorter.
std::string ShortestNumber(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The fewest digits that read back as value, without an exponent, at least places after
// the decimal point; "," when the preferences say so.
std::string FloatText(double value, int places, bool decimalComma) {
  // Without an exponent the largest doubles take over 300 digits, and the smallest as many zeros
  // after the point.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  const std::size_t point = text.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  if (decimals < places) {
    if (point == std::string::npos) text += '.';
    text.append(static_cast<std::size_t>(places - decimals), '0');
  }
  if (decimalComma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

void PutNumber(TypedFieldValue::Stored& out, std::uint32_t number) {
  out.present = true;
  out.bytes.resize(4);
  WriteLE32(reinterpret_cast<std::uint8_t*>(out.bytes.data()), number);
}

void PutText(TypedFieldValue::Stored& out, std::string_view text) {
  out.present = true;
  out.bytes.assign(text);
  out.bytes += '\0';
}

// Keeps the first finding: once fit is something other than Fits, later ones do not replace it.
// The order of the checks therefore decides what is reported.
void Worse(ValueFit& fit, ValueFit other) {
  if (fit == ValueFit::Fits) fit = other;
}

// The text cut at a zero byte and to limit characters, with the fit it has.
std::string_view Limited(std::string_view text, std::size_t limit, ValueFit& fit) {
  const std::size_t zero = text.find('\0');
  if (zero != std::string_view::npos) {
    text = text.substr(0, zero);
    Worse(fit, ValueFit::Cut);
  }
  if (text.size() > limit) {
    text = text.substr(0, limit);
    Worse(fit, ValueFit::Cut);
  }
  return text;
}

// A whole number for an Integer (signed) or a Unique, Link or Linked field (either sign's
// 32 bits, so that a number written signed or unsigned comes back as the same bits).
std::uint32_t WholeNumberOf(const SqlValue& value, bool isSigned, ValueFit& fit) {
  const std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  const std::int64_t highest = isSigned ? std::numeric_limits<std::int32_t>::max()
                                        : std::int64_t{std::numeric_limits<std::uint32_t>::max()};
  std::int64_t number = 0;
  switch (value.kind) {
    case SqlValue::Kind::Integer:
      number = value.integer;
      break;
    case SqlValue::Kind::Real: {
      const double rounded = std::trunc(value.real);
      if (rounded != value.real) Worse(fit, ValueFit::Rounded);
      // Converting a double that std::int64_t cannot hold is undefined, so a value beyond the
      // limits is replaced by the number just outside them. The range check at the end then
      // reports and clamps it.
      if (rounded < static_cast<double>(lowest)) {
        number = lowest - 1;
      } else if (rounded > static_cast<double>(highest)) {
        number = highest + 1;
      } else {
        number = static_cast<std::int64_t>(rounded);
      }
      break;
    }
    case SqlValue::Kind::Text: {
      double real = 0;
      if (ReadWholeText(value.bytes, number)) break;
      if (ReadNumberText(value.bytes, real)) {
        SqlValue asReal;
        asReal.SetReal(real);
        // A text such as "12.7" takes the path of a real number and gives 12 with Rounded. One
        // with more digits than 64 bits hold ends as OutOfRange.
        return WholeNumberOf(asReal, isSigned, fit);
      }
      Worse(fit, ValueFit::NotANumber);
      return ReadLeadingNumber(value.bytes);  // as the CSV import reads it
    }
    default:
      Worse(fit, ValueFit::NotANumber);
      return 0;
  }
  if (number < lowest || number > highest) {
    Worse(fit, ValueFit::OutOfRange);
    number = std::clamp(number, lowest, highest);
  }
  return static_cast<std::uint32_t>(number);
}

// "H:MM:SS" (hours not limited, an optional "-") as seconds; false when it is none.
bool ReadDuration(std::string_view text, std::int64_t& seconds) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  std::int64_t parts[3] = {0, 0, 0};
  int count = 0;
  while (count < 3) {
    const std::size_t colon = text.find(':');
    std::string_view part = text.substr(0, colon);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // A minus sign inside a part, as in "1:-5", is refused here; the one before the hours has
    // already been taken off.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || number < 0)
      return false;
    if (count > 0 && number > 59) return false;
    parts[count++] = number;
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
    // A colon after the third part means a fourth one follows.
    if (count == 3) return false;
  }
  // The limit on the hours keeps the sum far inside 64 bits.
  if (count < 2 || parts[0] > 100000000) return false;
  seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
  if (negative) seconds = -seconds;
  return true;
}

// "HH:MM" or "HH:MM:SS" of a time of day.
bool ReadTimeOfDay(std::string_view text, TimeValue& time) {
  std::int64_t seconds = 0;
  // The "-" is looked for separately because "-0:00" would read as 0 seconds and pass the range
  // check. "24:00" is 86400 seconds and is refused.
  if (text.find('-') != std::string_view::npos || !ReadDuration(text, seconds) ||
      seconds >= 24 * 3600) {
    return false;
  }
  // The fields are in the order seconds, minutes, hours: "7:05" is 25500 seconds and gives 0, 5
  // and 7.
  time = TimeValue{static_cast<std::uint8_t>(seconds % 60),
                   static_cast<std::uint8_t>(seconds / 60 % 60),
                   static_cast<std::uint8_t>(seconds / 3600)};
  return true;
}

bool IsClearWord(std::string_view text) {
  text = Trimmed(text);
  static const char* const kWords[] = {"false", "no", "off"};
  return std::any_of(std::begin(kWords), std::end(kWords), [text](const char* word) {
    // The lengths are compared first, because std::equal reads as many characters of word as text
    // has.
    return text.size() == std::char_traits<char>::length(word) &&
           std::equal(text.begin(), text.end(), word, [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  });
}

// A calculated field stores its result as text whatever its format: a day number, a count of
// seconds or a number. A result that is no number stays text, so that it is not lost.
void CalculatedFromStored(const CorvellaPDB& database, int slot, ValueSpan value, SqlValue& out) {
  const std::string_view text = ValueTextView(value);
  switch (database.Field(slot).ResultFormat()) {
    case CalcResultFormat::Date: {
      const int day = ReadWholeNumber(text);
      if (day <= 0) {
        out.SetNull();
      } else {
        out.SetText() = TypedFieldValue::IsoDate(static_cast<DayNumber>(day));
      }
      return;
    }
    case CalcResultFormat::Time:
      out.SetText() = FormatDuration(ReadWholeNumber(text));
      return;
    default: {
      double number = 0;
      if (ReadNumberText(text, number)) {
        out.SetReal(number);
      } else {
        Windows1252::AppendUtf8(out.SetText(), text);
      }
      return;
    }
  }
}

}  // namespace

// A type number at or above kFieldTypeCount gets no column either.
bool TypedFieldValue::HasColumn(FieldType type) {
  return type != FieldType::NotUsed && type != FieldType::Heading &&
         static_cast<int>(type) < kFieldTypeCount;
}

bool TypedFieldValue::IsNumeric(const FieldDefinition& field) {
  switch (field.type) {
    case FieldType::Integer:
    case FieldType::Unique:
    case FieldType::Link:
    case FieldType::Linked:
    case FieldType::Float:
    case FieldType::CheckBox:
      return true;
    // A date or time result is shown as text in its column, so DeclaredType gives TEXT for it and
    // REAL for the other results.
    case FieldType::Calculated:
      return field.ResultFormat() != CalcResultFormat::Date &&
             field.ResultFormat() != CalcResultFormat::Time;
    default:
      return false;
  }
}

// SQLite takes the declared type as a preference and not a rule: a Float whose stored text is no
// number can still stand as text in a REAL column.
const char* TypedFieldValue::DeclaredType(const FieldDefinition& field) {
  switch (field.type) {
    case FieldType::Integer:
    case FieldType::Unique:
    case FieldType::Link:
    case FieldType::Linked:
    case FieldType::CheckBox:
      return "INTEGER";
    case FieldType::Float:
      return "REAL";
    case FieldType::Calculated:
      return IsNumeric(field) ? "REAL" : "TEXT";
    case FieldType::Image:
      return "BLOB";
    default:
      return "TEXT";
  }
}

// The year has four digits, so a day after 9999 would lose its leading ones; ComesBack gives false
// for those.
std::string TypedFieldValue::IsoDate(DayNumber day) {
  int month = 0, dayOfMonth = 0, year = 0;
  DayNumberToDate(day, month, dayOfMonth, year);
  std::string text = "0000-00-00";
  PutDigits(text, 0, 4, year);
  PutDigits(text, 5, 2, month);
  PutDigits(text, 8, 2, dayOfMonth);
  return text;
}

// Gives 0 for a text that is no date, the same number that stands for an empty date. What follows
// "T" or the blank is not looked at, so "2024-05-01T10:00" gives 1 May 2024.
DayNumber TypedFieldValue::ParseIsoDate(std::string_view text) {
  text = Trimmed(text);
  // YYYY-MM-DD, then nothing or a time after "T" or a blank.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return 0;
  if (text.size() > 10 && text[10] != 'T' && text[10] != ' ') return 0;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    const char* begin = text.data() + starts[i];
    const char* end = begin + lengths[i];
    // With digits alone in the part, std::from_chars cannot fail or meet a minus sign.
    if (!std::all_of(begin, end, [](char c) { return c >= '0' && c <= '9'; })) return 0;
    std::from_chars(begin, end, parts[i]);
  }
  const int year = parts[0], month = parts[1], day = parts[2];
  if (year < 1904 || month < 1 || month > 12 || day < 1) return 0;
  const DayNumber number = DateToDayNumber(month, day, year);
  // A day past the month's end would count on into the next month: no such date.
  int backMonth = 0, backDay = 0, backYear = 0;
  // 30 February 2023 would come back as 2 March 2023; the month differs, so the result is 0.
  DayNumberToDate(number, backMonth, backDay, backYear);
  if (backMonth != month || backDay != day || backYear != year) return 0;
  return number;
}

// The empty forms a field type has of its own (day 0, a time without hours, an item outside the
// list) become NULL as well as a missing value. ToStored turns NULL back into its one form for the
// type, and ComesBack finds the values for which that is not the same.
void TypedFieldValue::FromStored(const CorvellaPDB& database, int slot, bool present,
                                 ValueSpan value, SqlValue& out, bool withPictures) {
  if (!present || value.empty()) {
    out.SetNull();
    return;
  }
  const FieldDefinition& field = database.Field(slot);
  switch (field.type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
      Windows1252::AppendUtf8(out.SetText(), ValueTextView(value));
      return;
    case FieldType::Integer:
      // The cast gives the upper half of the 32-bit range its sign: four bytes of FF are -1.
      out.SetInteger(static_cast<std::int32_t>(ValueNumber32(value)));
      return;
    case FieldType::Unique:
    case FieldType::Link:
    case FieldType::Linked:
      // A Linked value goes on after its number with the rest of its prefix and the shown text, so
      // just the first four bytes are read.
      out.SetInteger(ValueNumber32(value.first(std::min<std::size_t>(value.size(), 4))));
      return;
    case FieldType::Float: {
      const std::string_view text = ValueTextView(value);
      double number = 0;
      if (text.empty()) {
        out.SetNull();
      } else if (ReadNumberText(text, number)) {
        out.SetReal(number);
      } else {
        // A Float is stored as text and may hold something that is no number; it is passed on as
        // it stands.
        Windows1252::AppendUtf8(out.SetText(), text);
      }
      return;
    }
    case FieldType::Calculated:
      CalculatedFromStored(database, slot, value, out);
      return;
    case FieldType::PopUp: {
      const int item = ValueByte(value);
      // An index at or past the item count has no text to give.
      if (item < database.GetPopupItemCount(slot)) {
        Windows1252::AppendUtf8(out.SetText(), database.Popups(slot).items[static_cast<std::size_t>(item)]);
      } else {
        out.SetNull();
      }
      return;
    }
    case FieldType::CheckBox:
      out.SetInteger(ValueByte(value) != 0 ? 1 : 0);
      return;
    case FieldType::Date: {
      const DayNumber day = ValueNumber32(value);
      if (day == 0) {
        out.SetNull();
      } else {
        out.SetText() = IsoDate(day);
      }
      return;
    }
    case FieldType::Time: {
      const TimeValue time = ValueTime(value);
      if (time.hours == TimeValue::kNoTimeHours) {
        out.SetNull();
        return;
      }
      std::string& text = out.SetText();
      text.assign("00:00:00");
      PutDigits(text, 0, 2, time.hours);
      PutDigits(text, 3, 2, time.minutes);
      PutDigits(text, 6, 2, time.seconds);
      return;
    }
    case FieldType::Image: {
      const auto picture = ExportPictureOf(value);
      // Without withPictures the encoding as PNG is left out and the column gets NULL.
      if (picture.empty() || !withPictures) {
        out.SetNull();
      } else {
        out.SetBlob() = PictureEncoding::ToPng(picture);
      }
      return;
    }
    default:
      out.SetNull();
      return;
  }
}

// Gives the Windows-1252 text of a value of whatever kind, without a closing zero byte and without
// a length limit; callers apply both. NULL gives an empty text.
std::string TypedFieldValue::StoredText(const SqlValue& value, ValueFit& fit) {
  std::string text;
  switch (value.kind) {
    case SqlValue::Kind::Null:
      return text;
    case SqlValue::Kind::Integer:
      return std::to_string(value.integer);
    case SqlValue::Kind::Real:
      return ShortestNumber(value.real);
    case SqlValue::Kind::Blob:
      // Bytes given as a blob are taken as they are.
      text = value.bytes;
      break;
    case SqlValue::Kind::Text: {
      Windows1252::Encoded encoded = Windows1252::FromUtf8(value.bytes);
      // A character that Windows-1252 lacks is reported and does not stop the conversion.
      if (!encoded.IsLossless()) Worse(fit, ValueFit::Replaced);
      text = std::move(encoded.bytes);
      break;
    }
  }
  // Line ends as the records keep them: one LF for each CR LF, CR or LF.
  if (text.find('\r') != std::string::npos) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r') {
        lines += text[i];
      } else {
        lines += '\n';
        // Skips the LF of a CR LF pair, so "a", CR, LF, "b", CR, "c" becomes three lines and not
        // four.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      }
    }
    text = std::move(lines);
  }
  return text;
}

// False means the typed column alone would not restore these bytes. Types with a simple layout are
// judged by the rules ToStored follows; the rest are really converted into scratch and compared.
// typed and scratch are used in that last case alone, so scratch must not be read as a result.
bool TypedFieldValue::ComesBack(const CorvellaPDB& database, int slot, bool present,
                                ValueSpan value, const SqlValue& typed, Stored& scratch) {
  const FieldType type = database.Field(slot).type;
  switch (type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup: {
      if (!present) return true;  // NULL: no value
      // A text, one zero byte after it and nothing else, without a CR (which comes back as
      // LF), no longer than the field takes in.
      if (value.empty() || value.back() != 0) return false;
      const std::string_view text = ValueTextView(value);
      if (text.size() + 1 != value.size() || text.find('\r') != std::string_view::npos) return false;
      std::size_t limit = kNoteInput;
      if (type != FieldType::Note) {
        // The same limit as in ToStored. One byte of the slot is for the closing zero: a slot of
        // 20 bytes takes 19 characters, and a large one is held to 254.
        const int size = database.GetFieldSlotSize(slot);
        limit = std::min<std::size_t>(kTextInput, size > 0 ? static_cast<std::size_t>(size - 1) : 0);
      }
      return text.size() <= limit;
    }
    case FieldType::Integer:
    case FieldType::Unique:
    case FieldType::Link:
      // A missing value comes back as missing through NULL, and four bytes come back as the same
      // 32 bits. Another length would be made into four bytes.
      return !present || value.size() == 4;
    case FieldType::CheckBox:
      // A stored 2 is ticked but would come back as 1.
      return !present || (value.size() == 1 && value[0] <= 1);
    case FieldType::Date: {
      static const DayNumber kLastDay = DateToDayNumber(12, 31, 9999);
      // NULL comes back as a present day 0, so a missing date does not return as missing.
      return present && value.size() == 4 && ValueNumber32(value) <= kLastDay;
    }
    case FieldType::Time: {
      // The typed text holds hours, minutes and seconds, which leaves no place for a fourth byte
      // that is not zero.
      if (!present || value.size() != 4 || value[3] != 0) return false;
      const TimeValue time = ValueTime(value);
      // ToStored writes an empty time with zero minutes and seconds, so other values there would
      // be lost.
      if (time.hours == TimeValue::kNoTimeHours) return time.minutes == 0 && time.seconds == 0;
      return time.hours < 24 && time.minutes < 60 && time.seconds < 60;
    }
    case FieldType::Image:
      // A picture with a black point (a blank one comes back without one) or the empty value.
      if (!present) return false;
      // The empty value is one zero byte, as ToStored writes it for NULL.
      if (value.size() == 1) return value[0] == 0;
      return value.size() == static_cast<std::size_t>(kImageValueSize) && value[0] == 1 &&
             std::any_of(value.begin() + 1, value.end(), [](std::uint8_t bits) { return bits != 0; });
    default:
      // Float, Calculated, Linked and PopUp values come here. A Float stored as "1.50" in a field
      // with 1 decimal place is typed as 1.5 and comes back as "1.5", so the result is false.
      ToStored(database, slot, typed, scratch);
      return scratch.present == present &&
             (!present || std::string_view(reinterpret_cast<const char*>(value.data()), value.size()) ==
                              scratch.bytes);
  }
}

// Fills out anew, so one object can serve many values. A value that does not fit is mostly changed
// to the nearest storable or empty form, with fit saying why. NULL leaves most types without a
// value, but PopUp, Date, Time and Image have an empty form of their own and stay present.
void TypedFieldValue::ToStored(const CorvellaPDB& database, int slot, const SqlValue& value,
                               Stored& out) {
  out.present = false;
  out.bytes.clear();
  out.fit = ValueFit::Fits;
  const FieldDefinition& field = database.Field(slot);
  const FormatSettings& formats = database.Context().Formats();
  const bool null = value.IsNull();
  switch (field.type) {
    case FieldType::Text:
    case FieldType::DBPopup:
    case FieldType::Note: {
      if (null) return;
      const std::string text = StoredText(value, out.fit);
      std::size_t limit = kNoteInput;
      if (field.type != FieldType::Note) {
        const int size = database.GetFieldSlotSize(slot);
        limit = std::min<std::size_t>(kTextInput, size > 0 ? static_cast<std::size_t>(size - 1) : 0);
      }
      PutText(out, Limited(text, limit, out.fit));
      return;
    }
    case FieldType::Integer:
      if (null) return;
      PutNumber(out, WholeNumberOf(value, true, out.fit));
      return;
    case FieldType::Unique:
    case FieldType::Link:
      if (null) return;
      PutNumber(out, WholeNumberOf(value, false, out.fit));
      return;
    case FieldType::Linked: {
      if (null) return;
      PutNumber(out, WholeNumberOf(value, false, out.fit));
      // Fills the prefix with zeros up to kLinkedPrefixSize after the four bytes of the number.
      out.bytes.append(kLinkedPrefixSize - 4, '\0');
      out.bytes += '\0';  // no shown text yet
      return;
    }
    case FieldType::Float:
    case FieldType::Calculated: {
      if (null) return;
      std::string text;
      double number = 0;
      const bool calculated = field.type == FieldType::Calculated;
      const CalcResultFormat format = field.ResultFormat();
      if (calculated && format == CalcResultFormat::Date) {
        const std::string given = StoredText(value, out.fit);
        const DayNumber day = ParseIsoDate(given);
        if (day == 0) Worse(out.fit, ValueFit::NotADate);
        // A text that is no date is stored as "0", which FromStored reads as NULL.
        text = std::to_string(day);
      } else if (calculated && format == CalcResultFormat::Time) {
        std::int64_t seconds = 0;
        if (!ReadDuration(StoredText(value, out.fit), seconds)) Worse(out.fit, ValueFit::NotATime);
        // seconds is still 0 when ReadDuration refuses the text, so "0" is stored then; "1:30" is
        // stored as "5400".
        text = std::to_string(seconds);
      } else if (value.kind == SqlValue::Kind::Real || value.kind == SqlValue::Kind::Integer) {
        number = value.kind == SqlValue::Kind::Real ? value.real : static_cast<double>(value.integer);
        const int places = std::clamp(database.GetDecimalPlaces(slot), 0, 4);
        // With 2 decimal places a Float of 2 is stored as "2.00", or as "2,00" with the decimal
        // comma.
        text = calculated ? formats.FormatNumber(number, places)
                          : FloatText(number, places, formats.decimalComma);
        // Noted before Limited cuts the text, so a number with too many digits is reported as
        // OutOfRange and not as Cut.
        if (text.size() > kStoredNumberTextMax) Worse(out.fit, ValueFit::OutOfRange);
      } else {
        // A text is kept as it is given, as the CSV import keeps it: nothing is changed.
        text = StoredText(value, out.fit);
      }
      PutText(out, Limited(text, kStoredNumberTextMax, out.fit));
      return;
    }
    case FieldType::PopUp: {
      std::uint8_t item = kNoSelection;
      if (!null) {
        const std::string text = StoredText(value, out.fit);
        if (!text.empty() && !IsNoValueText(text)) {
          const auto& items = database.Popups(slot).items;
          const int count = database.GetPopupItemCount(slot);
          // The search ends at the item count, so list places behind it cannot match. The
          // comparison is exact, in Windows-1252 and with upper and lower case distinct.
          const auto found = std::find(items.begin(), items.begin() + count, text);
          if (found == items.begin() + count) {
            // The one case in which a value that is not NULL leaves out without a value: no index
            // could stand for the text.
            out.fit = ValueFit::NotInList;
            return;
          }
          item = static_cast<std::uint8_t>(found - items.begin());
        }
      }
      out.present = true;
      out.bytes.assign(1, static_cast<char>(item));
      return;
    }
    case FieldType::CheckBox: {
      if (null) return;
      bool ticked = true;
      if (value.kind == SqlValue::Kind::Integer) {
        ticked = value.integer != 0;
      } else if (value.kind == SqlValue::Kind::Real) {
        ticked = value.real != 0;
      } else {
        // The CSV import's rule (clear when it begins with 0), and the words for "no".
        const std::string text = StoredText(value, out.fit);
        // "0", "0.0" and "No" clear the box; other texts tick it, the empty one too.
        ticked = !(IsClearWord(text) || (!text.empty() && text.front() == '0'));
      }
      out.present = true;
      out.bytes.assign(1, ticked ? '\1' : '\0');
      return;
    }
    case FieldType::Date: {
      DayNumber day = 0;
      if (!null) {
        // A date is taken from text alone: a number is not read as a day count but gives NotADate
        // and day 0.
        day = value.kind == SqlValue::Kind::Text ? ParseIsoDate(value.bytes) : 0;
        if (day == 0) out.fit = ValueFit::NotADate;
      }
      PutNumber(out, day);
      return;
    }
    case FieldType::Time: {
      TimeValue time{0, 0, TimeValue::kNoTimeHours};
      // ReadTimeOfDay fills time when the text is a time. Otherwise the empty time is stored, and
      // fit tells a refused value from NULL.
      if (!null && !(value.kind == SqlValue::Kind::Text && ReadTimeOfDay(value.bytes, time))) {
        time = TimeValue{0, 0, TimeValue::kNoTimeHours};
        out.fit = ValueFit::NotATime;
      }
      PutNumber(out, time.ToBytes());
      return;
    }
    case FieldType::Image: {
      out.present = true;
      if (value.kind != SqlValue::Kind::Blob) {
        if (!null) out.fit = ValueFit::NotAPicture;
        out.bytes.assign(1, '\0');
        return;
      }
      ImageValueBytes picture{};
      const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(value.bytes.data()),
                                   value.bytes.size());
      // The program's own PNG form is tried first; the general decoder runs only when that fails.
      if (!PictureEncoding::FromOwnPng(bytes, picture) &&
          PictureFile::Decode(bytes, picture) != PictureFile::LoadResult::Loaded) {
        out.fit = ValueFit::NotAPicture;
      }
      out.bytes.assign(reinterpret_cast<const char*>(picture.data()), picture.size());
      // A first byte of 0 marks a picture without content. It is cut to the single zero byte that
      // ComesBack expects of an empty value.
      if (picture[0] == 0) out.bytes.assign(1, '\0');
      return;
    }
    default:
      // Field types without a column stay without a value, and fit stays Fits.
      return;
  }
}

}  // namespace corvella
