/*
 * Stands in for the person at the prompts: each call is added to shown, and questions, passwords
 * and file choices then take the front entry of their queue. The progress calls keep two flags,
 * from which a scripted Cancel is reported.
 */
#include "support/ScriptedPrompts.h"

namespace corvella::test {

namespace {

PromptRecord Record(PromptRecord::Kind kind, const TextPattern& text, const TextPattern& title = {},
                    MessageIcon icon = MessageIcon::None, int number = 0) {
  // The values follow the order of the members in PromptRecord; the empty braces are its file.
  PromptRecord record{kind, text.ToUtf8(), title.ToUtf8(), icon, number, {}, text};
  return record;
}

}  // namespace

void ScriptedPrompts::ShowMessage(const TextPattern& text, const TextPattern& title,
                                  MessageIcon icon) {
  shown.push_back(Record(PromptRecord::Kind::Message, text, title, icon));
  // Hands over a copy, because the callback may cause further prompts, and their push_back can
  // move the records of shown.
  if (whileShown) whileShown(PromptRecord(shown.back()));
}

Answer ScriptedPrompts::AskQuestion(const TextPattern& text, const TextPattern& title,
                                    QuestionButtons buttons, MessageIcon icon) {
  shown.push_back(Record(PromptRecord::Kind::Question, text, title, icon));
  if (whileShown) whileShown(PromptRecord(shown.back()));
  // Looked at only after whileShown has run, so the callback can still queue the answer to this
  // very question.
  if (answers.empty()) return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompts::AskPassword(const TextPattern& prompt) {
  shown.push_back(Record(PromptRecord::Kind::Password, prompt));
  if (whileShown) whileShown(PromptRecord(shown.back()));
  // An empty queue and a queued nullopt look the same to the caller: no password given.
  if (passwords.empty()) return std::nullopt;
  auto answer = passwords.front();
  passwords.pop_front();
  return answer;
}

// Unlike the message, question and password forms, this one does not run whileShown.
std::optional<std::string> ScriptedPrompts::ChooseFile(const FileDialogRequest& request) {
  PromptRecord record = Record(PromptRecord::Kind::File, TextPattern::Stored(request.title));
  record.file = request;
  shown.push_back(record);
  if (files.empty()) return std::nullopt;
  auto answer = files.front();
  files.pop_front();
  return answer;
}

void ScriptedPrompts::ProgressStart(const TextPattern& text, int, int maximum) {
  shown.push_back(Record(PromptRecord::Kind::ProgressStart, text, {}, MessageIcon::None, maximum));
  // A start while progress is still shown begins another part of the same operation, so a Cancel
  // already pressed stays in force.
  if (!progressShown_) cancelled_ = false;
  progressShown_ = true;
}

void ScriptedPrompts::ProgressText(const TextPattern& text) {
  shown.push_back(Record(PromptRecord::Kind::ProgressText, text));
}

void ScriptedPrompts::ProgressPosition(int position) {
  shown.push_back(
      Record(PromptRecord::Kind::ProgressPosition, {}, {}, MessageIcon::None, position));
  // Positions may jump: with cancelAtPosition 5, the positions 4 and 8 cancel at 8.
  if (cancelAtPosition && position >= *cancelAtPosition) cancelled_ = true;
}

void ScriptedPrompts::ProgressEnd() {
  shown.push_back(Record(PromptRecord::Kind::ProgressEnd, {}));
  // cancelled_ is left as it is, so the Cancel can still be read after the end, until the next
  // start clears it.
  progressShown_ = false;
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

std::vector<TextPattern> ScriptedPrompts::QuestionPatterns() const {
  std::vector<TextPattern> out;
  for (const auto& record : Of(PromptRecord::Kind::Question)) out.push_back(record.shownText);
  return out;
}

}  // namespace corvella::test
