/*
 * Carries a field button's request from a record editor to a child window and brings the chosen
 * values back. StartLinkRequest commits the record, fills the entry of the editor's slot and opens
 * the child. CompletePick or CompleteReassign then puts the result into Pending, closes the child
 * and has the parent's editor re-initialised, which can fetch the values with TakePendingValues
 * and hand them back through ReturnPendingValues. Entries are kept per slot, but the five Pending
 * values are shared by all slots, so a new Linked or DB Popup request overwrites those of an
 * earlier one.
 */
#include "views/LinkRequests.h"

#include <algorithm>
#include <cstring>

#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/LinkedDatabaseFile.h"
#include "views/ListViewHost.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"

namespace corvella {

namespace {

// The text ends at the first zero byte, or fills the whole tag when there is none.
std::string TagText(const EditBuffer& buffer) {
  if (!buffer.HasRecordTag()) return {};
  auto tag = buffer.Tag();
  const auto end = std::find(tag.begin(), tag.end(), std::uint8_t{0});
  return std::string(tag.begin(), end);
}

// The text of the record's field named by the requesting field's show-value-from item.
std::string ShownText(const CorvellaPDB& database, int record, int showSlot, bool linkedAsText) {
  std::string text;
  // A field without a valid show-value-from slot gives an empty text.
  if (showSlot < 0 || showSlot >= kFieldSlots) return text;
  database.GetFieldText(record, showSlot, text, static_cast<int>(LinkRequests::kTextRoom), true,
                        linkedAsText);
  return text.substr(0, LinkRequests::kTextRoom);
}

}  // namespace

const LinkRequestEntry* LinkRequests::Entry(int slot) const {
  return slot >= 0 && slot < kSlots ? &Entries[slot] : nullptr;
}

std::optional<LinkRestriction> LinkRequests::GetLinkRestriction(int parentSlot) const {
  const LinkRequestEntry* entry = Entry(parentSlot);
  // Negative states are no request, a pick or a reassign; none of them restricts the child's rows.
  if (!entry || entry->state < 0) return std::nullopt;
  LinkRestriction restriction;
  restriction.slot = entry->field;
  restriction.linkValue = static_cast<std::uint32_t>(entry->state);
  // The shorter of the two lengths limits the copy, so a long tag is cut rather than written past
  // the array.
  std::copy_n(entry->tag.begin(), std::min(entry->tag.size(), restriction.tag.size()),
              restriction.tag.begin());
  restriction.parentText = entry->text;
  return restriction;
}

void LinkRequests::TakePendingValues(int slot, std::uint32_t recordKey,
                                     PendingLinkValues& taken) const {
  const LinkRequestEntry* entry = Entry(slot);
  // Key 0 marks a request whose record had no key yet, and it must not match another record
  // without one.
  if (!entry || recordKey == 0 || entry->recordKey != recordKey) return;
  if (entry->state == LinkRequestEntry::kReassign && !Pending[0].text.empty()) {
    taken.linkRequests.push_back({entry->reassignTarget, Pending[0].text});
  } else if (entry->state == LinkRequestEntry::kPick) {
    for (int i = 0; i < kPendingValues; ++i) {
      if (Pending[i].target < 0 || Pending[i].text.empty()) continue;
      taken.popupValues.push_back({Pending[i].target, Pending[i].text});
      // Skipped entries make the two lists' positions differ from Pending's: with only entries 0
      // and 3 filled, popupSources is {0, 3}, and ReturnPendingValues finds its way back by it.
      taken.popupSources.push_back(i);
    }
  }
}

// A value that comes back empty was used, so its original is emptied too and cannot be applied
// twice; one that still has text stays pending.
void LinkRequests::ReturnPendingValues(const PendingLinkValues& used) {
  if (!used.linkRequests.empty() && used.linkRequests[0].linkInfo.empty()) Pending[0].text.clear();
  for (std::size_t i = 0; i < used.popupValues.size() && i < used.popupSources.size(); ++i) {
    if (used.popupValues[i].text.empty()) Pending[used.popupSources[i]].text.clear();
  }
}

void LinkRequests::EndRequest(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  // The state is read before the entry is reset, since it decides whether Pending belongs to this
  // request. Ending a plain Link request leaves the values of another slot's pick alone.
  const std::int64_t state = Entries[slot].state;
  Entries[slot] = LinkRequestEntry{};
  if (state == LinkRequestEntry::kPick || state == LinkRequestEntry::kReassign) {
    for (PendingValue& pending : Pending) pending.text.clear();
  }
}

void LinkRequests::StartLinkRequest(ListViewHost& host, TEditRecord& editor, int position) {
  TDBListView* view = editor.Owner();
  if (!view || !view->Database || position < 0 || position >= kFieldSlots) return;
  CorvellaPDB& database = *view->Database;
  const int slot = database.Master().fieldOrder[position];
  if (slot >= kFieldSlots) return;
  const FieldDefinition& definition = database.Field(slot);
  UserPrompts& prompts = database.Context().Prompts();
  // The free slot and the linked file are checked before anything is collected or changed, so a
  // refusal leaves the editor and an earlier request as they were.
  if (host.FindFreeSlot() < 0) {
    prompts.ShowMessage(CORVELLA_TEXT("Core", "There are too many databases already open."),
                        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  auto path = FindLinkedDatabaseFile(definition.OtherDatabaseName(), database.GetFileName());
  if (!path) {
    prompts.ShowMessage(
        definition.type == FieldType::Linked
            ? CORVELLA_TEXT("Core", "Link Database is not present in this user's folder!")
            : CORVELLA_TEXT("Core", "Linked Database is not present in this user's folder!"),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return;
  }
  // The values of controls not yet left are part of the request.
  editor.CollectValues();
  const EditBuffer& buffer = editor.Buffer();
  const int requester = view->Slot;
  LinkRequestEntry& entry = Entries[requester];
  LinkWindowRequest request;
  bool linkedAsText = true;
  switch (definition.type) {
    case FieldType::Link:
      // The link number itself becomes the state; being 0 or more, it is what GetLinkRestriction
      // recognises as a Link request.
      entry.state = buffer.Number(slot);
      entry.field = definition.otherField;
      break;
    case FieldType::Linked:
      // A reassign brings back one value, in Pending[0]; its receiving slot is kept in the entry,
      // not in the pending value.
      for (PendingValue& pending : Pending) pending.text.clear();
      Pending[0].size = database.GetFieldSlotSize(slot);
      entry.reassignTarget = slot;
      entry.state = LinkRequestEntry::kReassign;
      entry.field = definition.otherField;
      linkedAsText = false;
      request.kind = 1;
      request.number = buffer.Number(slot);
      request.field = entry.field;
      break;
    case FieldType::DBPopup: {
      // The clicked field takes entry 0, and other DB Popup fields of the same nonzero group
      // follow in slot order. There is room for four of them: in a group of seven fields the last
      // two get no value.
      Pending[0] = {buffer.Text(slot), database.GetFieldSlotSize(slot), slot,
                    definition.otherField};
      int next = 1;
      if (definition.dbPopupGroup != 0) {
        for (int other = 0; other < kFieldSlots && next < kPendingValues; ++other) {
          const FieldDefinition& member = database.Field(other);
          if (other == slot || member.type != FieldType::DBPopup ||
              member.dbPopupGroup != definition.dbPopupGroup) {
            continue;
          }
          Pending[next++] = {std::string(), database.GetFieldSlotSize(other), other,
                             member.otherField};
        }
      }
      // Resetting the rest sets their target to -1, so CompletePick passes over what an earlier
      // pick left there.
      for (; next < kPendingValues; ++next) Pending[next] = PendingValue{};
      entry.state = LinkRequestEntry::kPick;
      entry.field = definition.otherField;
      request.kind = 2;
      request.text = buffer.Text(slot);
      request.field = definition.otherField;
      break;
    }
    default:
      return;
  }
  entry.tag = TagText(buffer);
  editor.CollectAndCommit();
  // While the editor still counts as new the key stays 0, and TakePendingValues then hands out
  // nothing.
  entry.recordKey = editor.IsNew ? 0 : editor.RecordKey;
  entry.text = definition.type == FieldType::DBPopup
                   ? std::string()
                   : ShownText(database, editor.RecordIndex, definition.operand1, linkedAsText);
  // The entry is complete before the window opens, because the child reaches it through the
  // requester's slot number.
  if (host.OpenLinkedWindow(*path, view->HandheldUserName, request, requester) != 0) {
    editor.IsNew = false;  // the record was stored above
  }
}

void LinkRequests::CompletePick(ListViewHost& host, TDBListView& child, int recordIndex) {
  // The parent's slot is noted and the values are read before CloseListView, after which the child
  // and its database may be gone.
  const int parent = child.ParentSlot;
  // The child's own copy of the request replaces Pending, so it does not matter if another request
  // has used the shared table meanwhile.
  for (int i = 0; i < kPendingValues; ++i) Pending[i] = child.LinkRequestCopy[i];
  if (child.Database) {
    for (PendingValue& pending : Pending) {
      if (pending.target < 0) continue;
      std::string text;
      child.Database->GetFieldText(recordIndex, pending.otherField, text,
                                   static_cast<int>(kPendingRoom), true, false);
      pending.text = text.substr(0, kPendingRoom);
    }
  }
  host.CloseListView(child);
  host.ReinitialiseEditorOf(parent);
}

void LinkRequests::CompleteReassign(ListViewHost& host, TDBListView& child, int recordIndex) {
  const int parent = child.ParentSlot;
  const LinkRequestEntry* entry = Entry(parent);
  // Without a valid parent slot or a database nothing is read, but the child is still closed.
  if (entry && child.Database) {
    Pending[0].text = child.Database->GetLinkInfo(recordIndex, entry->field);
  }
  host.CloseListView(child);
  host.ReinitialiseEditorOf(parent);
}

void LinkRequests::AbandonPick(ListViewHost& host, TDBListView& child) {
  const int parent = child.ParentSlot;
  // TakePendingValues skips empty texts, so the re-initialised editor finds nothing to take over.
  for (PendingValue& pending : Pending) pending.text.clear();
  host.CloseListView(child);
  host.ReinitialiseEditorOf(parent);
}

}  // namespace corvella
