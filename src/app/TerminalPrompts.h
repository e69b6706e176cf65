#pragma once
// UserPrompts for a run without windows: messages go to the error stream as "TITLE: text",
// in English and UTF-8 (stored texts converted, paths as their bytes);
// questions, the password and file names are asked on the terminal when the input is one,
// and answered No / Cancel when it is not (a script never hangs on a question); the
// progress line is drawn only when the error stream is a terminal.

#include <chrono>
#include <istream>
#include <ostream>
#include <string>

#include "engine/UserPrompts.h"

namespace corvella {

class TerminalPrompts final : public UserPrompts {
 public:
  // inputFd: the descriptor behind input, used to switch echo off for the password; -1 when
  // there is none.
  TerminalPrompts(std::istream& input, std::ostream& errors, bool inputIsTerminal,
                  bool errorsIsTerminal, int inputFd = -1);

  // stdin / stderr, with the terminal tests made on the real descriptors.
  static TerminalPrompts ForProcess();

  void ShowMessage(const TextPattern& text, const TextPattern& title, MessageIcon icon) override;
  Answer AskQuestion(const TextPattern& text, const TextPattern& title, QuestionButtons buttons,
                     MessageIcon icon) override;
  std::optional<std::string> AskPassword(const TextPattern& prompt) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  void ProgressStart(const TextPattern& text, int minimum, int maximum) override;
  void ProgressText(const TextPattern& text) override;
  void ProgressPosition(int position) override;
  void ProgressEnd() override;

 private:
  std::optional<std::string> ReadLine();
  void DrawProgress(bool force);

  std::istream& input_;
  std::ostream& errors_;
  bool inputIsTerminal_;
  bool errorsIsTerminal_;
  int inputFd_;

  bool progressShown_ = false;
  TextPattern progressText_;
  int progressMinimum_ = 0;
  int progressMaximum_ = 0;
  int progressPosition_ = 0;
  std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace corvella
