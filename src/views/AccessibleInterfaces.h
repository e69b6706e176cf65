#pragma once
// The program's own accessible interfaces for the widgets whose toolkit interfaces a screen
// reader cannot use safely: item views (AccessibleItemView) and combo boxes
// (AccessibleComboBox).  Install() is called once, after the application object exists.

namespace corvella {

class AccessibleInterfaces {
 public:
  static void Install();
};

}  // namespace corvella
