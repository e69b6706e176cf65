#pragma once
// Writing the records within the filter range of one database as a flat XML document:
// a declaration, a root element named after the database, one <Record> element per record
// and one child element per exported field, named after the field.  Lines end in CR LF.
// The document is UTF-8, the encoding XML assumes without a declaration (a database of
// plain ASCII texts gives the same bytes as the stored texts); control characters that XML
// cannot hold are left out.

#include <string>
#include <string_view>

#include "engine/CorvellaPDB.h"

namespace corvella {

struct XmlExportOptions {
  bool linkedAsShownValue = false;  // Linked fields as their shown text, else link numbers
};

// A field or database name made into a tag name: blanks become "_", "+" becomes "PLUS",
// and the characters and sequences that cannot stand in a tag are removed, one after the
// other, each step applying to every occurrence regardless of letter case.  A step whose
// result would exceed 49 characters is skipped; the result holds at most 49 characters.
// Nothing guarantees a valid or unique name: "A-B" and "AB" both give "AB", a name made only
// of removed characters gives "".
std::string CleanTagName(std::string_view name);

// Writes the document to path, replacing any file there.  1 on success; 0 when the file
// cannot be written (nothing is left in its place) or a value could not be obtained (its
// element is written empty).  Shows the progress window while it runs.
int ExportToXML(const CorvellaPDB& database, const std::string& path,
                const XmlExportOptions& options);

}  // namespace corvella
