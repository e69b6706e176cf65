#include "exchange/LinkedValueLookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/UserPrompts.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

bool HeaderNameIs(const fs::path& file, const std::string& name) {
  PdbHeader header;
  return CorvellaPDB::ReadPdbHeader(file.string(), header) == 1 && header.Name() == name;
}

bool HasPdbExtension(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".PDB";
}

}  // namespace

std::optional<std::string> FindLinkedDatabaseFile(const std::string& name,
                                                  const std::string& referencePath) {
  // The name comes from a field definition inside a file: it must not lead elsewhere.
  if (name.empty() || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  const fs::path folder = fs::path(referencePath).parent_path();
  std::error_code error;
  const fs::path exact = folder / (name + ".PDB");
  if (fs::is_regular_file(exact, error) && HeaderNameIs(exact, name)) return exact.string();
  std::string underscored = name;
  std::replace(underscored.begin(), underscored.end(), ' ', '_');
  const fs::path withUnderscores = folder / (underscored + ".PDB");
  if (fs::is_regular_file(withUnderscores, error) && HeaderNameIs(withUnderscores, name)) {
    return withUnderscores.string();
  }
  std::vector<fs::path> candidates;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && HasPdbExtension(it->path())) candidates.push_back(it->path());
  }
  std::sort(candidates.begin(), candidates.end());
  for (const fs::path& candidate : candidates) {
    if (HeaderNameIs(candidate, name)) {
      return folder.empty() ? candidate.filename().string() : candidate.string();
    }
  }
  return std::nullopt;
}

LinkedValueLookup::LinkedValueLookup(const EngineContext& context, OpenDatabaseFinder findOpen)
    : context_(context), findOpen_(std::move(findOpen)) {
  context_.prompts = &SilentPrompts::Instance();
}

LinkedValueLookup::~LinkedValueLookup() = default;

LinkedValueLookup::Parent* LinkedValueLookup::OpenParent(const std::string& path) {
  auto found = parents_.find(path);
  if (found != parents_.end()) return found->second.get();
  auto parent = std::make_unique<Parent>();
  if (findOpen_) parent->database = findOpen_(path);
  if (parent->database == nullptr) {
    parent->owned = std::make_unique<CorvellaPDB>(context_);
    // Only databases that open without a password are looked into here; asking for a
    // password once per imported value would be no use to anyone.
    MasterRecord master;
    PdbHeader header;
    const bool readable = CorvellaPDB::ReadPdbHeader(path, header) == 1 &&
                          CorvellaPDB::ReadMasterRecord(path, master) &&
                          AccessLevelOf(master.accessLevels, AccessAction::OpenDatabase) ==
                              AccessLevel::FullAccess && parent->owned->LoadFromFile(path);
    if (readable) {
      parent->database = parent->owned.get();
    } else {
      parent.reset();
    }
  }
  Parent* result = parent.get();
  parents_.emplace(path, std::move(parent));
  return result;
}

std::string LinkedValueLookup::GetLinkedShownValue(const CorvellaPDB& child, int linkedSlot,
                                                   std::uint32_t linkNumber) {
  if (linkedSlot < 0 || linkedSlot >= kFieldSlots) return {};
  const FieldDefinition& field = child.Field(linkedSlot);
  if (field.type != FieldType::Linked) return {};
  const int linkSlot = field.otherField;
  if (linkSlot >= kFieldSlots) return {};
  const auto path = FindLinkedDatabaseFile(field.OtherDatabaseName(), child.GetFileName());
  if (!path) return {};
  Parent* parent = OpenParent(*path);
  if (parent == nullptr) return {};
  CorvellaPDB& database = *parent->database;
  if (database.Field(linkSlot).type != FieldType::Link) return {};

  auto index = parent->firstRecordOf.find(linkSlot);
  if (index == parent->firstRecordOf.end()) {
    std::unordered_map<std::uint32_t, int> first;
    for (int record = 0; record < database.GetRecordCount(); ++record) {
      const auto bytes = database.GetRecordData(record);
      const int offset = CorvellaPDB::GetValueOffset(linkSlot, bytes);
      if (offset < 0 || CorvellaPDB::GetValueLength(bytes, linkSlot) < 4 ||
          bytes.size() - static_cast<std::size_t>(offset) < 4) {
        continue;
      }
      const std::uint32_t number = bytes[offset] | (std::uint32_t{bytes[offset + 1]} << 8) |
                                   (std::uint32_t{bytes[offset + 2]} << 16) |
                                   (std::uint32_t{bytes[offset + 3]} << 24);
      first.emplace(number, record);  // keeps the first record of each number
    }
    index = parent->firstRecordOf.emplace(linkSlot, std::move(first)).first;
  }
  const auto record = index->second.find(linkNumber);
  if (record == index->second.end()) return {};
  // "A", 4-byte number, 20-byte tag, then the shown text.
  const std::string info = database.GetLinkInfo(record->second, linkSlot);
  constexpr std::size_t kTextStart = 1 + kLinkedPrefixSize;
  if (info.size() <= kTextStart || info[0] != 'A') return {};
  return info.substr(kTextStart);
}

}  // namespace corvella
