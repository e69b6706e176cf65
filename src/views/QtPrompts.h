#pragma once
// UserPrompts of the windowed program: message boxes, questions, the password form, file
// dialogs and the shared progress window, all modal to the given parent window.

#include <QPointer>
#include <QWidget>

#include "engine/UserPrompts.h"
#include "views/FileChooser.h"

namespace corvella {

class TPasswordForm;
class TProgressForm;

class QtPrompts final : public UserPrompts {
 public:
  // parent may be null; the dialogs are created on first use.
  explicit QtPrompts(QWidget* parent = nullptr);
  ~QtPrompts() override;

  // Message boxes show their texts as plain text: a name that holds "<b>" shows as typed.
  void ShowMessage(const TextPattern& text, const TextPattern& title, MessageIcon icon) override;
  Answer AskQuestion(const TextPattern& text, const TextPattern& title, QuestionButtons buttons,
                     MessageIcon icon) override;
  std::optional<std::string> AskPassword(const TextPattern& prompt) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  void ProgressStart(const TextPattern& text, int minimum, int maximum) override;
  void ProgressText(const TextPattern& text) override;
  void ProgressPosition(int position) override;
  void ProgressEnd() override;
  bool ProgressCancelled() override;

  void SetParent(QWidget* parent) { parent_ = parent; }
  // Tests look at the prepared file dialog and choose in its place.
  void SetFileDialogRunner(FileChooser::Runner runner) { fileDialogRunner_ = std::move(runner); }
  TProgressForm& ProgressForm();
  TPasswordForm& PasswordForm();

 private:
  void ShowProgressIfDue();

  QPointer<QWidget> parent_;
  QPointer<TPasswordForm> password_;
  QPointer<TProgressForm> progress_;
  // What the operation reported since the progress window was last painted: painted when
  // it is due, so that reporting costs nearly nothing between paints.
  TextPattern progressText_;
  bool progressTextNew_ = false;
  int progressPosition_ = 0;
  FileChooser::Runner fileDialogRunner_;
};

}  // namespace corvella
