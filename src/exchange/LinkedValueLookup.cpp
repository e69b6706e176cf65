#include "exchange/LinkedValueLookup.h"

#include "engine/ByteOrder.h"
#include "engine/UserPrompts.h"
#include "exchange/AuthorizedOpen.h"

namespace corvella {

LinkedValueLookup::LinkedValueLookup(const EngineContext& context, OpenDatabaseFinder findOpen)
    : context_(context), findOpen_(std::move(findOpen)) {
  // context_ is this object's own copy, so silencing it leaves the caller's prompts as they were.
  context_.prompts = &SilentPrompts::Instance();
}

LinkedValueLookup::~LinkedValueLookup() = default;

LinkedValueLookup::Parent* LinkedValueLookup::OpenParent(const std::string& path) {
  auto found = parents_.find(path);
  if (found != parents_.end()) return found->second.get();
  auto parent = std::make_unique<Parent>();
  if (findOpen_) parent->database = findOpen_(path);
  if (parent->database == nullptr) {
    // Only databases that open without a password are looked into here: the prompts are
    // silent, so a password form is cancelled at once (asking once per imported value would
    // be no use to anyone).
    parent->owned = AuthorizedOpen::Open(path, "", context_).database;
    if (parent->owned) {
      parent->database = parent->owned.get();
    } else {
      // The null entry is still stored below, so a file that failed once is not tried again for
      // later values.
      parent.reset();
    }
  }
  Parent* result = parent.get();
  parents_.emplace(path, std::move(parent));
  return result;
}

const std::optional<std::string>& LinkedValueLookup::FindParentFile(const std::string& name,
                                                                    const std::string& childPath) {
  auto key = std::make_pair(name, childPath);
  auto found = parentFiles_.find(key);
  if (found == parentFiles_.end()) {
    // The search reads the folder and the headers of its databases: once is enough.
    found = parentFiles_.emplace(std::move(key), FindLinkedDatabaseFile(name, childPath)).first;
  }
  return found->second;
}

std::string LinkedValueLookup::GetLinkedShownValue(const CorvellaPDB& child, int linkedSlot,
                                                   std::uint32_t linkNumber) {
  if (linkedSlot < 0 || linkedSlot >= kFieldSlots) return {};
  const FieldDefinition& field = child.Field(linkedSlot);
  if (field.type != FieldType::Linked) return {};
  const int linkSlot = field.otherField;
  if (linkSlot >= kFieldSlots) return {};
  const std::optional<std::string>& path =
      FindParentFile(field.OtherDatabaseName(), child.GetFileName());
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
      const std::uint32_t number = ReadLE32(bytes.data() + offset);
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
