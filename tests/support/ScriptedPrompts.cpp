/*
 * Plays the part of the user in tests. Each prompt is first appended to shown and then, where an
 * answer is due, takes the front entry of the queue the test filled beforehand. Answers, passwords
 * and file names wait in separate queues, so only shown tells in which order prompts of different
 * kinds came. The query methods filter shown and return copies, leaving the records in place.
 */
#include "support/ScriptedPrompts.h"

namespace corvella::test {

void ScriptedPrompts::ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) {
  shown.push_back({PromptRecord::Kind::Message, text, title, icon, 0, {}});
}

Answer ScriptedPrompts::AskQuestion(const std::string& text, const std::string& title,
                                    QuestionButtons buttons, MessageIcon icon) {
  shown.push_back({PromptRecord::Kind::Question, text, title, icon, 0, {}});
  // The fallback follows the button set: No for YesNo, Cancel for any other. The question is
  // already recorded by now, so a test finds an unplanned one in shown.
  if (answers.empty()) return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompts::AskPassword(const std::string& prompt) {
  shown.push_back({PromptRecord::Kind::Password, prompt, {}, MessageIcon::None, 0, {}});
  // An empty queue and a queued nullopt give the caller the same result. Queueing nullopt lets a
  // test refuse one password and answer the next.
  if (passwords.empty()) return std::nullopt;
  auto answer = passwords.front();
  passwords.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompts::ChooseFile(const FileDialogRequest& request) {
  shown.push_back({PromptRecord::Kind::File, request.title, {}, MessageIcon::None, 0, request});
  if (files.empty()) return std::nullopt;
  auto answer = files.front();
  files.pop_front();
  return answer;
}

// The minimum is dropped. The maximum goes into number, which holds the position in
// ProgressPosition records.
void ScriptedPrompts::ProgressStart(const std::string& text, int, int maximum) {
  shown.push_back({PromptRecord::Kind::ProgressStart, text, {}, MessageIcon::None, maximum, {}});
}

void ScriptedPrompts::ProgressText(const std::string& text) {
  shown.push_back({PromptRecord::Kind::ProgressText, text, {}, MessageIcon::None, 0, {}});
}

void ScriptedPrompts::ProgressPosition(int position) {
  shown.push_back({PromptRecord::Kind::ProgressPosition, {}, {}, MessageIcon::None, position, {}});
}

void ScriptedPrompts::ProgressEnd() {
  shown.push_back({PromptRecord::Kind::ProgressEnd, {}, {}, MessageIcon::None, 0, {}});
}

std::vector<PromptRecord> ScriptedPrompts::Of(PromptRecord::Kind kind) const {
  std::vector<PromptRecord> out;
  for (const auto& record : shown)
    if (record.kind == kind) out.push_back(record);
  return out;
}

std::vector<std::string> ScriptedPrompts::Messages() const {
  std::vector<std::string> out;
  for (const auto& record : Of(PromptRecord::Kind::Message)) out.push_back(record.text);
  return out;
}

std::vector<std::string> ScriptedPrompts::Questions() const {
  std::vector<std::string> out;
  for (const auto& record : Of(PromptRecord::Kind::Question)) out.push_back(record.text);
  return out;
}

}  // namespace corvella::test
