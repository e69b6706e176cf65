#pragma once
// Help Topics (the program's own help page, opened in the desktop's browser) and About.

#include <QObject>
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

  // How long an opener that ends with a failure is taken to have failed to show the page;
  // one that ends later was the browser itself, which the person closed.
  static constexpr int kOpenerVerdictMs = 10000;

 private:
  // Says that the page was not shown and where the help file lies.
  void HelpNotShown(const std::string& file);

  TDatabaseListView& frame_;
};

}  // namespace corvella
