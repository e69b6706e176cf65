/*
 * Looks up XML names without regard to their namespace prefix, and turns part bytes into a pugixml
 * document and back.
 */
#include "exchange/OfficeXml.h"

#include <sstream>

namespace corvella {

std::string_view LocalName(const char* name) {
  std::string_view text(name);
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// The colon is kept, so "x:sheet" gives "x:", which can be put straight before a local name.
std::string PrefixOf(const char* name) {
  std::string_view text(name);
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(text.substr(0, colon + 1));
}

// Looks at direct children only. The empty node returned for no match is a null handle that
// pugixml lets callers query, so lookups can be chained.
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == localName) return child;
  }
  return {};
}

pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    if (LocalName(attribute.name()) == localName) return attribute;
  }
  return {};
}

bool ParseXml(const std::string& bytes, pugi::xml_document& document) {
  return document.load_buffer(bytes.data(), bytes.size(),
                              pugi::parse_default | pugi::parse_declaration | pugi::parse_comments,
                              pugi::encoding_auto);
}

std::string SaveXml(const pugi::xml_document& document) {
  std::ostringstream out;
  const bool hasDeclaration = document.first_child().type() == pugi::node_declaration;
  // Written by hand, with pugixml's own default declaration switched off below, so the part never
  // starts with two.
  if (!hasDeclaration) out << kPartDeclaration;
  document.save(out, "", pugi::format_raw | (hasDeclaration ? 0 : pugi::format_no_declaration),
                pugi::encoding_utf8);
  return out.str();
}

}  // namespace corvella
