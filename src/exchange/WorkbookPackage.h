#pragma once
// The workbook inside a zip package, as far as the workbook export changes it: the list
// of sheets, the workbook's relationships and the package's content types.  A new
// package gets the parts of an empty workbook.  Sheet parts themselves are written by the
// caller (SheetProducer); every part this class does not name stays as it was.

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "exchange/ZipPackage.h"

namespace corvella {

class WorkbookPackage {
 public:
  explicit WorkbookPackage(ZipPackage& package) : package_(package) {}

  // Reads the parts that name the sheets; false when the package holds no workbook.
  bool Load();
  // Writes the parts of a new, empty workbook.
  bool Create();

  // The part of the sheet named utf8Name (exactly, else ignoring ASCII letter case, as
  // spreadsheet programs do not allow two names that differ only in case); "" when there
  // is none.
  std::string FindSheetPart(const std::string& utf8Name) const;
  // Adds an empty worksheet in front of the others; its part name.  An empty name becomes
  // "SheetN", the first such name not taken.
  std::string AddFirstSheet(std::string utf8Name);
  // Removes the calculation chain: it lists formula cells by sheet, and a cleared sheet
  // has none left.  Spreadsheet programs rebuild it.
  void DropCalculationChain();

  // Writes the workbook's own parts when a sheet was added or a part dropped.
  bool Save();

 private:
  bool LoadParts();
  bool ParseParts(const std::string& workbook, const std::string& relationships,
                  const std::string& contentTypes);
  bool HasSheetNamed(const std::string& utf8Name) const;
  bool HasOverride(const std::string& partName) const;
  bool HasRelationshipId(const std::string& id) const;
  // The prefix bound to the relationships namespace on the workbook element, declared as
  // "r" when there is none.
  std::string RelationshipPrefix();
  // Sheet positions stored in the workbook (print areas and other local names, the active
  // and first visible tab) move one place when a sheet is put in front.
  void ShiftSheetPositions(int sheetsBefore);

  ZipPackage& package_;
  std::string workbookPart_;
  pugi::xml_document workbook_;
  pugi::xml_document relationships_;
  pugi::xml_document contentTypes_;
  pugi::xml_node sheets_;
  bool changed_ = false;
};

}  // namespace corvella
