#pragma once
// Help Topics (the program's own help page, opened in the desktop's browser) and About.

#include <QObject>
#include <QUrl>
#include <functional>
#include <string>

namespace corvella {

class TDatabaseListView;

class HelpCommands : public QObject {
  Q_OBJECT
 public:
  explicit HelpCommands(TDatabaseListView& frame);

  void HelpTopicsClick();
  void HelpAboutExecute();

  // The help page shipped with the program: doc/help.html next to the program file, or
  // share/corvella/help.html of the installed tree.  "" when it is missing.
  static std::string FindHelpFile();

  // Opens a web address; tests replace it so that no browser starts.
  std::function<bool(const QUrl&)> openUrl;

 private:
  TDatabaseListView& frame_;
};

}  // namespace corvella
