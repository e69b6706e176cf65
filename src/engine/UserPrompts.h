#pragma once
// The one seam through which the core talks to a person: message boxes, questions, the
// password form, file dialogs and the shared progress window.  The Qt program implements
// it with real dialogs, the command line with stderr and the terminal, tests with a
// scripted fake.  Texts are Windows-1252 bytes, exactly as the program shows them.

#include <optional>
#include <string>

namespace corvella {

enum class MessageIcon { None, Information, Warning, Error, Question };

// RecoverDiscard: "Recover" (the default) answers Yes, "Discard" No; closing the question
// without either answers Cancel.
enum class QuestionButtons { YesNo, YesNoCancel, RecoverDiscard };

enum class Answer { Yes, No, Cancel };

// A file dialog.  filter uses the "Name (*.X)|*.X|Name (*.Y)|*.Y" form; defaultExtension
// has no dot ("PDB"); presetName is the name shown in the edit field.
struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::string title;
  std::string filter;
  int filterIndex = 1;
  std::string defaultExtension;
  std::string presetName;
  std::string initialFolder;
  bool promptOverwrite = false;
};

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;

  // A modal message box.
  virtual void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) = 0;

  // A modal question; YesNo never answers Cancel.
  virtual Answer AskQuestion(const std::string& text, const std::string& title,
                             QuestionButtons buttons, MessageIcon icon) = 0;

  // The password form: the entered text, or nothing when the user cancelled.
  virtual std::optional<std::string> AskPassword(const std::string& prompt) = 0;

  // A file dialog: the chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;

  // The progress window: shown by ProgressStart, hidden by ProgressEnd.
  virtual void ProgressStart(const std::string& text, int minimum, int maximum) = 0;
  virtual void ProgressText(const std::string& text) = 0;
  virtual void ProgressPosition(int position) = 0;
  virtual void ProgressEnd() = 0;
};

// Shows nothing and answers every question with No / Cancel.  For code paths that have
// nobody to ask (benchmarks, helper databases) and as the default of a new database.
class SilentPrompts final : public UserPrompts {
 public:
  void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
  Answer AskQuestion(const std::string&, const std::string&, QuestionButtons buttons,
                     MessageIcon) override {
    return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
  }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
  void ProgressStart(const std::string&, int, int) override {}
  void ProgressText(const std::string&) override {}
  void ProgressPosition(int) override {}
  void ProgressEnd() override {}

  static SilentPrompts& Instance();
};

}  // namespace corvella
