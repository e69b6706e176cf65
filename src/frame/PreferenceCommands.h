#pragma once
// The "Pre&ferences" command: the preferences dialog over the stored preferences; OK
// writes the file and gives every grid the chosen font.

#include <QObject>

namespace corvella {

class TDatabaseListView;

class PreferenceCommands : public QObject {
  Q_OBJECT
 public:
  explicit PreferenceCommands(TDatabaseListView& frame);

  void FilePreferencesExecute();

 private:
  TDatabaseListView& frame_;
};

}  // namespace corvella
