#pragma once
// The Qt boundary for the core's texts: the core shows English texts (Windows-1252 bytes);
// here they are looked up in the installed translations under the context "Core".  A message
// the core filled from a TextPattern is recognised and shown as the translated pattern with the
// same variable parts.  Without a translation the English text is shown as it is.

#include <QString>
#include <string>

namespace corvella {

class CoreText {
 public:
  static constexpr const char* kContext = "Core";

  static QString Translate(const std::string& english);
  // A core text that a caller has as UTF-8 (a literal).
  static QString Translate(const char* english);
};

}  // namespace corvella
