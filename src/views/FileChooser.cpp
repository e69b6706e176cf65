#include "views/FileChooser.h"

#include <QFileDialog>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "views/CoreText.h"
#include "views/FileDialogFilter.h"
#include "views/FileNameExtension.h"
#include "views/QtPath.h"

namespace corvella {

FileChooser::FileChooser(QWidget* parent, UserPrompts& questions, Runner runner)
    : parent_(parent), questions_(questions), runner_(std::move(runner)) {}

void FileChooser::Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(CoreText::Translate(request.title));
  // The platform's dialog when it has one; Qt falls back to its own where none exists.
  dialog.setOption(QFileDialog::DontUseNativeDialog, false);
  const bool saving = request.mode == FileDialogRequest::Mode::Save;
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);

  QStringList filters;
  // The whole filter is one text to translate; its parts are split after translation, as
  // UTF-8, which the splitting passes through unchanged.
  const QByteArray translated = CoreText::Translate(request.filter).toUtf8();
  for (const auto& filter : FileDialogFilter::ToQtFilters(translated.toStdString())) {
    filters << QString::fromUtf8(filter);
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  // The default extension is added after the dialog (Choose): a native dialog would check
  // for an existing file before Qt added it.
  if (!request.initialFolder.empty()) dialog.setDirectory(QtPath::ToQt(request.initialFolder));
  if (!request.presetName.empty()) dialog.selectFile(QtPath::ToQt(request.presetName));
}

std::optional<std::string> FileChooser::Choose(const FileDialogRequest& request) {
  const bool saving = request.mode == FileDialogRequest::Mode::Save;
  FileDialogRequest shown = request;
  for (;;) {
    QFileDialog dialog(parent_);
    Prepare(dialog, shown);
    const int result = runner_ ? runner_(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::string();
    const QString typed = chosen.front();
    const std::string given = QtPath::FromQt(typed);
    if (!saving || request.defaultExtension.empty()) return given;
    const std::string path = WithDefaultExtension(given, request.defaultExtension);
    // The dialog asked about the name it saw; the completed name is asked about here.
    std::error_code error;
    if (path == given || !request.promptOverwrite || !std::filesystem::exists(path, error)) {
      return path;
    }
    const Answer answer = questions_.AskQuestion(
        TextPattern::Fill(CORVELLA_TEXT("Core", "File %1 already exists.  Overwrite?"),
                          {TextPattern::Path(path)}),
        CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo, MessageIcon::Question);
    if (answer == Answer::Yes) return path;
    // No: the dialog again, in the same folder with the name given.
    const std::filesystem::path completed = std::filesystem::absolute(path, error);
    shown.initialFolder = completed.parent_path().native();
    shown.presetName = completed.filename().native();
  }
}

}  // namespace corvella
