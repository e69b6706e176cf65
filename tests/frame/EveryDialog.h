#pragma once
// Every dialog of the program, each made as the program makes it, with a database of the
// test's own: what the tests of all dialogs (their translation, their keys) go through.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "handheld/AllUserData.h"
#include "handheld/RegistryFile.h"
#include "views/TPopupListForm.h"

namespace corvella {
class CorvellaPDB;
class TDBListView;
}  // namespace corvella

namespace corvella::test {

class FrameEnvironment;

class EveryDialog {
 public:
  using Make = std::function<std::unique_ptr<QWidget>()>;

  // The database is the window's; the help window shows the guide in helpLanguage ("en").
  EveryDialog(FrameEnvironment& environment, TDBListView& view, std::string helpLanguage);

  const std::vector<std::pair<const char*, Make>>& List() const { return dialogs_; }

 private:
  CorvellaPDB& Db() const;

  FrameEnvironment& environment_;
  TDBListView& view_;
  RegistryFile registry_;
  AllUserData users_;
  TPopupListForm picker_;
  bool remind_ = false;
  std::vector<std::pair<const char*, Make>> dialogs_;
};

}  // namespace corvella::test
