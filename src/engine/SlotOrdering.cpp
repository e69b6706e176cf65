/*
 * Turns the values of a slot into keys that compare by number first and by folded text second. The
 * constructor picks the rule from the field's type, and MakeKey fills the part of the key that the
 * rule needs; the other part keeps its default and so ties. Compare knows nothing of rules, so
 * both keys must come from the same ordering and have their texts in the string it is given.
 */
#include "engine/SlotOrdering.h"

#include <cmath>
#include <cstring>

#include "engine/CorvellaPDB.h"
#include "engine/TextFolding.h"
#include "engine/ValueBytes.h"

namespace corvella {

SlotOrdering::SlotOrdering(const CorvellaPDB& database, int slot)
    : database_(&database), slot_(slot) {
  // A slot outside the record keeps Rule::Equal, and since GetValueOffset finds no value for it,
  // record keys come out as missing and therefore equal.
  if (slot < 0 || slot >= kFieldSlots) return;
  const FieldDefinition& field = database.Field(slot);
  switch (field.type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
      rule_ = Rule::Text;
      break;
    case FieldType::Integer:
    case FieldType::Unique:
    case FieldType::Date:
      rule_ = Rule::SignedNumber;
      break;
    case FieldType::Float:
      rule_ = Rule::FloatText;
      break;
    case FieldType::PopUp:
      // The choice between item texts and item indexes is made per slot, from the master record,
      // and stays fixed for this ordering.
      rule_ = database.Master().sortPopups[static_cast<std::size_t>(slot)] != 0 ? Rule::PopupText
                                                                               : Rule::PopupIndex;
      break;
    case FieldType::CheckBox:
      rule_ = Rule::Byte;
      break;
    case FieldType::Time:
      rule_ = Rule::Time;
      break;
    case FieldType::Linked:
      rule_ = Rule::Linked;
      break;
    case FieldType::Calculated:
      switch (field.ResultFormat()) {
        case CalcResultFormat::Integer:
        case CalcResultFormat::Time:
        case CalcResultFormat::Date:
          rule_ = Rule::WholeText;
          break;
        case CalcResultFormat::FourDecimals:
        case CalcResultFormat::ThreeDecimals:
        case CalcResultFormat::TwoDecimals:
        case CalcResultFormat::OneDecimal:
          rule_ = Rule::FloatText;
          break;
        default:
          rule_ = Rule::Equal;
          break;
      }
      break;
    default:  // Not Used, Image, Link, Heading and unknown codes
      rule_ = Rule::Equal;
      break;
  }
}

SlotOrderKey SlotOrdering::TextKey(std::string_view text, std::string& texts) const {
  SlotOrderKey key;
  key.present = true;
  // An offset is kept, not a pointer, because the string may move its storage as more texts are
  // appended.
  key.textOffset = static_cast<std::uint32_t>(texts.size());
  // The length is that of the text before folding, so this relies on AppendFolded adding exactly
  // as many bytes as it is given.
  key.textLength = static_cast<std::uint32_t>(text.size());
  AppendFolded(text, texts);
  const char* folded = texts.data() + key.textOffset;
  for (std::size_t i = 0; i < 8; ++i) {
    // The first byte ends up highest, so comparing two prefixes as integers orders them like the
    // bytes: "12" gives 0x3132000000000000. The cast to an unsigned byte keeps values above 0x7F
    // from spilling ones into the higher bytes.
    key.prefix <<= 8;
    if (i < text.size()) key.prefix |= static_cast<std::uint8_t>(folded[i]);
  }
  return key;
}

SlotOrderKey SlotOrdering::MakeKey(std::span<const std::uint8_t> value, bool present,
                                   std::string& texts) const {
  SlotOrderKey key;
  if (!present) return key;
  key.present = true;
  switch (rule_) {
    case Rule::Equal:
      break;
    case Rule::Text:
      return TextKey(ValueTextView(value), texts);
    case Rule::SignedNumber:
      // A double holds every 32-bit integer exactly, so nothing is lost. Unique and Date values
      // are read as signed here too, which puts 0xFFFFFFFF, as -1, ahead of 0.
      key.number = static_cast<std::int32_t>(ValueNumber32(value));
      break;
    case Rule::FloatText:
      key.number = database_->Context().Formats().ParseNumber(std::string(ValueTextView(value)));
      break;
    case Rule::PopupIndex:
    case Rule::Byte:
      key.number = ValueByte(value);
      break;
    case Rule::PopupText:
      // A value of length 0 has no index byte to read, so it sorts as an empty text.
      if (value.empty()) return TextKey({}, texts);
      return TextKey(database_->GetPopupItemText(slot_, value[0]), texts);
    case Rule::Time:
      key.number = ValueTime(value).OrderNumber();
      break;
    case Rule::Linked:
      if (value.size() > static_cast<std::size_t>(kLinkedPrefixSize)) {
        // TextKey returns a whole new key, so number has to be set after it. The 1 places values
        // with text behind those without, whose number stays 0.
        key = TextKey(ValueTextView(value.subspan(kLinkedPrefixSize)), texts);
        key.number = 1;
      }
      break;
    case Rule::WholeText:
      key.number = ReadWholeNumber(std::string(ValueTextView(value)));
      break;
  }
  // With a NaN, Compare would answer 1 for a pair in either order, which std::stable_sort does not
  // allow.
  if (std::isnan(key.number)) key.number = 0;  // keeps the order total
  return key;
}

SlotOrderKey SlotOrdering::MakeKeyFromRecord(std::span<const std::uint8_t> record,
                                             std::string& texts) const {
  const int offset = GetValueOffset(slot_, record);
  if (offset < 0) return {};
  return MakeKey(GetValueBytes(record, slot_), true, texts);
}

int SlotOrdering::Compare(const SlotOrderKey& a, const SlotOrderKey& b, std::string_view texts,
                          bool forward) {
  // A missing value comes first whatever the direction.
  if (!a.present) return b.present ? -1 : 0;
  if (!b.present) return 1;
  int result = 0;
  if (a.number != b.number) {
    result = a.number < b.number ? -1 : 1;
  } else if (a.prefix != b.prefix) {
    result = a.prefix < b.prefix ? -1 : 1;
  } else if (a.textLength > 8 && b.textLength > 8) {
    // The first 8 bytes are equal (texts hold no zero bytes, so equal prefixes also mean
    // both texts are longer than 8 or of equal length).
    const std::uint32_t common = (a.textLength < b.textLength ? a.textLength : b.textLength) - 8;
    // Only the bytes past the prefix that both texts have are compared: lengths 12 and 10 leave 2
    // bytes, and if these agree the shorter text comes first.
    int bytes = std::memcmp(texts.data() + a.textOffset + 8, texts.data() + b.textOffset + 8, common);
    if (bytes != 0) {
      result = bytes < 0 ? -1 : 1;
    } else if (a.textLength != b.textLength) {
      result = a.textLength < b.textLength ? -1 : 1;
    }
  } else if (a.textLength != b.textLength) {
    result = a.textLength < b.textLength ? -1 : 1;
  }
  // result is -1, 0 or 1, so negating it cannot overflow, and equal keys stay equal in both
  // directions.
  return forward ? result : -result;
}

}  // namespace corvella
