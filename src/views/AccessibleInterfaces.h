#pragma once
// The program's own accessible interfaces for the widgets whose toolkit interfaces a screen
// reader cannot use safely: item views (AccessibleItemView), combo boxes
// (AccessibleComboBox), line edits (AccessibleLineEdit), spin boxes (AccessibleSpinBox) and
// scroll areas (AccessibleScrollArea); and the notifications of outcomes
// (AccessibleAnnouncedLabel).  Install() is called once, after the application
// object exists.

namespace corvella {

class AccessibleInterfaces {
 public:
  static void Install();
};

}  // namespace corvella
