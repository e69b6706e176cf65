/*
 * Asks before a command acts on a grid that its filter bar has narrowed. Each constant pairs the
 * wording for one record with the wording for several, and Confirm picks the text by count, shows
 * it and reports whether to go on.
 */
#include "frame/RecordsShownQuestion.h"

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "views/TDBListView.h"

namespace corvella {

// The one-record text spells the number out and so has no %1, and %2 stands only in the texts that
// name a target file.
const RecordsShownQuestion::Patterns RecordsShownQuestion::kDelete = {
    CORVELLA_TEXT("Core", "Delete the record shown?"),
    CORVELLA_TEXT("Core", "Delete the %1 records shown?")};
const RecordsShownQuestion::Patterns RecordsShownQuestion::kMove = {
    CORVELLA_TEXT("Core", "Move the record shown to %2?"),
    CORVELLA_TEXT("Core", "Move the %1 records shown to %2?")};
const RecordsShownQuestion::Patterns RecordsShownQuestion::kCopy = {
    CORVELLA_TEXT("Core", "Copy the record shown to %2?"),
    CORVELLA_TEXT("Core", "Copy the %1 records shown to %2?")};
const RecordsShownQuestion::Patterns RecordsShownQuestion::kExportText = {
    CORVELLA_TEXT("Core", "Export the record shown to a text file?"),
    CORVELLA_TEXT("Core", "Export the %1 records shown to a text file?")};
const RecordsShownQuestion::Patterns RecordsShownQuestion::kExport = {
    CORVELLA_TEXT("Core", "Export the record shown?"),
    CORVELLA_TEXT("Core", "Export the %1 records shown?")};
const RecordsShownQuestion::Patterns RecordsShownQuestion::kPrint = {
    CORVELLA_TEXT("Core", "Print the record shown?"),
    CORVELLA_TEXT("Core", "Print the %1 records shown?")};

bool RecordsShownQuestion::Confirm(TDBListView& view, UserPrompts& prompts,
                                   const Patterns& patterns, const std::string& targetPath) {
  // A grid that is not narrowed needs no question, so the command goes ahead without a prompt.
  if (!view.IsNarrowedByWords()) return true;
  // The count is that of the rows shown now, after any change the grid has yet to show.
  view.CatchUp();
  // With 12 rows left after the filter, kDelete asks "Delete the 12 records shown?".
  const auto count = static_cast<long long>(view.RowRecords.size());
  // Any answer other than Yes counts as a refusal.
  return prompts.AskQuestion(patterns.Fill(count, targetPath), CORVELLA_TEXT("Core", "QUESTION"),
                             QuestionButtons::YesNo, MessageIcon::Question) == Answer::Yes;
}

}  // namespace corvella
