#pragma once
// The Qt boundary for the core's texts.  A fixed English text is looked up in the installed
// translations under the context "Core"; a TextPattern shows its translated pattern with its
// own parts put in, each part by its kind: a stored text through QtText, a path or system
// text through QtPath, an English part translated by itself.  Without a translation the
// English text is shown as it is.

#include <QString>
#include <string>

#include "engine/TextPattern.h"

namespace corvella {

class CoreText {
 public:
  static constexpr const char* kContext = "Core";

  static QString Show(const TextPattern& text);
  // A fixed English text: a marked literal, or one the core keeps (an undo step's name).
  static QString Translate(const char* english);
  static QString Translate(const std::string& english);
};

}  // namespace corvella
