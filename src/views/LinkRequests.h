#pragma once
// The program-wide tables through which a record editor works in a second window: one
// link request per frame slot (the slot of the list view whose editor made it) and five
// values on their way back to the requesting record.  A Link button shows the linked
// records of the record in a child window; a Linked button lets the user choose the parent
// record there; a DB Popup button picks a record whose values fill the field and the others
// of its group.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/LinkRestriction.h"

namespace corvella {

class ListViewHost;
class TDBListView;
class TEditRecord;

struct LinkRequestEntry {
  static constexpr int kNoRequest = -1;
  static constexpr int kPick = -2;      // DB Popup
  static constexpr int kReassign = -4;  // Linked

  // kNoRequest, kPick, kReassign, or (0 and more) a Link request: the requesting record's
  // link number.
  std::int64_t state = kNoRequest;
  int field = 0;  // the other field of the requesting field (a slot of the other database)
  // The requesting record, once committed: its key finds it whatever happens to the order
  // meanwhile, and only that record takes the values the request brings back.
  std::uint32_t recordKey = 0;
  std::string tag;
  std::string text;  // the requesting record's shown text, up to 254 characters
  int reassignTarget = -1;
};

struct PendingValue {
  std::string text;  // up to 284 characters
  int size = 0;      // the receiving slot's size
  int target = -1;   // the receiving slot; -1: not in use
  int otherField = -1;
};

// What an editor takes over from the tables when it prepares its record.
struct PendingLinkValues {
  std::vector<PendingLinkRequest> linkRequests;
  std::vector<PendingPopupValue> popupValues;
  std::vector<int> popupSources;  // the pending entry of each popup value
};

// What a child window is opened for: kind 0 plain, 1 show the record whose field holds
// number, 2 find the text in the field.
struct LinkWindowRequest {
  int kind = 0;
  std::uint32_t number = 0;
  std::string text;
  int field = 0;
};

class LinkRequests {
 public:
  static constexpr int kSlots = 20;
  static constexpr int kPendingValues = 5;
  static constexpr std::size_t kTextRoom = 254;
  static constexpr std::size_t kPendingRoom = 284;

  std::array<LinkRequestEntry, kSlots> Entries{};
  std::array<PendingValue, kPendingValues> Pending{};

  const LinkRequestEntry* Entry(int slot) const;
  // The restriction of a window opened by the editor in parentSlot: only for a Link
  // request (state 0 or more).
  std::optional<LinkRestriction> GetLinkRestriction(int parentSlot) const;

  // The values waiting for the editor of the slot when it loads the record with that key
  // (by its request: the reassigned Linked value, or the picked DB Popup values), and their
  // return once used (emptied).  Any other record takes nothing.
  void TakePendingValues(int slot, std::uint32_t recordKey, PendingLinkValues& taken) const;
  void ReturnPendingValues(const PendingLinkValues& used);
  // The request of the slot ends (its editor closed, or its window): a pick or reassign
  // still open in a child window completes nothing, and the values on their way are
  // dropped.
  void EndRequest(int slot);

  // Run by the editor for the button of the field at a display position.
  void StartLinkRequest(ListViewHost& host, TEditRecord& editor, int position);
  // Run by a child window for a row it was clicked on.
  void CompletePick(ListViewHost& host, TDBListView& child, int recordIndex);
  void CompleteReassign(ListViewHost& host, TDBListView& child, int recordIndex);
  // "&Done" in a pick child: nothing is taken over.
  void AbandonPick(ListViewHost& host, TDBListView& child);
};

}  // namespace corvella
