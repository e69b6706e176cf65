#include "app/OverwriteCheck.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"

namespace corvella {
namespace {

struct SaveDialogKind {
  const char* extension;
  const char* filter;
};

// In the order of ConversionKind, from ToDatabase on.
const SaveDialogKind kDialogKinds[] = {
    {"PDB", "Palm Database files (*.PDB)|*.PDB|All files (*.*)|*.*"},
    {"CSV", "Comma Separated files (*.CSV)|*.CSV|All files (*.*)|*.*"},
    {"XLS", "Excel files (*.XLS)|*.XLS|All files (*.*)|*.*"},
    {"HTM", "HTML files (*.HTM)|*.HTM|HTML files (*.HTML)|*.HTML|All files (*.*)|*.*"},
    {"DOC", "Word files (*.DOC)|*.DOC|All files (*.*)|*.*"},
    {"XML", "XML files (*.XML)|*.XML|All files (*.*)|*.*"},
    {"TXT", "Text files (*.TXT)|*.TXT|All files (*.*)|*.*"},
    {"PDF", "PDF files (*.PDF)|*.PDF|All files (*.*)|*.*"},
};

std::string WithExtension(const std::string& name, const char* extension) {
  if (name.empty()) return name;
  return std::filesystem::path(name).replace_extension(extension).string();
}

}  // namespace

bool FileExistsForReading(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

int OverwriteCheck::CheckOverwrite(std::string& path, ConversionKind kind, UserPrompts& prompts) {
  if (overwriteWithoutAsking) return kWrite;
  if (!FileExistsForReading(path)) return kWrite;
  for (;;) {
    const Answer answer = prompts.AskQuestion(
        TextPattern::Fill(CORVELLA_TEXT("Core", "File %1 already exists.  Overwrite?"),
                          {TextPattern::Path(path)}),
        CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo, MessageIcon::Question);
    if (answer == Answer::Yes) return kWrite;
    // Without a dialog for the kind there is no other name to offer; asking again about
    // the same file would never end, so a No means nothing is written.
    const int index = static_cast<int>(kind) - static_cast<int>(ConversionKind::ToDatabase);
    if (index < 0 || index >= static_cast<int>(std::size(kDialogKinds))) return kDoNotWrite;
    const SaveDialogKind& dialogKind = kDialogKinds[index];
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = CORVELLA_TEXT("Core", "Save As");
    request.defaultExtension = dialogKind.extension;
    request.filter = dialogKind.filter;
    request.presetName = WithExtension(lastDialogName, dialogKind.extension);
    request.promptOverwrite = true;
    std::optional<std::string> chosen = prompts.ChooseFile(request);
    if (!chosen) return kDoNotWrite;
    lastDialogName = *chosen;
    path = *chosen;
    if (!FileExistsForReading(path)) return kWriteNewFile;
  }
}

}  // namespace corvella
