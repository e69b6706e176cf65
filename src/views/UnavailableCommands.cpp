#include "views/UnavailableCommands.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>
#include <iterator>

namespace corvella {

namespace {

// Frame commands and the list view's column menu items, by object name.
const char* const kUnavailable[] = {
    "ActionsRunReports",
    "RunReport",
};

}  // namespace

const char* const UnavailableCommands::kNotAvailableYet = "not available yet";

bool UnavailableCommands::IsUnavailable(const QString& commandName) {
  return std::any_of(std::begin(kUnavailable), std::end(kUnavailable),
                     [&](const char* name) { return commandName == name; });
}

void UnavailableCommands::Mark(QAction& action) {
  if (!IsUnavailable(action.objectName())) return;
  // An action of a disabled group stays disabled when it is enabled by itself, so the
  // code that switches whole sets of commands on needs to know nothing of this list.
  auto* group = new QActionGroup(&action);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  group->addAction(&action);
  group->setEnabled(false);
  const QString hint = action.toolTip();  // defaults to the caption without its "&"
  action.setToolTip(hint.isEmpty() ? QString(kNotAvailableYet)
                                   : hint + " (" + kNotAvailableYet + ")");
  action.setStatusTip(action.toolTip());
}

}  // namespace corvella
