#pragma once
// One handheld user: a Palm HotSync user, a Pocket PC partner or J-Pilot on this computer.

#include <cstdint>
#include <string>

namespace corvella {

struct AllHandheldUsers {
  enum Kind { kPalm = 0, kPocketPC = 1, kJPilot = 2 };

  std::int32_t magic = 0;      // Palm user's number from users.dat; 0 for partners
  std::string name;            // user name or partner display name
  std::string databaseFolder;  // where the user's synchronised databases lie; "" for none
  std::string installFolder;   // where a file waits to be installed; "" for none (J-Pilot)
  int kind = kPalm;
  int syncEnabled = 0;  // partners: 1 when file synchronisation is on
};

}  // namespace corvella
