#pragma once
// The choices the preferences dialog offers, and the rule that picks the separator choice
// for a separator character.  Indexes are the stored codes.

#include <array>

#include "engine/TranslatableText.h"

namespace corvella {

class PreferencesChoices {
 public:
  static constexpr std::array<const char*, 7> kDateFormats = {
      CORVELLA_TEXT("Core", "MM/DD/YY   (eg, 12/25/97)"),
      CORVELLA_TEXT("Core", "DD/MM/YY   (eg, 25/12/97)"),
      CORVELLA_TEXT("Core", "DD.MM.YY    (eg, 25.12.97)"),
      CORVELLA_TEXT("Core", "DD-MM-YY    (eg, 25-12-97)"),
      CORVELLA_TEXT("Core", "YY/MM/DD   (eg, 97/12/25)"),
      CORVELLA_TEXT("Core", "YY.MM.DD   (eg, 97.12.25)"),
      CORVELLA_TEXT("Core", "YY-MM-DD   (eg, 97-12-25)")};
  static constexpr std::array<const char*, 5> kTimeFormats = {
      CORVELLA_TEXT("Core", "HH:MMam/pm  (eg, 2:51 PM)"),
      CORVELLA_TEXT("Core", "HH:MM             (eg, 14:51)"),
      CORVELLA_TEXT("Core", "HH.MMam/pm  (eg, 2.51 PM)"),
      CORVELLA_TEXT("Core", "HH.MM             (eg, 14.51)"),
      CORVELLA_TEXT("Core", "HH,MM             (eg, 14,51)")};
  static constexpr std::array<const char*, 2> kNumericFormats = {
      CORVELLA_TEXT("Core", "Decimal Point Separates Float values"),
      CORVELLA_TEXT("Core", "Comma Separates Float values")};
  static constexpr const char* kExportLinkedAsTitle =
      CORVELLA_TEXT("Core", "When exporting, export linked field's");
  static constexpr std::array<const char*, 2> kExportLinkedAs = {
      CORVELLA_TEXT("Core", "&Numeric Value"),
      CORVELLA_TEXT("Core", "Value from 'SHOW VALUE FROM' of &Link field")};

  enum Separator { Comma = 0, Semicolon = 1, Pipe = 2, Tab = 3, Other = 4 };
  static constexpr std::array<const char*, 5> kSeparators = {
      CORVELLA_TEXT("Core", ", (&Comma)"), CORVELLA_TEXT("Core", "; (S&emiColon)"),
      CORVELLA_TEXT("Core", "| (&Pipe Symbol)"), CORVELLA_TEXT("Core", "&Tab"),
      CORVELLA_TEXT("Core", "Ot&her")};

  // The choice that shows `separator`: one of the four named ones, else Other.
  static Separator SeparatorChoice(char separator);
  // The separator a choice puts into the separator edit; Other keeps what was typed.
  static char SeparatorOfChoice(Separator choice, char typed);
  // The one-character edit is shown only for Other.
  static bool SeparatorEditVisible(Separator choice) { return choice == Other; }
};

}  // namespace corvella
