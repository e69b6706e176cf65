#include "app/ShortcutBindings.h"

#include <algorithm>

namespace corvella {

namespace {

// Empty keys and repeats left out, at most the number a command has.
ShortcutBindings::Keys Tidied(const ShortcutBindings::Keys& keys) {
  ShortcutBindings::Keys tidy;
  for (const std::string& key : keys) {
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
  if (own == keys_.end())
    return Refusal{
        keys.empty() ? std::string() : keys.front(), ShortcutKeys::Refusal::WindowKey, {}};
  const Keys tidy = Tidied(keys);
  for (std::size_t i = 0; i < tidy.size(); ++i) {
    const std::string& key = tidy[i];
    if (const auto rule = ShortcutKeys::Check(key); rule != ShortcutKeys::Refusal::None) {
      return Refusal{key, rule, {}};
    }
    std::string holder = HolderOf(key, command);
    // The command's other key may not begin this one either.
    for (std::size_t j = 0; j < i && holder.empty(); ++j) {
      if (ShortcutKeys::Collide(tidy[j], key)) holder = command;
    }
    if (!holder.empty()) return Refusal{key, ShortcutKeys::Refusal::None, holder};
  }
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
  // never refuses them.
  std::vector<std::string> changed;
  for (const auto& [command, keys] : settings.changed) {
    if (bindings.keys_.count(command) == 0) {
      bindings.others_.emplace_back(command, keys);
      continue;
    }
    if (std::find(changed.begin(), changed.end(), command) != changed.end()) continue;
    changed.push_back(command);
    bindings.keys_[command].clear();
  }
  for (const std::string& command : bindings.commands_) {
    if (std::find(changed.begin(), changed.end(), command) == changed.end()) {
      bindings.keys_[command].clear();  // back below, unless a change took its key
    }
  }
  std::vector<std::string> done;
  for (const auto& [command, keys] : settings.changed) {
    if (bindings.keys_.count(command) == 0) continue;
    // A command named twice: its first change decides.
    if (std::find(done.begin(), done.end(), command) != done.end()) continue;
    done.push_back(command);
    bindings.AddEach(command, keys);
  }
  for (const std::string& command : bindings.commands_) {
    if (std::find(changed.begin(), changed.end(), command) != changed.end()) continue;
    bindings.AddEach(command, ShortcutSchemes::KeysOf(settings.scheme, command));
  }
  return bindings;
}

ShortcutSettings ShortcutBindings::ToSettings() const {
  ShortcutSettings settings;
  settings.scheme = scheme_;
  for (const std::string& command : commands_) {
    const Keys& keys = KeysOf(command);
    if (keys != Tidied(ShortcutSchemes::KeysOf(scheme_, command))) {
      settings.changed.emplace_back(command, keys);
    }
  }
  for (const auto& other : others_) settings.changed.push_back(other);
  return settings;
}

}  // namespace corvella
