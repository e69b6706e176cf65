/*
 * Builds a list of handheld users from three sources in a fixed order, then answers questions
 * about them by index and installs files in the way each kind of user needs. The constructor does
 * all the filling, so an index keeps its meaning for the life of the object. Conduit checks and
 * Palm installs still go to the registry at the time of the call. An empty folder text means "no
 * folder" throughout: searches do not match it and InstallUser turns it down, except for J-Pilot,
 * which uses its database folder instead.
 */
#include "handheld/AllUserData.h"

#include <filesystem>
#include <system_error>

#include "engine/CaseInsensitive.h"
#include "handheld/HandheldPaths.h"
#include "handheld/JPilotInstallQueue.h"
#include "handheld/RegistryKeys.h"
#include "handheld/UsersDatReader.h"

namespace corvella {

namespace {
std::string Below(const std::string& key, const std::string& subkey) {
  return key + "\\" + subkey;
}
}  // namespace

AllUserData::AllUserData(Registry& registry) : registry_(registry) {
  // The order fixes the indexes callers see. It also decides who is left out at the limit: all
  // three share kMaxUsers, so earlier sources take their places first.
  ReadUserData();
  ReadPartners();
  AddJPilot();
}

void AllUserData::ReadUserData() {
  auto root = RegistryKeys::PalmRoot(registry_);
  if (!root) return;
  // Read before the core folder is looked up, so the name is known even when no Palm user can be
  // listed.
  lastUserName_ = registry_.ReadString(Below(*root, RegistryKeys::kPalmPreferences), "LastUserName")
                      .value_or(std::string());
  auto path = registry_.ReadString(Below(*root, RegistryKeys::kPalmCore), "Path");
  if (!path) return;
  coreFolder_ = HandheldPaths::WithoutTrailingSeparators(*path);
  // An empty core folder would put users.dat and the user folders at the file system root.
  if (coreFolder_.empty()) return;

  auto entries = UsersDatReader::ReadFile(HandheldPaths::Join(coreFolder_, "users.dat"));
  // Asked once for the whole list; it decides below whether databases lie in "Corvella" or in
  // "Backup".
  const bool conduit = RegistryKeys::HasPalmConduit(registry_);
  for (auto& entry : entries) {
    if (static_cast<int>(users_.size()) >= kMaxUsers) break;
    // The size before the append is the index this entry will get. The comparison must come before
    // the name is moved out below. If several entries bear the name, the last one wins; if none
    // does, the index stays 0.
    if (entry.name == lastUserName_) lastUserIndex_ = static_cast<int>(users_.size());
    AllHandheldUsers user;
    user.magic = entry.magic;
    user.name = std::move(entry.name);
    user.kind = AllHandheldUsers::kPalm;
    // A subfolder name that would lead out of the core folder gives the user no folders.
    if (HandheldPaths::StaysInside(entry.subfolder)) {
      // With the subfolder "Sub1" and the conduit present, databases lie in Sub1's "Corvella"
      // folder and installs in its "Install" folder. A user who fails the check stays in the list
      // with both texts empty, so the indexes of the others do not depend on it.
      std::string userFolder = HandheldPaths::Join(coreFolder_, entry.subfolder);
      user.databaseFolder = HandheldPaths::Join(userFolder, conduit ? "Corvella" : "Backup");
      user.installFolder = HandheldPaths::Join(userFolder, "Install");
    }
    users_.push_back(std::move(user));
  }
}

void AllUserData::ReadPartners() {
  const bool conduit = RegistryKeys::HasPocketPCConduit(registry_);
  const std::string partners = RegistryKeys::kPartners;
  for (const auto& subkey : registry_.ListSubkeys(partners)) {
    if (static_cast<int>(users_.size()) >= kMaxUsers) break;
    const std::string partner = Below(partners, subkey);
    if (!registry_.KeyExists(partner)) break;
    AllHandheldUsers user;
    user.kind = AllHandheldUsers::kPocketPC;
    user.name = registry_.ReadString(partner, "DisplayName").value_or(std::string());

    const std::string sync = Below(partner, RegistryKeys::kPartnerSync);
    // A partner without this key is still listed, but with no folders.
    if (registry_.KeyExists(sync)) {
      std::string briefcase = HandheldPaths::WithoutTrailingSeparators(
          registry_.ReadString(sync, "Briefcase Path").value_or(std::string()));
      // An empty briefcase path must stay empty: joined with "Corvella" it would no longer read as
      // "no folder".
      std::string briefcaseFolder =
          briefcase.empty() ? std::string() : HandheldPaths::Join(briefcase, "Corvella");
      if (!conduit) {
        // Without the conduit one briefcase folder serves both purposes. With it, databases move
        // below the conduit's desktop folder, and the briefcase is left for installs.
        user.databaseFolder = user.installFolder = briefcaseFolder;
      } else if (HandheldPaths::StaysInside(user.name)) {
        // The name becomes a folder below the conduit's folder; one leading out of it gives
        // the partner no folders.
        std::string desktop = HandheldPaths::WithoutTrailingSeparators(
            registry_.ReadString(RegistryKeys::kPocketPCConduit, "DesktopDatabaseDir")
                .value_or(std::string()));
        if (!desktop.empty()) user.databaseFolder = HandheldPaths::Join(desktop, user.name);
        user.installFolder = briefcaseFolder;
      }
    }

    const std::string fileSync = Below(partner, RegistryKeys::kPartnerFileSync);
    // The registry value has the opposite sense: "Disabled" 0 gives 1, "Disabled" 1 gives 0, and a
    // missing key gives 0.
    user.syncEnabled =
        registry_.KeyExists(fileSync) && registry_.ReadDword(fileSync, "Disabled") == 0u ? 1 : 0;
    users_.push_back(std::move(user));
  }
}

void AllUserData::AddJPilot() {
  if (static_cast<int>(users_.size()) >= kMaxUsers) return;
  std::string folder = JPilotInstallQueue::ExistingFolder();
  if (folder.empty()) return;
  AllHandheldUsers user;
  user.kind = AllHandheldUsers::kJPilot;
  user.name = JPilotInstallQueue::kUserName;
  // The install folder is left empty on purpose for this kind; InstallUser and FindUserForPath
  // both depend on how that is treated.
  user.databaseFolder = std::move(folder);
  users_.push_back(std::move(user));
}

// The range check behind the index queries. Because it accepts -1 and gives null, a failed
// FindUserForPath can be passed straight to the getters, which then return 0 or an empty text. The
// pointer refers into the list and must not outlive it.
const AllHandheldUsers* AllUserData::At(int index) const {
  if (index < 0 || index >= GetNumUsers()) return nullptr;
  return &users_[static_cast<std::size_t>(index)];
}

std::string AllUserData::GetUserNames(int index) const {
  auto user = At(index);
  return user ? user->name : std::string();
}

std::string AllUserData::GetDatabaseFolder(int index) const {
  auto user = At(index);
  return user ? user->databaseFolder : std::string();
}

std::string AllUserData::GetInstallFolder(int index) const {
  auto user = At(index);
  return user ? user->installFolder : std::string();
}

std::int32_t AllUserData::GetUserMagic(int index) const {
  auto user = At(index);
  return user ? user->magic : 0;
}

int AllUserData::IsPocketPC(int index) const {
  auto user = At(index);
  return user && user->kind == AllHandheldUsers::kPocketPC ? 1 : 0;
}

int AllUserData::IsSyncEnabled(int index) const {
  auto user = At(index);
  return user ? user->syncEnabled : 0;
}

int AllUserData::IsJPilot(int index) const {
  auto user = At(index);
  return user && user->kind == AllHandheldUsers::kJPilot ? 1 : 0;
}

std::string AllUserData::GetUserListText(int index) const {
  auto user = At(index);
  if (!user) return std::string();
  switch (user->kind) {
    case AllHandheldUsers::kPocketPC:
      return user->name + " (Pocket PC)";
    case AllHandheldUsers::kJPilot:
      return user->name + " (Linux sync)";
    default:
      return user->name + " (Palm OS)";
  }
}

int AllUserData::HasConduitFor(int index) const {
  auto user = At(index);
  // J-Pilot reads no conduit of this program.
  if (!user || user->kind == AllHandheldUsers::kJPilot) return 0;
  // Asks the registry now, so the answer can differ from the conduit state that chose the folders
  // when the list was built.
  bool present = user->kind == AllHandheldUsers::kPocketPC
                     ? RegistryKeys::HasPocketPCConduit(registry_)
                     : RegistryKeys::HasPalmConduit(registry_);
  return present ? 1 : 0;
}

// Users are tried in list order, and both folders of one user come before the next user. With
// which 2, user 0 matching by install folder wins over user 1 matching by database folder. Any
// value of which other than 0, 1 and 2 gives -1.
int AllUserData::FindUserForPath(const std::string& path, int which) const {
  for (int i = 0; i < GetNumUsers(); ++i) {
    const auto& user = users_[static_cast<std::size_t>(i)];
    bool found = false;
    if (which == 1 || which == 2) found = CaseInsensitive::Contains(path, user.databaseFolder);
    if (!found && (which == 0 || which == 2))
      found = CaseInsensitive::Contains(path, user.installFolder);
    if (found) return i;
  }
  return -1;
}

int AllUserData::InstallUser(int index, const std::string& fileName) {
  auto user = At(index);
  // Must come before the folder check, which would turn J-Pilot down for its empty install folder.
  if (user && user->kind == AllHandheldUsers::kJPilot) return InstallJPilot(*user, fileName);
  // A user without an install folder has nowhere to receive the file.
  if (!user || user->installFolder.empty()) return 0;
  return user->kind == AllHandheldUsers::kPocketPC ? InstallPartner(*user, fileName)
                                                   : InstallPalmUser(*user, fileName);
}

int AllUserData::InstallPalmUser(const AllHandheldUsers& user, const std::string& fileName) {
  std::error_code error;
  std::filesystem::create_directories(user.installFolder, error);
  // The result of the creation is not looked at; what counts is that a folder is there now,
  // whether new or old.
  if (!std::filesystem::is_directory(user.installFolder, error)) return 0;
  std::string target = HandheldPaths::Join(user.installFolder, HandheldPaths::FileName(fileName));
  // The file already waits in the install folder: nothing to copy, nothing to flag.
  if (HandheldPaths::SameFile(fileName, target)) return 1;
  // The file is put in place before the flag is set, so the flag is not raised for a file that
  // failed to arrive. A failure after this point gives 0 but leaves the copy in the folder.
  if (!HandheldPaths::CopyReplacing(fileName, target)) return 0;

  auto root = RegistryKeys::PalmRoot(registry_);
  if (!root) return 0;
  const std::string hotSync = Below(*root, RegistryKeys::kHotSyncManager);
  if (!registry_.KeyExists(hotSync)) return 0;
  // A user with magic 1234 gets the value "Install1234".
  std::string flag = "Install" + std::to_string(user.magic);
  return registry_.WriteDword(hotSync, flag, 1) ? 1 : 0;
}

int AllUserData::InstallPartner(const AllHandheldUsers& user, const std::string& fileName) {
  std::string target = HandheldPaths::Join(user.installFolder, HandheldPaths::FileName(fileName));
  // The first test accepts a file that already lies in the folder and avoids copying it onto
  // itself. Unlike the Palm case, the folder is not created here.
  bool placed =
      HandheldPaths::SameFile(fileName, target) || HandheldPaths::CopyReplacing(fileName, target);
  // The copy stays even when the partner does not synchronise files; the install failed.
  return placed && user.syncEnabled == 1 ? 1 : 0;
}

int AllUserData::InstallJPilot(const AllHandheldUsers& user, const std::string& fileName) {
  auto result = JPilotInstallQueue(user.databaseFolder).Add(fileName);
  // A file already in the list counts as success, so installing it twice gives 1 both times.
  return result == JPilotInstallQueue::Result::kQueued ||
                 result == JPilotInstallQueue::Result::kAlreadyQueued
             ? 1
             : 0;
}

}  // namespace corvella
