/*
 * Keeps the keys of each command and decides which new ones it may take. Reset fills the table
 * straight from a scheme, while Set tests a whole list before storing any of it. FromSettings
 * builds on Set through AddEach, key by key, and ToSettings compares the table with the scheme to
 * find what to save.
 */
#include "app/ShortcutBindings.h"

#include <algorithm>

namespace corvella {

namespace {

// Empty keys and repeats left out, at most the number a command has.
ShortcutBindings::Keys Tidied(const ShortcutBindings::Keys& keys) {
  ShortcutBindings::Keys tidy;
  for (const std::string& key : keys) {
    // Repeats are skipped before the count is tested: F5, F5, F6, F7 gives F5, F6.
    if (key.empty() || std::find(tidy.begin(), tidy.end(), key) != tidy.end()) continue;
    if (tidy.size() == ShortcutBindings::kKeysPerCommand) break;
    tidy.push_back(key);
  }
  return tidy;
}

}  // namespace

ShortcutBindings::ShortcutBindings(std::vector<std::string> commands, ShortcutScheme scheme)
    : commands_(std::move(commands)), scheme_(scheme) {
  Reset(scheme);
}

// Leaves others_ alone, so changes kept for unknown commands outlive a change of scheme.
void ShortcutBindings::Reset(ShortcutScheme scheme) {
  scheme_ = scheme;
  keys_.clear();
  for (const std::string& command : commands_) {
    keys_[command] = Tidied(ShortcutSchemes::KeysOf(scheme, command));
  }
}

const ShortcutBindings::Keys& ShortcutBindings::KeysOf(const std::string& command) const {
  static const Keys kNone;
  auto found = keys_.find(command);
  return found == keys_.end() ? kNone : found->second;
}

std::string ShortcutBindings::HolderOf(const std::string& key, const std::string& except) const {
  for (const std::string& command : commands_) {
    if (command == except) continue;
    for (const std::string& held : KeysOf(command)) {
      if (ShortcutKeys::Collide(held, key)) return command;
    }
  }
  return {};
}

std::optional<ShortcutBindings::Refusal> ShortcutBindings::Set(const std::string& command,
                                                               const Keys& keys) {
  auto own = keys_.find(command);
  // Set never adds a command: an unknown name is refused even with no keys.
  if (own == keys_.end())
    return Refusal{
        keys.empty() ? std::string() : keys.front(), ShortcutKeys::Refusal::WindowKey, {}};
  const Keys tidy = Tidied(keys);
  for (std::size_t i = 0; i < tidy.size(); ++i) {
    const std::string& key = tidy[i];
    if (const auto rule = ShortcutKeys::Check(key); rule != ShortcutKeys::Refusal::None) {
      return Refusal{key, rule, {}};
    }
    // The command's old keys are excepted because this list replaces them; otherwise swapping its
    // two keys would be refused.
    std::string holder = HolderOf(key, command);
    // The command's other key may not begin this one either.
    for (std::size_t j = 0; j < i && holder.empty(); ++j) {
      if (ShortcutKeys::Collide(tidy[j], key)) holder = command;
    }
    if (!holder.empty()) return Refusal{key, ShortcutKeys::Refusal::None, holder};
  }
  // Reached only when every key passed; an empty list passes too and leaves the command without
  // keys.
  own->second = tidy;
  return std::nullopt;
}

void ShortcutBindings::AddEach(const std::string& command, const Keys& keys) {
  for (const std::string& key : Tidied(keys)) {
    Keys trial = KeysOf(command);
    trial.push_back(key);
    Set(command, trial);  // a key refused is left out
  }
}

ShortcutBindings ShortcutBindings::FromSettings(std::vector<std::string> commands,
                                                const ShortcutSettings& settings) {
  ShortcutBindings bindings(std::move(commands), settings.scheme);
  // The changes first, each against the changes before it, so that a scheme key they take
  // never refuses them; a command named twice: its first change decides.
  std::vector<const std::pair<std::string, Keys>*> firstChanges;
  const auto isChanged = [&firstChanges](const std::string& command) {
    return std::any_of(firstChanges.begin(), firstChanges.end(),
                       [&command](const auto* change) { return change->first == command; });
  };
  for (const auto& change : settings.changed) {
    // Unknown commands are kept before the test for repeats, so each of their entries survives.
    if (bindings.keys_.count(change.first) == 0) {
      bindings.others_.push_back(change);
      continue;
    }
    if (!isChanged(change.first)) firstChanges.push_back(&change);
  }
  // Only the lists are emptied; the entries must stay, since Set refuses a command without one.
  for (auto& [command, keys] : bindings.keys_) keys.clear();
  for (const auto* change : firstChanges) bindings.AddEach(change->first, change->second);
  // The scheme's keys back for the others, unless a change took them.
  for (const std::string& command : bindings.commands_) {
    // A changed command is skipped even when it ended without keys, or its scheme keys would
    // return.
    if (!isChanged(command))
      bindings.AddEach(command, ShortcutSchemes::KeysOf(settings.scheme, command));
  }
  return bindings;
}

ShortcutSettings ShortcutBindings::ToSettings() const {
  ShortcutSettings settings;
  settings.scheme = scheme_;
  for (const std::string& command : commands_) {
    const Keys& keys = KeysOf(command);
    // Compared in tidied form, as Reset stores it. A command that lost a scheme key to a change
    // differs too, so it is listed as changed.
    if (keys != Tidied(ShortcutSchemes::KeysOf(scheme_, command))) {
      settings.changed.emplace_back(command, keys);
    }
  }
  for (const auto& other : others_) settings.changed.push_back(other);
  return settings;
}

}  // namespace corvella
