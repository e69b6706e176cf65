#include "app/OverwriteCheck.h"

#include <sys/stat.h>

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
    {"sqlite", "SQLite databases (*.SQLITE)|*.SQLITE|All files (*.*)|*.*"},
    {"PDB", "Palm Database files (*.PDB)|*.PDB|All files (*.*)|*.*"},
    {"JSON", "JSON files (*.JSON)|*.JSON|All files (*.*)|*.*"},
};

// "out/data.csv" with "XLS" becomes "out/data.XLS". An empty name stays empty, because
// replace_extension would otherwise turn it into the bare ".XLS".
std::string WithExtension(const std::string& name, const char* extension) {
  if (name.empty()) return name;
  return std::filesystem::path(name).replace_extension(extension).string();
}

}  // namespace

bool ReplacesExistingFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int OverwriteCheck::CheckOverwrite(std::string& path, ConversionKind kind, UserPrompts& prompts) {
  if (overwriteWithoutAsking) return kWrite;
  if (!ReplacesExistingFile(path)) return kWrite;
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
    if (!ReplacesExistingFile(path)) return kWriteNewFile;
  }
}

}  // namespace corvella
