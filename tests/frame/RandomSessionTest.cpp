// A randomized user session on two databases through the real windows, checked after every
// step against a plain model (frame/session), Edit > Undo and Redo among its steps.  CI runs a few seeds of a thousand steps;
// CORVELLA_SESSION_SEED and CORVELLA_SESSION_STEPS choose others.  The soak run
// (scripts/soak-session) runs the disabled test with a fresh seed and many more steps.
// Every sequence a run ever found is kept below and replayed as it was found.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame/session/UserSession.h"

namespace corvella::test {
namespace {

// Drives UserSession, which performs a step on the real windows and on a model and answers false
// once the two disagree. Random sessions take their steps from a seed, given by the environment or
// built in, while recorded ones replay fixed lists of steps. Either kind stops at its first
// failing step and adds the session's report to the test's failures. FromEnvironment supplies the
// numbers that steer a run: an unset or empty variable gives the fallback, and other text is read
// as a decimal number.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  // strtoull reads the leading digits, so "12abc" gives 12. Text without a leading number gives 0,
  // not the fallback, and a number that is too large gives the highest value.
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Runs one session from its start. It ends at the first step that fails, because once windows and
// model differ, the results of later steps say nothing new.
void RunSession(std::uint64_t seed, std::uint64_t steps) {
  UserSession session(seed);
  for (std::uint64_t step = 0; step < steps; ++step) {
    if (!session.RandomStep()) {
      // ADD_FAILURE records the report without ending the test, so a caller that loops over
      // several seeds still runs the remaining ones.
      ADD_FAILURE() << session.Report();
      return;
    }
  }
}

TEST(RandomSession, ThousandsOfStepsAgreeWithTheModel) {
  // Read before the seed is looked at, so a chosen number of steps applies both to a chosen seed
  // and to the built-in ones.
  const std::uint64_t steps = FromEnvironment("CORVELLA_SESSION_STEPS", 1000);
  // The variable is tested here rather than through FromEnvironment, because without it there is
  // no single fallback seed: three sessions run instead of one. An empty value counts as unset, as
  // it does there.
  if (const char* seed = std::getenv("CORVELLA_SESSION_SEED"); seed && *seed) {
    RunSession(std::strtoull(seed, nullptr, 10), steps);
    return;
  }
  // Fixed seeds give the test the same starting points in every run. With the default count that
  // is three sessions of up to 1000 steps, each on its own UserSession.
  for (std::uint64_t seed : {1, 2, 3}) {
    // Puts the seed into the failure message. Setting CORVELLA_SESSION_SEED to that number then
    // runs this session by itself.
    SCOPED_TRACE(seed);
    RunSession(seed, steps);
  }
}

// Outside CI: a fresh seed (printed) and a long run.
TEST(RandomSession, DISABLED_Soak) {
  // The clock's tick count differs from run to run, so repeated soaks take different paths.
  // Setting the variable overrides it, which is how an earlier soak is repeated. GoogleTest skips
  // a test whose name starts with DISABLED_ unless it is told to run such tests too.
  const std::uint64_t seed = FromEnvironment(
      "CORVELLA_SESSION_SEED",
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // Written in decimal, the form in which FromEnvironment reads it back, and before the first
  // step. The cast makes the argument fit %llu on platforms where the 64-bit type is a plain
  // unsigned long.
  std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
  // The same variable sets the length here as in the shorter test, but the fallback is a hundred
  // times higher. A repeated run needs at least as many steps as the failing one took to reach the
  // same point.
  RunSession(seed, FromEnvironment("CORVELLA_SESSION_STEPS", 100000));
}

// A recorded session: a name to recognize it by in a failure message, and the steps in the order
// in which they are replayed. Both point to string literals, so nothing has to be freed and the
// pointers stay valid for the whole run.
struct FoundSequence {
  const char* name;
  // A step is a word followed by numbers, kept as text and handed to Replay unchanged. How many
  // numbers follow can differ even for one word, as in "Save 0" and "Save 1 0". A step acts on
  // what the earlier ones left behind, so removing or reordering lines makes a different test.
  std::vector<const char*> steps;
};

// Sequences that once disagreed with the model, replayed on a fresh session.
const FoundSequence kFoundSequences[] = {
    // Find goes to the first match in the list's order, which the filter bar shows, and
    // keeps the bar; the model cleared it because another match (a copy) was hidden.  The
    // soak's seed 7757048725414 failed so at step 61,014 (four copies of one name); these
    // steps make the same case on a fresh session.
    {"find keeps the filter bar when it shows the first match",
     {
         "CopyRecords 0",
         "CopyRecords 1",
         "OpenEditorOnRow 0 0 1",
         "EditValue 0 1 864",
         "EditorOK 0",
         "TypeWords 0 1 8",
         "Find 0 0",
     }},
    // The Number field made again from its own values set the next number after the largest
    // one left, below numbers handed out to records deleted before; a new record then got
    // one of them again (seed 14, 468 steps with the operation new, shortened).
    {"a field made Unique from its values never lowers the next number",
     {
         "ChangeCountType 1",
         "ListNewRecord 0",
         "ListNewRecord 1",
         "SaveAs 1 1",
         "ChangeCountType 0",
         "Reload 1 1",
         "EditorNew 0",
         "DeleteKeyOnRow 0 1 0",
         "MoveRecords 0",
         "TypeWords 0 2",
         "CopyRecords 1",
         "MoveRecords 0",
         "RenumberFromTheValues 0",
         "ListNewRecord 0",
         "EditorOK 0",
     }},
    // An editor on a record that Delete Records took, with typing and without, across a
    // change of a field's type and an Undo: typing stays typing (stored first, so its record
    // being gone is said), an editor without it closes without a word (soak seeds
    // 5597870507004 and 5597884240523, shortened).
    {"typing for a record that is gone across a field change and Undo",
     {
         "OpenEditorOnRow 0 0 0",
         "EditValue 0 2",
         "DeleteRecords 0 2",
         "ChangeCountType 0",
         "Undo 0",
     }},
    // Typing for a record that is gone, taken back by hand after a change of the fields (or
    // of the hidden Number field's type and back): the editor held typing for good, and
    // Undo then stored it (the soak's seed 1799037008979066 failed so at step 71,985; these
    // steps make the same case on a fresh session).
    {"typing taken back for a record that is gone, after the Number field was made again",
     {
         "OpenEditorOnRow 0 0 0",
         "EditValue 0 2",
         "DeleteRecords 0 2",
         "RenumberFromTheValues 0",
         "EditValue 0 2",
         "Undo 0",
     }},
    {"typing taken back for a record that is gone, after a field's type changed",
     {
         "OpenEditorOnRow 0 0 0",
         "EditValue 0 2",
         "DeleteRecords 0 2",
         "ChangeCountType 0",
         "EditValue 0 2",
         "Undo 0",
     }},
    // Replace All changed the new record an editor had just stored; the model took the
    // replacement for typing, so that Undo after Delete Records was to store it (the soak's
    // seed 1799037322902071 failed so at step 84,878; the same case on a fresh session).
    {"a new record replaced in its editor is no typing",
     {
         "DeleteRecords 0 2",
         "ListNewRecord 0",
         "EditValue 0 0",
         "ReplaceAll 0 1 1 1",
         "DeleteRecords 0 2",
         "Undo 0",
     }},
    {"an editor without typing for a record that is gone across a field change and Undo",
     {
         "OpenEditorOnRow 0 0 0",
         "DeleteRecords 0 2",
         "ChangeCountType 0",
         "Undo 0",
     }},
    // Undo stayed disabled after an editor closed inside its own step, which changed
    // nothing: its record had gone with Delete Records > All (the soak's seed 1064, 20,000
    // steps; the same steps on a fresh session).
    {"undo after an editor closed inside its own empty step",
     {
         "OpenEditorOnRow 0 0 1",
         "DeleteRecords 0 2",
         "ActivateEditor 0",
         "EditorDelete 0",
         "Undo 0",
     }},
    // Save with an editor in front was disabled when the list in front before it showed
    // an unchanged database (seed 3).
    {"save from an editor after an unchanged list",
     {
         "ListNewRecord 1",
         "CloseAndReopen 1 1",
         "ToTop 1",
         "ToTop 0",
         "ListNewRecord 0",
         "EditValue 0 0",
         "EditValue 0 1 316",
         "EditValue 0 0",
         "OpenEditorOnRow 0 0 0",
         "ListNewRecord 0",
         "ListNewRecord 0",
         "EditorNew 0",
         "OpenEditorOnRow 1 1 1",
         "EditorOK 0",
         "OpenEditorOnRow 0 7 0",
         "EditorOK 1",
         "EditValue 0 2",
         "EditorOK 0",
         "OpenEditorOnRow 1 1 1",
         "EditValue 0 0",
         "Save 0",
         "OpenEditorOnRow 0 8 1",
         "ToBottom 1",
         "CloseAndReopen 0 1",
         "ActivateEditor 0",
         "OpenEditorOnRow 0 8 1",
         "FindAgain 0",
         "EditValue 1 2",
         "Save 1 0",
     }},
    // The same, found after 266 steps (seed 1).
    {"save from an editor after a long session",
     {
         "ToTop 0",
         "Find 0 0",
         "ToBottom 0",
         "OpenEditorOnRow 0 4 0",
         "OpenEditorOnRow 1 2 0",
         "Filter 1 0",
         "OpenEditorOnRow 0 3 1",
         "Find 1 5",
         "Save 1 1",
         "OpenEditorOnRow 0 3 1",
         "EditorOK 0",
         "EditValue 0 0",
         "EditValue 0 1 584",
         "EditValue 0 1 299",
         "ToTop 1",
         "ActivateEditor 0",
         "OpenEditorOnRow 1 0 0",
         "EditorOK 0",
         "ListNewRecord 1",
         "Sort 0 1 1",
         "Sort 0 0 1",
         "EditValue 0 1 10",
         "OpenEditorOnRow 0 2 0",
         "CloseAndReopen 1 1",
         "Filter 1 1",
         "ListNewRecord 0",
         "EditorOK 0",
         "OpenEditorOnRow 0 0 0",
         "OpenEditorOnRow 1 3 1",
         "EditorStep 2",
         "FindAgain 1",
         "ListNewRecord 0",
         "EditorCancel 0",
         "EditorOK 0",
         "OpenEditorOnRow 0 0 1",
         "EditorNew 0",
         "ActivateEditor 0",
         "Find 1 3",
         "EditorStep 0",
         "Find 1 5",
         "EditorStep 0",
         "EditValue 0 0",
         "EditorOK 0",
         "FindAgain 1",
         "Find 1 2",
         "CloseAndReopen 1 1",
         "ActivateList 0",
         "ListNewRecord 1",
         "EditorOK 0",
         "Filter 0 0",
         "Sort 1 0 1",
         "OpenEditorOnRow 1 0 0",
         "EditorOK 0",
         "OpenEditorOnRow 0 0 0",
         "EditValue 0 1 350",
         "Save 1",
         "OpenEditorOnRow 0 0 1",
         "ActivateList 1",
         "Sort 1 0 1",
         "OpenEditorOnRow 1 0 0",
         "EditorStep 1",
         "Sort 0 0 0",
         "EditorStep 1",
         "ListNewRecord 0",
         "EditValue 1 2",
         "EditorStep 0",
         "EditorNew 0",
         "ListNewRecord 1",
         "ToTop 0",
         "OpenEditorOnRow 0 1 0",
         "OpenEditorOnRow 1 0 0",
         "EditorOK 0",
         "EditorCancel 0",
         "Filter 0 1",
         "ActivateList 1",
         "ActivateList 0",
         "Find 1 4",
         "OpenEditorOnRow 1 0 1",
         "EditorOK 0",
         "ActivateList 0",
         "ActivateList 1",
         "OpenEditorOnRow 0 1 0",
         "ListNewRecord 1",
         "EditorCancel 0",
         "OpenEditorOnRow 1 0 1",
         "ListNewRecord 1",
         "FindAgain 0",
         "OpenEditorOnRow 1 0 0",
         "Find 0 5",
         "CloseAndReopen 0 1",
         "ToBottom 0",
         "ListNewRecord 1",
         "OpenEditorOnRow 0 0 0",
         "OpenEditorOnRow 1 0 1",
         "EditorNew 0",
         "Filter 1 0",
         "EditorNew 0",
         "Filter 1 1",
         "OpenEditorOnRow 0 1 0",
         "FindAgain 1",
         "EditorStep 1",
         "CloseAndReopen 0 1",
         "EditorOK 0",
         "OpenEditorOnRow 0 0 1",
         "EditorNew 0",
         "ActivateList 0",
         "ActivateEditor 0",
         "EditValue 0 0",
         "EditorOK 0",
         "ToTop 0",
         "ListNewRecord 1",
         "OpenEditorOnRow 0 4 0",
         "OpenEditorOnRow 1 4 0",
         "EditorDelete 0",
         "EditorCancel 0",
         "OpenEditorOnRow 1 1 0",
         "ToBottom 0",
         "EditValue 0 0",
         "EditorOK 0",
         "Save 1",
         "Filter 0 1",
         "OpenEditorOnRow 1 9 0",
         "EditorOK 0",
         "ActivateList 1",
         "OpenEditorOnRow 0 2 1",
         "EditValue 0 1 844",
         "EditorOK 0",
         "Find 1 1",
         "Filter 0 1",
         "Save 1",
         "Find 0 5",
         "Filter 1 1",
         "OpenEditorOnRow 1 0 1",
         "CloseAndReopen 0 1",
         "EditorCancel 0",
         "OpenEditorOnRow 0 0 0",
         "OpenEditorOnRow 1 6 1",
         "EditValue 1 0",
         "EditorOK 0",
         "EditValue 0 1 408",
         "OpenEditorOnRow 1 3 0",
         "Find 1 4",
         "EditorNew 0",
         "EditValue 0 1 801",
         "EditorNew 0",
         "Sort 1 1 0",
         "ListNewRecord 0",
         "Filter 1 0",
         "ActivateEditor 1",
         "EditorNew 1",
         "EditorDelete 0",
         "EditValue 0 2",
         "OpenEditorOnRow 1 0 1",
         "EditorOK 0",
         "ToTop 0",
         "Find 1 1",
         "ToTop 0",
         "ListNewRecord 1",
         "Sort 0 1 1",
         "EditorNew 0",
         "OpenEditorOnRow 0 3 1",
         "EditorOK 1",
         "Filter 1 0",
         "Filter 0 0",
         "EditorNew 0",
         "OpenEditorOnRow 0 1 0",
         "Save 1",
         "Sort 0 0 1",
         "EditorStep 0",
         "ToBottom 0",
         "ActivateEditor 0",
         "EditValue 0 2",
         "ActivateList 1",
         "EditorStep 0",
         "Find 0 4",
         "OpenEditorOnRow 1 1 1",
         "Find 0 0",
         "EditValue 1 0",
         "OpenEditorOnRow 1 1 1",
         "EditValue 1 1 251",
         "EditorOK 0",
         "EditorOK 0",
         "Filter 0 0",
         "ActivateList 0",
         "OpenEditorOnRow 0 0 1",
         "EditorDelete 0",
         "OpenEditorOnRow 0 1 0",
         "EditValue 0 1 539",
         "OpenEditorOnRow 0 1 1",
         "EditorNew 0",
         "EditorDelete 0",
         "FindAgain 0",
         "CloseAndReopen 0 0",
         "OpenEditorOnRow 0 1 0",
         "OpenEditorOnRow 0 0 0",
         "EditorOK 0",
         "Find 0 4",
         "FindAgain 0",
         "ActivateList 0",
         "ToBottom 0",
         "OpenEditorOnRow 0 1 1",
         "ListNewRecord 1",
         "Sort 1 1 0",
         "CloseAndReopen 0 1",
         "OpenEditorOnRow 0 0 0",
         "OpenEditorOnRow 0 1 0",
         "Find 1 2",
         "OpenEditorOnRow 0 1 1",
         "Sort 1 0 1",
         "Find 0 1",
         "EditValue 0 0",
         "EditValue 0 1 839",
         "EditorOK 0",
         "OpenEditorOnRow 0 1 0",
         "Save 0",
         "EditValue 0 1 833",
         "EditValue 0 0",
         "FindAgain 1",
         "Find 0 0",
         "EditValue 0 1 646",
         "EditorDelete 0",
         "OpenEditorOnRow 0 0 1",
         "EditorCancel 0",
         "Save 0",
         "Filter 0 0",
         "Save 0",
         "ActivateList 0",
         "Sort 1 1 0",
         "Save 0",
         "Find 1 3",
         "OpenEditorOnRow 0 0 1",
         "Filter 0 0",
         "FindAgain 1",
         "ToBottom 1",
         "ActivateList 0",
         "EditValue 0 1 708",
         "ActivateEditor 0",
         "EditValue 0 0",
         "ListNewRecord 0",
         "EditValue 1 1 810",
         "Sort 0 1 1",
         "FindAgain 0",
         "Filter 1 1",
         "EditValue 0 0",
         "ActivateList 0",
         "Sort 1 1 1",
         "EditValue 1 2",
         "Sort 0 0 1",
         "Filter 0 1",
         "ListNewRecord 0",
         "EditValue 0 1 842",
         "EditorDelete 1",
         "Filter 1 0",
         "ToBottom 0",
         "ListNewRecord 0",
         "EditValue 0 1 990",
         "Filter 1 1",
         "EditValue 0 0",
         "EditValue 0 0",
         "OpenEditorOnRow 1 11 0",
         "EditValue 0 0",
         "EditorNew 1",
         "EditorNew 0",
         "EditorNew 0",
         "Save 0 1",
         "Save 1 0",
     }},
    // Actions > Run Report left the keyboard where it was (a button of the list, after the
    // list came back in front while its filter bar's words showed no record), where the
    // column menu's Run Report gives it to the grid (seed 1).
    {"the grid has the keyboard after Run Report",
     {
         "MoveRecordsToFile 1",
         "ListNewRecord 0",
         "Reload 0 0",
         "TypeWords 1 3",
         "OpenEditorOnRow 0 5 0",
         "RunReport 1 0 1",
     }},
};

// Outside CI: the steps in the file CORVELLA_SESSION_REPLAY (one a line, as a report
// lists them), for shrinking a sequence a soak found (scripts/shrink-session).
TEST(RandomSession, DISABLED_ReplayFile) {
  const char* path = std::getenv("CORVELLA_SESSION_REPLAY");
  ASSERT_TRUE(path && *path);
  std::ifstream file(path);
  ASSERT_TRUE(file);
  UserSession session(0);
  for (std::string step; std::getline(file, step);) {
    if (step.empty()) continue;
    if (!session.Replay(step)) {
      ADD_FAILURE() << session.Report();
      return;
    }
  }
}

// Replays the lists one after another. A failing sequence does not keep the later ones from
// running, so one run shows all the sequences that disagree again.
TEST(RandomSession, SequencesFoundBeforeAgreeWithTheModel) {
  for (const FoundSequence& found : kFoundSequences) {
    SCOPED_TRACE(found.name);
    // A new session for each sequence keeps windows, edits and undo history of one from reaching
    // the next. The seed is the same for all of them, and the steps come from the list instead of
    // RandomStep.
    UserSession session(0);
    for (const char* step : found.steps) {
      // Replay reports like RandomStep: false means that this step did not pass, and Report then
      // has the details.
      if (!session.Replay(step)) {
        ADD_FAILURE() << session.Report();
        // Leaves the steps of this sequence and goes on with the next one; a return here would
        // skip the rest of the list.
        break;
      }
    }
  }
}

}  // namespace
}  // namespace corvella::test
