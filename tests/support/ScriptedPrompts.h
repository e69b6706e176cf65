#pragma once
// A UserPrompts for tests: records every call and answers from queues filled by the test.
// An empty queue answers No / Cancel, so an unexpected question never blocks a test.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/UserPrompts.h"

namespace corvella::test {

struct PromptRecord {
  enum class Kind {
    Message,
    Question,
    Password,
    File,
    ProgressStart,
    ProgressText,
    ProgressPosition,
    ProgressEnd
  };
  Kind kind;
  std::string text;   // message, question, prompt, progress text (UTF-8), or dialog title
  std::string title;  // message or question title (UTF-8)
  MessageIcon icon = MessageIcon::None;
  int number = 0;  // progress position or maximum
  FileDialogRequest file;
  TextPattern shownText;  // what text was made from: its pattern and parts
};

class ScriptedPrompts final : public UserPrompts {
 public:
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> passwords;
  std::deque<std::optional<std::string>> files;
  std::vector<PromptRecord> shown;
  // Runs while a message, question or password form is shown, as the event loop of a
  // modal box would (a timer, a call from the session bus); null: nothing.
  std::function<void(const PromptRecord&)> whileShown;
  // The person presses Cancel when the progress of an operation reaches this position (in
  // its last part: the position counts from a ProgressStart); unset: never.
  std::optional<int> cancelAtPosition;

  void ShowMessage(const TextPattern& text, const TextPattern& title, MessageIcon icon) override;
  Answer AskQuestion(const TextPattern& text, const TextPattern& title, QuestionButtons buttons,
                     MessageIcon icon) override;
  std::optional<std::string> AskPassword(const TextPattern& prompt) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  void ProgressStart(const TextPattern& text, int minimum, int maximum) override;
  void ProgressText(const TextPattern& text) override;
  void ProgressPosition(int position) override;
  void ProgressEnd() override;
  bool ProgressCancelled() override { return cancelled_; }

  // The records of one kind, in order.
  std::vector<PromptRecord> Of(PromptRecord::Kind kind) const;
  // Texts of the message boxes shown, in order.
  std::vector<std::string> Messages() const;
  // Texts of the questions asked, in order.
  std::vector<std::string> Questions() const;
  // The questions asked as they were given, their parts beside their patterns.
  std::vector<TextPattern> QuestionPatterns() const;

 private:
  bool progressShown_ = false;
  bool cancelled_ = false;
};

}  // namespace corvella::test
