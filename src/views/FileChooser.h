#pragma once
// The file dialog behind UserPrompts::ChooseFile: the desktop's own dialog where the platform
// offers one (GNOME's, KDE's or the portal's, with their recent files and bookmarks), Qt's
// where it does not.  A default extension is added to a name typed without one, and a file
// that name then hits is asked about before it is replaced, as the dialog asks about the
// name it saw.

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "engine/UserPrompts.h"

class QFileDialog;
class QWidget;

namespace corvella {

class FileChooser {
 public:
  // Runs the prepared dialog and returns its result (QDialog::Accepted or Rejected); the
  // program runs it modally (exec), tests look at it and choose in its place.
  using Runner = std::function<int(QFileDialog& dialog)>;

  // questions: where the overwrite question is asked.  runner empty: exec.
  FileChooser(QWidget* parent, UserPrompts& questions, Runner runner = {});

  // The chosen path, or nothing when the person cancelled.
  std::optional<std::string> Choose(const FileDialogRequest& request);

  // Sets up a dialog for the request without showing it: title, open or save, the filters
  // in both letter cases, the folder and name, and no demand for Qt's own dialog.
  static void Prepare(QFileDialog& dialog, const FileDialogRequest& request);

 private:
  QPointer<QWidget> parent_;
  UserPrompts& questions_;
  Runner runner_;
};

}  // namespace corvella
