#pragma once
// The choices the preferences dialog offers, and the rule that picks the separator choice
// for a separator character.  Indexes are the stored codes.

#include <array>

namespace corvella {

class PreferencesChoices {
 public:
  static constexpr std::array<const char*, 7> kDateFormats = {
    "MM/DD/YY   (eg, 12/25/97)",
    "DD/MM/YY   (eg, 25/12/97)",
    "DD.MM.YY    (eg, 25.12.97)",
    "DD-MM-YY    (eg, 25-12-97)",
    "YY/MM/DD   (eg, 97/12/25)",
    "YY.MM.DD   (eg, 97.12.25)",
    "YY-MM-DD   (eg, 97-12-25)"};
  static constexpr std::array<const char*, 5> kTimeFormats = {
    "HH:MMam/pm  (eg, 2:51 PM)",
    "HH:MM             (eg, 14:51)",
    "HH.MMam/pm  (eg, 2.51 PM)",
    "HH.MM             (eg, 14.51)",
    "HH,MM             (eg, 14,51)"};
  static constexpr std::array<const char*, 2> kNumericFormats = {
    "Decimal Point Separates Float values",
    "Comma Separates Float values"};
  static constexpr const char* kExportLinkedAsTitle = "When exporting, export linked field's";
  static constexpr std::array<const char*, 2> kExportLinkedAs = {
    "Numeric Value",
    "Value from 'SHOW VALUE FROM' of Link field"};

  enum Separator { Comma = 0, Semicolon = 1, Pipe = 2, Tab = 3, Other = 4 };
  static constexpr std::array<const char*, 5> kSeparators = {
      ", (Comma)", "; (SemiColon)", "| (Pipe Symbol)", "Tab", "Other"};

  // The choice that shows `separator`: one of the four named ones, else Other.
  static Separator SeparatorChoice(char separator);
  // The separator a choice puts into the separator edit; Other keeps what was typed.
  static char SeparatorOfChoice(Separator choice, char typed);
  // The one-character edit is shown only for Other.
  static bool SeparatorEditVisible(Separator choice) { return choice == Other; }
};

}  // namespace corvella
