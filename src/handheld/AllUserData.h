#pragma once
// The list of handheld users: the Palm HotSync users (from the Palm desktop's registry
// keys and its users.dat), then the Pocket PC partners (from the Windows CE Services
// partner keys), with their database and install folders, and last the user "J-Pilot"
// when J-Pilot's folder exists (JPilotInstallQueue): its database folder is that folder,
// and its files wait in J-Pilot's install list instead of an install folder.  The list is read when
// it is built and does not follow later changes; build a new one to see them.

#include <cstdint>
#include <string>
#include <vector>

#include "handheld/AllHandheldUsers.h"
#include "handheld/Registry.h"

namespace corvella {

class AllUserData {
 public:
  // At most this many users of both kinds together.
  static constexpr int kMaxUsers = 255;

  // Reads the users; the registry must outlive the list (InstallUser writes to it).
  explicit AllUserData(Registry& registry);

  // Indexes count from 0; one outside 0..count-1 gives 0 or an empty text.
  int GetNumUsers() const { return static_cast<int>(users_.size()); }
  std::string GetUserNames(int index) const;
  std::string GetDatabaseFolder(int index) const;
  std::string GetInstallFolder(int index) const;
  std::int32_t GetUserMagic(int index) const;
  int IsPocketPC(int index) const;
  int IsSyncEnabled(int index) const;
  int IsJPilot(int index) const;
  // The name followed by " (Pocket PC)", " (Palm OS)" or " (Linux sync)", as user lists
  // show it.
  std::string GetUserListText(int index) const;
  // 1 when the program's conduit for the user's kind is installed.
  int HasConduitFor(int index) const;

  // Copies fileName into the user's install folder; for a Palm user (folder created when
  // missing) also sets the HotSync "Install<magic>" flag; for J-Pilot adds the file's
  // absolute path to J-Pilot's install list once.  1 on success, 0 on failure.
  int InstallUser(int index, const std::string& fileName);

  // The first user whose folder occurs in path (letter case ignored): which 0 install
  // folders, 1 database folders, 2 per user the database and then the install folder.
  // -1 when none.
  int FindUserForPath(const std::string& path, int which) const;

  const std::string& CoreFolder() const { return coreFolder_; }
  const std::string& LastUserName() const { return lastUserName_; }
  int LastUserIndex() const { return lastUserIndex_; }

 private:
  void ReadUserData();
  void ReadPartners();
  void AddJPilot();
  const AllHandheldUsers* At(int index) const;
  int InstallPalmUser(const AllHandheldUsers& user, const std::string& fileName);
  int InstallPartner(const AllHandheldUsers& user, const std::string& fileName);
  static int InstallJPilot(const AllHandheldUsers& user, const std::string& fileName);

  Registry& registry_;
  std::vector<AllHandheldUsers> users_;
  std::string coreFolder_;
  std::string lastUserName_;
  int lastUserIndex_ = 0;
};

}  // namespace corvella
