#pragma once
// The files another start or the desktop hands over in one request (session-bus Open),
// sorted before anything is opened: databases to open, the file to offer for import (as a
// dropped one is), and those that cannot be taken, each with its reason.  Only regular
// files are taken; a request of thousands of addresses costs one message, not one each.

#include <QStringList>
#include <string>
#include <utility>
#include <vector>

#include "engine/TextPattern.h"

namespace corvella {

class HandedOverFiles {
 public:
  // How many refused names the summary lists; the rest are counted.
  static constexpr int kListedProblems = 10;
  // Names longer than this are shown shortened in the middle.
  static constexpr int kShownNameLength = 80;

  explicit HandedOverFiles(const QStringList& uris);

  // Local paths (the system's bytes).
  const std::vector<std::string>& Databases() const { return databases_; }
  const std::vector<std::string>& Imports() const { return imports_; }
  int Total() const { return total_; }

  // A file that cannot be taken: its name as shown and the reason.
  void Refuse(const std::string& path, const TextPattern& reason);
  bool HasProblems() const { return !problems_.empty(); }
  // One message for every file of the request that could not be taken.
  TextPattern Summary() const;

  // A name as a message shows it (the system's bytes): the middle of a long one left out.
  static std::string ShownName(const QString& name);

 private:
  void RefuseShown(const std::string& shownName, const TextPattern& reason);

  std::vector<std::string> databases_;
  std::vector<std::string> imports_;
  std::vector<std::pair<std::string, TextPattern>> problems_;
  int total_ = 0;
};

}  // namespace corvella
