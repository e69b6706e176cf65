#pragma once
// Puts the program into the user's language: Qt's own texts (standard buttons and dialogs)
// from Qt's translation folder and the program's texts from its built-in translations, each
// for the first of the user's languages that has one (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
// A language without a translation, and the C locale (LANG=C), leave the English texts.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace corvella {

class ProgramTranslations {
 public:
  // Installs the translators on the application (which must exist) for locale, and returns
  // the files it loaded.  Calling it again replaces the earlier translators.
  static QStringList Install(const QLocale& locale = QLocale());
  // Removes what Install installed: every text is English again.
  static void Remove();
  // The language of the program's translation in use ("de"), or "en" while it is English.
  static QString Language();
  // Where the program's translations are: ":/i18n", corvella_<language>.qm.
  static constexpr const char* kFolder = ":/i18n";
};

}  // namespace corvella
