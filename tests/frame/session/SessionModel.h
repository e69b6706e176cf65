#pragma once
// The plain model a randomized user session is checked against: per database the values
// of its records (as the list shows them) by record key, what its file holds, and per
// window the record its editor holds.  It knows the program's rules only as far as a
// session needs them: which records are in view, what storing an editor does, and what
// survives closing without saving.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvella::test {

// The values of one record as the list shows them, one text per model field.
using RecordValues = std::vector<std::string>;

struct ModelSettings {
  // Only records whose "Seen" box is ticked are in view.
  bool filterSeen = false;
  // "Count" is a Text field instead of an Integer field.
  bool countIsText = false;
  // The database password; while there is one, editing popup lists requires it (a right
  // no step of the session needs, so that only undoing the security asks for it).
  std::string password;

  bool operator==(const ModelSettings&) const = default;
};

// A database no window shows (a file the session transfers records into), as its file
// holds it: its records, and which write of the file it holds.
struct ModelFile {
  std::string path;
  std::vector<RecordValues> records;
  int version = 0;  // each write makes a new one
};

// What a step did to a file beside its database.  Taking the step back (or making it again)
// writes the file back to the write `back` with its records, when it still holds the write
// `holds`; either way the two sides then change places for the other direction.
struct ModelFileSide {
  int file = -1;
  int holds = 0;
  int back = 0;
  std::vector<RecordValues> holdsRecords;
  std::vector<RecordValues> backRecords;
};

// What undo and redo put back: the records with their keys and the settings, and the file
// the step wrote at once, if any.
struct ModelState {
  std::map<std::uint32_t, RecordValues> records;
  ModelSettings settings;
  std::optional<ModelFileSide> file;
};

struct ModelDatabase {
  std::string path;
  bool open = true;
  // The records of the open database by their key.
  std::map<std::uint32_t, RecordValues> records;
  // Records added by the last step whose keys are not known yet.
  std::vector<RecordValues> added;
  ModelSettings settings;
  // What the file holds.
  std::vector<RecordValues> savedRecords;
  ModelSettings savedSettings;
  // The states before the program's last undoable steps, oldest first, as far as the
  // session followed them one step at a time; and the states that Redo brings back.
  std::vector<ModelState> undoStates;
  std::vector<ModelState> redoStates;
  // The record each Unique number was seen on, as long as the records keep their keys: a
  // number seen on another record was handed out twice.
  std::map<std::uint32_t, std::uint32_t> numberOwners;

  bool InView(const RecordValues& values) const;
  // The keys of the records in view, ascending.
  std::vector<std::uint32_t> KeysInView() const;
  // The records as they are now become what the file holds.
  void Saved();
  // What the file holds becomes the records (keys unknown until the database is read).
  void Reverted();
  ModelState State() const { return {records, settings, std::nullopt}; }
  void Restore(const ModelState& state);
};

struct ModelEditor {
  // The record the editor just stored as a new record, whose key the session learns
  // after the step.
  static constexpr std::uint32_t kStoredKey = ~std::uint32_t{0};
  // The record the editor stepped to (the program decides which one is next).
  static constexpr std::uint32_t kSteppedKey = ~std::uint32_t{0} - 1;

  // The record the editor holds; 0 while it holds a new record.
  std::uint32_t key = 0;
  // What its controls show, and what they showed when the record was loaded last (the
  // editor holds typing while the two differ).
  RecordValues values;
  RecordValues loaded = values;

  bool HoldsTyping() const { return values != loaded; }
  void Loaded() { loaded = values; }
};

struct ModelWindow {
  int database = 0;
  // The frame slot of the window; -1 while it is closed.
  int slot = -1;
  std::optional<ModelEditor> editor;
  // 0 from a row click that opened the editor until that editor closes.
  bool clickEnabled = true;
  // The words of its filter bar ("" while it has none).
  std::string words;
};

class SessionModel {
 public:
  static constexpr int kName = 0;
  static constexpr int kCount = 1;
  static constexpr int kSeen = 2;
  static constexpr int kFields = 3;

  std::vector<ModelDatabase> databases;
  std::vector<ModelWindow> windows;
  std::vector<ModelFile> files;

  // The values a new record's controls show.
  RecordValues NewRecordValues(int database) const;
  // What storing the window's editor does: its values replace its record's, or are added
  // as a new record (whose key the session learns after the step).  False when its record
  // is gone (the editor then says so and stores nothing).
  bool CommitEditor(int window);
  // The windows of a database (in window order).
  std::vector<int> WindowsOf(int database) const;
  // Whether the window shows the record: it is in view, and its Name or Count holds each
  // word of the window's filter bar, letter case ignored.
  bool Shows(int window, const RecordValues& values) const;
  // The keys of the records the window shows, ascending.
  std::vector<std::uint32_t> KeysShown(int window) const;
  // The keys of the records in view whose Name holds the text, letter case ignored (what
  // Find finds), ascending.
  std::vector<std::uint32_t> KeysFound(int database, const std::string& text) const;
};

}  // namespace corvella::test
