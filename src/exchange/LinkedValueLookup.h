#pragma once
// Finding the database on the other side of a link and reading the text a parent record
// shows for a link number.  One lookup object serves a whole operation (an import of many
// records): each parent database is looked for once, loaded once and indexed by link
// number, instead of being looked for, loaded and scanned again for every value.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/CorvellaPDB.h"
#include "engine/EngineContext.h"
#include "exchange/LinkedDatabaseFile.h"

namespace corvella {

class LinkedValueLookup {
 public:
  // Returns the database object of a window that already shows path, or nullptr.
  using OpenDatabaseFinder = std::function<CorvellaPDB*(const std::string& path)>;

  // Parents are loaded with the context's clock and formats but show nothing.
  explicit LinkedValueLookup(const EngineContext& context, OpenDatabaseFinder findOpen = {});
  ~LinkedValueLookup();
  LinkedValueLookup(const LinkedValueLookup&) = delete;
  LinkedValueLookup& operator=(const LinkedValueLookup&) = delete;

  // The text shown for linkNumber by the parent database of child's Linked slot: the
  // "show value from" text of the first parent record whose Link slot holds the number.
  // Empty when the slot is not Linked, the parent file is missing, unreadable or protected
  // for opening, or no parent record holds the number.  Shows nothing.
  std::string GetLinkedShownValue(const CorvellaPDB& child, int linkedSlot,
                                  std::uint32_t linkNumber);

 private:
  struct Parent {
    CorvellaPDB* database = nullptr;  // owned below or a window's
    std::unique_ptr<CorvellaPDB> owned;
    // Per Link slot: link number -> first record holding it.
    std::map<int, std::unordered_map<std::uint32_t, int>> firstRecordOf;
  };

  Parent* OpenParent(const std::string& path);
  // FindLinkedDatabaseFile once per parent name and child file.
  const std::optional<std::string>& FindParentFile(const std::string& name,
                                                   const std::string& childPath);

  EngineContext context_;
  OpenDatabaseFinder findOpen_;
  std::map<std::string, std::unique_ptr<Parent>> parents_;  // by path; nullptr = unusable
  std::map<std::pair<std::string, std::string>, std::optional<std::string>> parentFiles_;
};

}  // namespace corvella
