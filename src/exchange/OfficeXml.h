#pragma once
// The XML of Office Open XML parts as the workbook export reads and writes it: element and
// attribute names looked up by their local name (files may use any namespace prefix), and
// parts parsed and saved with pugixml as UTF-8 with the standalone declaration.

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace corvella {

inline constexpr char kSpreadsheetNamespace[] =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr char kRelationshipNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kPartDeclaration[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// "sheet" of "x:sheet".
std::string_view LocalName(const char* name);
// The "x:" of a prefixed element name, "" without a prefix.
std::string PrefixOf(const char* name);
// The first child element, or attribute, of that local name; empty when there is none.
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName);
pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view localName);

// False when the bytes are not XML.  Keeps the declaration and comments.
bool ParseXml(const std::string& bytes, pugi::xml_document& document);
// The part's bytes, with kPartDeclaration when the document has no declaration of its own.
std::string SaveXml(const pugi::xml_document& document);

}  // namespace corvella
