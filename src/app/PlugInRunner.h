#pragma once
// Runs a plug-in: its three actions in order, on the database that was active when the
// run started, with the file of each action available to the next as
// PREVIOUSACTIONFILENAME.

#include <memory>
#include <string>

#include "app/ExternalCommand.h"
#include "app/PlugInDefinition.h"
#include "app/PlugInHost.h"
#include "app/Preferences.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"

namespace corvella {

class PlugInRunner {
 public:
  static constexpr const char* kCouldNotLaunch = CORVELLA_TEXT("Core", "Could Not Launch Command");

  // All three must outlive the runner.  preferences gives the CSV separator, the export of
  // Linked fields and the CSV encoding.
  PlugInRunner(PlugInHost& host, const Preferences& preferences, UserPrompts& prompts)
      : host_(host), preferences_(preferences), prompts_(prompts) {}

  // The program documents and web addresses are opened with; empty: they cannot be.
  std::string opener = ExternalCommand::kDesktopOpener;

  void RunPlugIn(const PlugInSlot& slot);

 private:
  void Export(const PlugInAction& action);
  void Import(const PlugInAction& action);
  void RunExternal(const PlugInAction& action);
  void Save(const PlugInAction& action);
  void Load(const PlugInAction& action);
  void Reload();
  void Close();
  std::string Expand(const std::string& text);
  // Forgets the run's database once no window shows it any more.
  void ForgetClosedDatabase();
  char Separator() const;

  PlugInHost& host_;
  const Preferences& preferences_;
  UserPrompts& prompts_;
  // The run's state: its database (may be null) and the previous action's file.
  std::shared_ptr<CorvellaPDB> database_;
  std::string previousFile_;
};

}  // namespace corvella
