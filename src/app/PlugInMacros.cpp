#include "app/PlugInMacros.h"

#include <optional>

#include "engine/SystemText.h"

namespace corvella {

namespace {

const char kDatabaseName[] = "DATABASENAME";
const char kFileNameOnly[] = "CURRENTFILENAMEONLY";
const char kBrowseOpen[] = "BROWSEOPENFILENAME";
const char kBrowseSave[] = "BROWSESAVEFILENAME";
const char kPreviousFile[] = "PREVIOUSACTIONFILENAME";
const char kFileName[] = "CURRENTFILENAME";

// A text as pieces: those still from the template, where macro words are looked for, and
// replacements, which are left alone.
struct Piece {
  std::string text;
  bool fromTemplate;
};
using Pieces = std::vector<Piece>;

// Looks at template pieces only, so a macro word inside a replaced value does not cause a dialog
// to open.
bool Contains(const Pieces& pieces, const std::string& word) {
  for (const Piece& piece : pieces) {
    if (piece.fromTemplate && piece.text.find(word) != std::string::npos) return true;
  }
  return false;
}

bool Contains(const std::vector<Pieces>& texts, const std::string& word) {
  for (const Pieces& pieces : texts) {
    if (Contains(pieces, word)) return true;
  }
  return false;
}

// Replaces every occurrence of word in the template pieces, unless the text would then be
// longer than the limit.
void Replace(Pieces& pieces, const std::string& word, const std::string& value) {
  // length counts the whole text, replacements included, while count takes only the occurrences in
  // template pieces.
  std::size_t length = 0;
  std::size_t count = 0;
  for (const Piece& piece : pieces) {
    length += piece.text.size();
    if (!piece.fromTemplate) continue;
    for (auto at = piece.text.find(word); at != std::string::npos;
         at = piece.text.find(word, at + word.size())) {
      ++count;
    }
  }
  if (count == 0) return;
  // The limit holds for each text by itself, and it is all or nothing: a text that would grow too
  // long keeps its macro words unchanged. The subtraction cannot go below zero, because the
  // counted occurrences do not overlap and are part of length.
  if (length - count * word.size() + count * value.size() > PlugInMacros::kMaxText) return;

  Pieces result;
  for (Piece& piece : pieces) {
    if (!piece.fromTemplate) {
      result.push_back(std::move(piece));
      continue;
    }
    std::size_t start = 0;
    for (auto at = piece.text.find(word); at != std::string::npos;
         at = piece.text.find(word, start)) {
      // "a DATABASENAME b" with the value "Stock" becomes the pieces "a ", "Stock" and " b"; only
      // the outer two stay open to later words.
      result.push_back({piece.text.substr(start, at - start), true});
      result.push_back({value, false});
      start = at + word.size();
    }
    result.push_back({piece.text.substr(start), true});
  }
  pieces = std::move(result);
}

void ReplaceAll(std::vector<Pieces>& texts, const std::string& word, const std::string& value) {
  for (Pieces& pieces : texts) Replace(pieces, word, value);
}

// Shows the dialog when a text asks for it; the file picked, or nothing when cancelled.
std::optional<std::string> Browse(std::vector<Pieces>& texts, const std::string& word,
                                  FileDialogRequest::Mode mode, UserPrompts& prompts) {
  // Without the word in any text no dialog is shown. When several texts hold it, one dialog serves
  // them all.
  if (!Contains(texts, word)) return std::nullopt;
  FileDialogRequest request;
  request.mode = mode;
  request.title = mode == FileDialogRequest::Mode::Open ? "Open File" : "Save File";
  request.filter = PlugInMacros::kBrowseFilter;
  request.promptOverwrite = mode == FileDialogRequest::Mode::Save;
  std::optional<std::string> chosen = prompts.ChooseFile(request);
  // An empty name counts as cancelled. The macro word is then replaced by nothing, and the
  // caller's previousFile keeps its value.
  if (chosen && chosen->empty()) chosen.reset();
  ReplaceAll(texts, word, chosen.value_or(std::string()));
  return chosen;
}

}  // namespace

std::string PlugInMacros::PathWithoutExtension(const std::string& path) {
  const auto folderEnd = path.find_last_of("/\\");
  const auto dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "/a.b/c" is returned whole, while
  // "/a.b/c.pdb" gives "/a.b/c".
  if (dot == std::string::npos || (folderEnd != std::string::npos && dot < folderEnd)) {
    return path;
  }
  return path.substr(0, dot);
}

std::string PlugInMacros::ExpandMacros(const std::string& text, const CorvellaPDB* database,
                                       std::string& previousFile, UserPrompts& prompts) {
  return ExpandMacros(std::vector<std::string>{text}, database, previousFile, prompts).front();
}

std::vector<std::string> PlugInMacros::ExpandMacros(const std::vector<std::string>& texts,
                                                    const CorvellaPDB* database,
                                                    std::string& previousFile,
                                                    UserPrompts& prompts) {
  std::vector<Pieces> pieces;
  for (const std::string& text : texts) {
    pieces.push_back({{text.substr(0, std::min(text.size(), kMaxText)), true}});
  }
  if (database) {
    // The command is the system's text: the stored name is written as the system writes it.
    ReplaceAll(pieces, kDatabaseName, SystemText::FromStored(database->GetDatabaseName()));
    ReplaceAll(pieces, kFileNameOnly, PathWithoutExtension(database->GetFileName()));
  }
  auto opened = Browse(pieces, kBrowseOpen, FileDialogRequest::Mode::Open, prompts);
  auto saved = Browse(pieces, kBrowseSave, FileDialogRequest::Mode::Save, prompts);
  ReplaceAll(pieces, kPreviousFile, previousFile);
  // CURRENTFILENAMEONLY is gone by now, so its longer word never matches here.
  if (database) ReplaceAll(pieces, kFileName, database->GetFileName());

  if (opened) previousFile = *opened;
  if (saved) previousFile = *saved;

  std::vector<std::string> expanded;
  for (const Pieces& text : pieces) {
    std::string joined;
    for (const Piece& piece : text) joined += piece.text;
    expanded.push_back(std::move(joined));
  }
  return expanded;
}

}  // namespace corvella
