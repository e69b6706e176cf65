#include "views/ProgramTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace corvella {

namespace {

QPointer<QTranslator>& QtTranslator() {
  static QPointer<QTranslator> translator;
  return translator;
}

QPointer<QTranslator>& OwnTranslator() {
  static QPointer<QTranslator> translator;
  return translator;
}

void Drop(QPointer<QTranslator>& translator) {
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  delete translator.data();
}

// Loads name_<language>.qm from folder into translator's slot; the file's path when found.
QString Load(QPointer<QTranslator>& slot, const QLocale& locale, const QString& name,
             const QString& folder) {
  Drop(slot);
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, name, "_", folder)) {
    delete translator;
    return {};
  }
  QCoreApplication::installTranslator(translator);
  slot = translator;
  return translator->filePath();
}

// The language a translation file is for: "corvella_de.qm" gives "de".
QString LanguageOf(const QString& file) {
  return QFileInfo(file).completeBaseName().section('_', 1);
}

}  // namespace

QStringList ProgramTranslations::Install(const QLocale& locale) {
  QStringList loaded;
  Remove();
  // LANG=C asks for the untranslated program, whatever LANGUAGE says (as gettext does).
  if (locale.language() == QLocale::C) return loaded;
  // The first of the user's languages that the program has; English, the language of the
  // source texts, ends the search ("en:de" is English).  Only the program's own languages:
  // Qt's texts in a language the program lacks would leave a window half translated.
  QString own;
  for (const QString& name : locale.uiLanguages()) {
    const QLocale language(name);
    if (language.language() == QLocale::English || language.language() == QLocale::C) break;
    own = Load(OwnTranslator(), language, "corvella", kFolder);
    if (!own.isEmpty()) break;
  }
  if (own.isEmpty()) return loaded;
  // Qt's texts in the same language as ours ("corvella_de.qm" gives "de").
  const QString language = LanguageOf(own);
  const QString qt = Load(QtTranslator(), QLocale(language), "qtbase",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (!qt.isEmpty()) loaded << qt;
  loaded << own;
  return loaded;
}

QString ProgramTranslations::Language() {
  if (!OwnTranslator()) return "en";
  return LanguageOf(OwnTranslator()->filePath());
}

void ProgramTranslations::Remove() {
  Drop(QtTranslator());
  Drop(OwnTranslator());
}

}  // namespace corvella
