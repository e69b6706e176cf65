#pragma once
// The one seam through which the core talks to a person: message boxes, questions, the
// password form, file dialogs and the shared progress window.  The Qt program implements
// it with real dialogs, the command line with stderr and the terminal, tests with a
// scripted fake.  What a person reads is a TextPattern: the English text with its parts
// beside it, each shown by its own rule where it is shown.  A password and a file name come
// back as bytes: the password as Windows-1252 (the stored form it is compared with), a file
// name as the system's bytes.

#include <optional>
#include <string>

#include "engine/TextPattern.h"

namespace corvella {

// What a message is, shown by its icon: Information an outcome (a file written, nothing
// found), Warning a refusal or a limit (not allowed, too many, values changed on the way
// in), Error a failure (a file not read or not written), Question a question.
enum class MessageIcon { None, Information, Warning, Error, Question };

// RecoverDiscard: "Recover" (the default) answers Yes, "Discard" No; closing the question
// without either answers Cancel.
enum class QuestionButtons { YesNo, YesNoCancel, RecoverDiscard };

enum class Answer { Yes, No, Cancel };

// A file dialog.  title and filter are fixed English texts, the filter in the
// "Name (*.X)|*.X|Name (*.Y)|*.Y" form; defaultExtension has no dot ("PDB"); presetName (the
// name shown in the edit field) and initialFolder are paths: the system's bytes.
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
  virtual void ShowMessage(const TextPattern& text, const TextPattern& title, MessageIcon icon) = 0;

  // A modal question; YesNo never answers Cancel.
  virtual Answer AskQuestion(const TextPattern& text, const TextPattern& title,
                             QuestionButtons buttons, MessageIcon icon) = 0;

  // The password form: the entered text as Windows-1252 bytes, or nothing when the user
  // cancelled.
  virtual std::optional<std::string> AskPassword(const TextPattern& prompt) = 0;

  // A file dialog: the chosen path (the system's bytes), or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;

  // The progress window: shown by ProgressStart, hidden by ProgressEnd.  An operation
  // reports as often as it likes (once per record); what shows it decides how often to
  // show it.
  virtual void ProgressStart(const TextPattern& text, int minimum, int maximum) = 0;
  virtual void ProgressText(const TextPattern& text) = 0;
  virtual void ProgressPosition(int position) = 0;
  virtual void ProgressEnd() = 0;
  // Whether the person asked to stop the operation whose progress shows (the window's
  // Cancel, Escape).  Long operations ask between records; a cancelled one takes back what
  // it did and ends.  It stays so until the next operation shows its progress (a
  // ProgressStart after ProgressEnd; the parts of one operation keep it).
  virtual bool ProgressCancelled() { return false; }
};

// Shows nothing and answers every question with No / Cancel.  For code paths that have
// nobody to ask (benchmarks, helper databases) and as the default of a new database.
class SilentPrompts final : public UserPrompts {
 public:
  void ShowMessage(const TextPattern&, const TextPattern&, MessageIcon) override {}
  Answer AskQuestion(const TextPattern&, const TextPattern&, QuestionButtons buttons,
                     MessageIcon) override {
    return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
  }
  std::optional<std::string> AskPassword(const TextPattern&) override { return std::nullopt; }
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
  void ProgressStart(const TextPattern&, int, int) override {}
  void ProgressText(const TextPattern&) override {}
  void ProgressPosition(int) override {}
  void ProgressEnd() override {}

  static SilentPrompts& Instance();
};

}  // namespace corvella
