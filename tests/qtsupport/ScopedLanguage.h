#pragma once
// The program's translation for one language while it lives ("de_DE"); null or "C" keeps
// English.  English again afterwards.

#include <QLocale>

#include "views/ProgramTranslations.h"

namespace corvella::test {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(const char* locale) {
    if (locale) ProgramTranslations::Install(QLocale(locale));
  }
  ~ScopedLanguage() { ProgramTranslations::Remove(); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

}  // namespace corvella::test
