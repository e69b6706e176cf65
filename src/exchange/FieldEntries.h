#pragma once
// What the field editor's controls hold, as the user typed or chose it.  The editor only
// fills this; FieldDefinitionChange turns it into a stored definition and applies it.
// Positions are list positions as the editor shows them.

#include <string>

namespace corvella {

struct FieldEntries {
  std::string name;
  bool visible = true;
  bool exportField = true;
  bool popupsAppend = false;
  std::string maxCharacters;
  std::string pixelsShown;
  int decimalPlaces = 0;      // 0..4
  int defaultValue = 0;       // position in the popup items; the last one is "No Value"
  int defaultValueCount = 1;  // entries in the default-value list, "No Value" included
  int dateBehaviour = 0;
  int timeBehaviour = 0;
  std::string otherDatabase;
  std::string otherFieldNumber;  // counted from 1
  std::string group;
  int showValueFrom = 0;  // 0 "No Field", else the slot + 1
  // Calculated: 0 "No Field" (the constant is used), else the slot + 1.
  int value1 = 0;
  int value2 = 0;
  bool previousRecord1 = false;
  bool previousRecord2 = false;
  std::string operand1;
  std::string operand2;
  int operation = 0;
  int resultFormat = 0;
};

}  // namespace corvella
