/*
 * Filters, stores, saves and reverts records held as plain text values. Records with a known key
 * live in a map; those whose key is still unknown wait in a separate list, which the key queries
 * do not look at. Storing an editor writes to one or the other, saving flattens both into the
 * file's copy, and reverting brings that copy back without keys. Database and window numbers index
 * their vectors unchecked, so callers must pass valid ones.
 */
#include "frame/session/SessionModel.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace corvella::test {

bool ModelDatabase::InView(const RecordValues& values) const {
  return !settings.filterSeen || values[SessionModel::kSeen] == "1";
}

std::vector<std::uint32_t> ModelDatabase::KeysInView() const {
  std::vector<std::uint32_t> keys;
  for (const auto& [key, values] : records) {
    if (InView(values)) keys.push_back(key);
  }
  return keys;
}

void ModelDatabase::Saved() {
  // The copy holds the keyless records first, then the keyed ones in key order; added itself stays
  // filled.
  savedRecords = added;
  for (const auto& [key, values] : records) savedRecords.push_back(values);
  savedSettings = settings;
}

void ModelDatabase::Reverted() {
  records.clear();
  added = savedRecords;
  settings = savedSettings;
  numberOwners.clear();  // read again, the records have new keys
}

// The state carries its keys, so numberOwners still holds here, unlike in Reverted. The state's
// file part is not applied.
void ModelDatabase::Restore(const ModelState& state) {
  records = state.records;
  added.clear();
  settings = state.settings;
}

RecordValues SessionModel::NewRecordValues(int database) const {
  // An Integer edit shows 0 for a new record; a text box shows nothing.
  return {"", databases[database].settings.countIsText ? "" : "0", "0"};
}

bool SessionModel::CommitEditor(int window) {
  ModelWindow& shown = windows[window];
  if (!shown.editor) return true;
  ModelDatabase& database = databases[shown.database];
  ModelEditor& editor = *shown.editor;
  if (editor.key == 0) {
    database.added.push_back(editor.values);
    return true;
  }
  auto record = database.records.find(editor.key);
  if (record == database.records.end()) return false;
  record->second = editor.values;
  return true;
}

std::vector<int> SessionModel::WindowsOf(int database) const {
  std::vector<int> found;
  for (int w = 0; w < static_cast<int>(windows.size()); ++w) {
    if (windows[w].database == database && windows[w].slot >= 0) found.push_back(w);
  }
  return found;
}

namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 can have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool SessionModel::Shows(int window, const RecordValues& values) const {
  const ModelWindow& shown = windows[window];
  if (!databases[shown.database].InView(values)) return false;
  // The line break keeps a word from matching across both fields: Name "N1" and Count "23" give
  // "n1\n23", which does not hold "12".
  const std::string texts = Lower(values[kName]) + "\n" + Lower(values[kCount]);
  std::istringstream words(Lower(shown.words));
  std::string word;
  while (words >> word) {
    if (texts.find(word) == std::string::npos) return false;
  }
  return true;
}

std::vector<std::uint32_t> SessionModel::KeysShown(int window) const {
  std::vector<std::uint32_t> keys;
  for (const auto& [key, values] : databases[windows[window].database].records) {
    if (Shows(window, values)) keys.push_back(key);
  }
  return keys;
}

std::vector<std::uint32_t> SessionModel::KeysFound(int database, const std::string& text) const {
  const ModelDatabase& searched = databases[database];
  std::vector<std::uint32_t> keys;
  for (std::uint32_t key : searched.KeysInView()) {
    // An empty text is found at position 0, so it matches each record in view.
    if (Lower(searched.records.at(key)[kName]).find(Lower(text)) != std::string::npos) {
      keys.push_back(key);
    }
  }
  return keys;
}

}  // namespace corvella::test
