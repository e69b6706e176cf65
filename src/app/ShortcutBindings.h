#pragma once
// The keys of the commands the windows have: a scheme's keys, with the person's own in place
// of some.  No two commands share a key (or a key that begins the other's), and every key
// passes ShortcutKeys::Check; Set refuses what would break that and says why.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ShortcutKeys.h"
#include "app/ShortcutSchemes.h"
#include "app/ShortcutSettings.h"

namespace corvella {

class ShortcutBindings {
 public:
  using Keys = std::vector<std::string>;
  // A command has its primary key and one alternate at most.
  static constexpr std::size_t kKeysPerCommand = 2;

  struct Refusal {
    std::string key;
    ShortcutKeys::Refusal rule = ShortcutKeys::Refusal::None;
    // The command that has the key already (rule None), "" otherwise.
    std::string holder;
  };

  // commands: the commands the windows have; each starts with the scheme's keys.
  ShortcutBindings(std::vector<std::string> commands, ShortcutScheme scheme);

  // The scheme of the settings with their changed keys, each checked as Set checks it (a
  // key refused or taken by an earlier change is left out).  A scheme key that a change took
  // is left out of the command that had it.  Changes of commands the windows do not have
  // are kept for ToSettings.
  static ShortcutBindings FromSettings(std::vector<std::string> commands,
                                       const ShortcutSettings& settings);
  // The scheme and every command whose keys differ from it.
  ShortcutSettings ToSettings() const;

  ShortcutScheme Scheme() const { return scheme_; }
  const std::vector<std::string>& Commands() const { return commands_; }
  // The command's keys, primary first; none for a command the windows do not have.
  const Keys& KeysOf(const std::string& command) const;
  // The command (other than except) whose keys collide with the key, or "".
  std::string HolderOf(const std::string& key, const std::string& except = {}) const;

  // Gives the command these keys (empty ones left out, at most kKeysPerCommand); nothing when
  // done, the first refused key and why otherwise (the command's keys then stay as they were).
  std::optional<Refusal> Set(const std::string& command, const Keys& keys);
  // Every command gets the scheme's keys; the scheme is the one used from now on.
  void Reset(ShortcutScheme scheme);

 private:
  // Adds the keys one by one to the command's, each that Set takes.
  void AddEach(const std::string& command, const Keys& keys);

  std::vector<std::string> commands_;
  ShortcutScheme scheme_;
  std::map<std::string, Keys> keys_;
  // Changes of commands the windows do not have, as the file gave them.
  std::vector<std::pair<std::string, Keys>> others_;
};

}  // namespace corvella
