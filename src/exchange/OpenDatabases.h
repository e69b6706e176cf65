#pragma once
// The databases shown in windows, by file path.  The frame owns one and registers each
// database it shows; the linked-database operations look here first so that they share a
// shown database instead of loading a second copy of its file, and never save a shown
// database behind its window's back.  Paths compare as SameFile does: one file, whatever
// the spelling of its path.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvella {

class CorvellaPDB;

class OpenDatabases {
 public:
  // Called when an operation changed a shown database (the frame refreshes its windows).
  using RefreshHandler = std::function<void(CorvellaPDB&)>;

  // Registers a shown database under its file name; a second registration of the same
  // object is ignored.
  void Add(std::shared_ptr<CorvellaPDB> database);
  // Forgets the database (its last window closed).
  void Remove(const CorvellaPDB* database);

  // The shown database whose file is the file at path, or null (never an untitled one).
  std::shared_ptr<CorvellaPDB> Find(const std::string& path) const;
  bool IsShown(const CorvellaPDB* database) const;
  std::size_t Count() const { return databases_.size(); }

  void SetRefreshHandler(RefreshHandler handler) { refresh_ = std::move(handler); }
  // Tells the frame that a shown database changed.
  void Refresh(CorvellaPDB& database) const;

 private:
  std::vector<std::shared_ptr<CorvellaPDB>> databases_;
  RefreshHandler refresh_;
};

}  // namespace corvella
